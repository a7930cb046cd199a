#pragma once

// Numbers as the listings write them, right-aligned in a field (a wider number is never
// cut). Built in a small field and appended at once: listings of large files write millions
// of them.

#include <cstdint>
#include <string>

void appendRightAligned(std::string& text, int64_t value, int width);
