#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/terminal.h"

// Turning what a terminal sends into PC keys. Pure functions, so that every sequence can be
// checked from a table; the curses backend only collects the characters.

// Backspace is the terminal's own erase character, as its driver reports it (termios VERASE):
// ^? on most terminals, ^H on those set up like PuTTY (`stty erase ^H`). The other one of the
// two is Control-Backspace. Any other erase setting (none, or a printable character) keeps
// the common rule, ^? Backspace and ^H Control-Backspace.
constexpr char32_t kDefaultEraseCharacter = 0x7f;
char32_t eraseCharacterFromDriver(unsigned char driverErase);

// Control-L asks for the whole screen to be painted again; it is no key of the program.
constexpr char32_t kRepaintCharacter = 0x0c;

// One character as the terminal delivers it (a Unicode code point).
std::optional<PcKey> decodeCharacter(char32_t character, char32_t eraseCharacter = kDefaultEraseCharacter);

// One complete escape sequence, starting with ESC ("\x1b[A", "\x1b[15;5~", "\x1bOP", ...).
// Sequences of no interest give no key.
std::optional<PcKey> decodeEscapeSequence(std::u32string_view sequence);

// The first key of the characters received so far. `length` is how many characters it took;
// 0 means the start of an escape sequence that is not complete yet. Once the input has paused
// (`inputPaused`), whatever is there is taken as it stands: a lone ESC is the Esc key.
// `repaint` marks a Control-L, which gives no key.
struct SplitKey {
    size_t length = 0;
    std::optional<PcKey> key;
    bool repaint = false;
};
SplitKey splitKey(std::u32string_view pending, bool inputPaused,
                  char32_t eraseCharacter = kDefaultEraseCharacter);
