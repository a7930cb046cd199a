#include "core/number_text.h"

void appendRightAligned(std::string& text, int64_t value, int width) {
    char field[24];
    char* const end = field + sizeof field;
    char* first = end;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--first = '-';
    while (first > field && end - first < width) *--first = ' ';
    // Wider fields than this one are not asked for; their blanks go in front all the same.
    if (end - first < width) text.append(static_cast<size_t>(width - (end - first)), ' ');
    text.append(first, static_cast<size_t>(end - first));  // a pointer and a length: no iterator range to walk
}
