#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/terminal.h"

// Turning what a terminal sends into PC keys. Pure functions, so that every sequence can be
// checked from a table; the curses backend only collects the characters.

// One character as the terminal delivers it (a Unicode code point).
std::optional<PcKey> decodeCharacter(char32_t character);

// One complete escape sequence, starting with ESC ("\x1b[A", "\x1b[15;5~", "\x1bOP", ...).
// Sequences of no interest give no key.
std::optional<PcKey> decodeEscapeSequence(std::u32string_view sequence);

// The first key of the characters received so far. `length` is how many characters it took;
// 0 means the start of an escape sequence that is not complete yet. Once the input has paused
// (`inputPaused`), whatever is there is taken as it stands: a lone ESC is the Esc key.
struct SplitKey {
    size_t length = 0;
    std::optional<PcKey> key;
};
SplitKey splitKey(std::u32string_view pending, bool inputPaused);
