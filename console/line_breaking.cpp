/*
 * Takes rows off the front of the text, one per pass, until the rest fits.
 */
#include "console/line_breaking.h"

std::vector<std::string> breakAtBlanks(std::string_view text, size_t width) {
    std::vector<std::string> rows;
    if (width == 0) return rows;
    while (text.size() > width) {
        // The last blank of the first width + 1 characters: the row may end right before it.
        size_t cut = text.substr(0, width + 1).find_last_of(' ');
        const size_t wordStart = text.find_first_not_of(' ');
        // Leading blanks are no place to break: at width 4, "  abcdef" has its blank at 1, before
        // wordStart 2, so the row is "  ab".
        if (cut == std::string_view::npos || cut == 0 || cut < wordStart) cut = width;  // one long word
        std::string_view row = text.substr(0, cut);
        while (!row.empty() && row.back() == ' ' && row.find_first_not_of(' ') != std::string_view::npos)
            row.remove_suffix(1);
        rows.emplace_back(row);
        text.remove_prefix(cut);
        const size_t next = text.find_first_not_of(' ');
        text.remove_prefix(next == std::string_view::npos ? text.size() : next);
    }
    // An empty text still gives one empty row; a text used up by the last break adds none.
    if (!text.empty() || rows.empty()) rows.emplace_back(text);
    return rows;
}
