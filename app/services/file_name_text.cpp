#include "app/services/file_name_text.h"

#include "console/file_text.h"
#include "platform/dos_names.h"

namespace {

// The characters kept in a converted name; small letters become capitals. The quote, "*",
// "+", ",", ".", "/", ":" to "?", "[" to "^", "|", the control codes, the blank and every code
// from 128 on become "_".
char fileNameCharacter(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    const bool kept = c == '!' || (c >= '#' && c <= ')') || c == '-' || (c >= '0' && c <= '9') ||
                      (c >= '@' && c <= 'Z') || (c >= '_' && c <= '{') || (c >= '}' && c <= 127);
    return kept ? static_cast<char>(c) : '_';
}

std::string trimmedUnderscores(const std::string& text) {
    const size_t first = text.find_first_not_of('_');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of('_') - first + 1);
}

}  // namespace

std::string fileNameFromText(std::string_view text) {
    std::string name;
    for (char c : text) name.push_back(fileNameCharacter(static_cast<unsigned char>(c)));
    name = trimmedUnderscores(name);
    if (name.size() > kDosStemLength) std::erase(name, '_');
    return trimmedUnderscores(name.substr(0, kDosStemLength));
}

std::string nameCharactersOf(std::string_view text, size_t count) {
    // One cell per character of a UTF-8 text, one per byte of any other; every cell of a
    // character beyond ASCII is 128 or more, or "?", and so becomes "_".
    const std::string cells = screenTextOf(text, count).cells;
    std::string name;
    for (char c : cells) name.push_back(fileNameCharacter(static_cast<unsigned char>(c)));
    return name;
}
