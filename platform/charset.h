#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The PC character set (code page 437) as the screen cells hold it, and its pictures on a
// terminal: Unicode where the terminal speaks UTF-8, otherwise the terminal's own line
// characters or plain ASCII.

char32_t cp437ToUnicode(uint8_t code);
// The code that shows the given character, if the PC character set has one.
std::optional<uint8_t> unicodeToCp437(char32_t character);
// A printable ASCII character that looks most like the given one.
char cp437ToAscii(uint8_t code);
// The VT100 line-drawing letter for the code ('q' horizontal line, 'x' vertical, 'l' top left
// corner, ...), or 0 when the line-drawing set has nothing like it.
char cp437ToLineDrawing(uint8_t code);
std::string cp437ToUtf8(std::string_view text);
