#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The marks of a field that shows only part of its text: text goes on before the first cell,
// or after the last one.
constexpr char kFieldCutBefore = '\x11';   // the PC's left-pointing triangle
constexpr char kFieldCutAfter = '\x10';    // the right-pointing one

// The one-line field editor: edits `text` in a field of `width` cells (1 to 255) that starts
// at the cursor. Typing overwrites, and the first letter of each word is made a capital while
// `editor.capitalWords` is on (names; paths are typed as they are). The edit ends on Enter,
// Esc, Tab, Shift-Tab, Up, Down, PgUp, PgDn, on Left from the first cell and Right past the
// end of the text; `lastKey` and `lastKeyExtended` tell which. The text is
// updated also when the edit ends with Esc; callers test `lastKey` to throw it away.
//
// When the key that led into the field was the extended Left arrow, the cursor starts behind
// the text, so moving left out of one field and into the one before feels natural.
void editLine(int width, std::string& text);

// The text an empty field of `width` cells holds after `typed` has been typed into it and
// Enter pressed: the same capitals, the same overwriting of the last cell. Characters the
// field refuses (control characters, bytes beyond ASCII, letters in a number field) are left
// out. For texts that arrive typed already, such as ts10conv's --describe.
std::string typedIntoField(int width, std::string_view typed);
// The same for a text of up to `capacity` characters (a path) in a field of `cells` cells: the
// field scrolls sideways to keep the cursor in view, and marks the ends where text lies beyond
// it. A text longer than the cells opens with its end in view and the cursor behind it, so
// typing goes on at the end.
void editScrollingLine(int cells, int capacity, std::string& text);
// How a text shows in a field of `cells` cells when no edit is going on: whole when it fits,
// else its end behind the mark that it is cut.
std::string fieldView(std::string_view text, int cells);

// A number edited in a field; digits only. An empty field or one that does not read as a whole
// number keeps the old value.
int32_t enterNumber(int width, int32_t value);
