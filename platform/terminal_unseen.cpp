/*
 * Keeps the last image it is given so that a key read can quote the cursor's row before ending the
 * program.
 */
#include "platform/terminal_unseen.h"

#include <cstdio>
#include <cstdlib>

#include "platform/file_io.h"

std::string cursorRowText(const ScreenImage& image) {
    // cursorRow counts from 1; a value outside the screen falls back to the top row, which keeps
    // the index below inside the image.
    const int row = image.cursorRow >= 1 && image.cursorRow <= kScreenRows ? image.cursorRow : 1;
    std::string text;
    // Frame characters become blanks here, so the trim below removes them too.
    for (const ScreenCell& cell : image.cells[row - 1])
        text += cell.character >= ' ' && cell.character <= '~' ? static_cast<char>(cell.character) : ' ';
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

PcKey UnseenTerminal::readKey() {
    std::fprintf(stderr, "%s: the program waits for a key at \"%s\", but nobody can answer here\n",
                 program_.c_str(), cursorRowText(shown_).c_str());
    // No half-written output is left behind.
    abandonAllReplacements();
    std::exit(kUnseenKeyReadStatus);
}

void UnseenTerminal::pause(int milliseconds) {
    if (milliseconds > 0) now_ += milliseconds;
}
