#pragma once

// Texts read from files (a MIDI file's track names, lyrics, markers) as the screen shows them.
// The screen's cells hold characters of the PC character set. A text that is valid UTF-8, as
// files made today write it, shows one cell per character: the PC character that looks the
// same, or "?" where the PC set has none. Any other text is taken as written in a character
// set of its own time and shows one cell per byte, as it always has. Only the screen decodes:
// the printer and the files the program writes get the bytes as they are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kWholeText = SIZE_MAX;

// Whether a text reaches the screen whole, or cut to a byte limit on its way (an event text
// cut to 255 bytes), so that it may end in the first bytes of a character.
enum class TextEnd { Whole, MayBeCut };

struct ScreenText {
    std::string cells;     // one PC character code per cell
    bool decoded = false;  // the text was UTF-8; otherwise `cells` holds its bytes
};

// The cells of a text from a file, at most `maxCells` of them: a text cut to its field is cut
// between characters. In a UTF-8 text a control character shows as "?" (it cannot move the
// cursor out of the text's field) and NUL as the blank it always showed; a character cut off
// at the end of a text that MayBeCut is left out.
ScreenText screenTextOf(std::string_view text, size_t maxCells = kWholeText, TextEnd end = TextEnd::Whole);
// Writes those cells at the cursor.
void writeFileText(std::string_view text, size_t maxCells = kWholeText, TextEnd end = TextEnd::Whole);

// A text from a file that is to take at most `cells` cells on the screen: whole when it fits,
// else its first characters and the mark that it is cut (the PC's right-pointing triangle),
// still as a text from a file: a UTF-8 text is cut between characters and gets the mark in
// UTF-8, any other one is cut between bytes.
std::string cutFileText(std::string_view text, size_t cells);

// A text from a file on its way to a terminal that speaks UTF-8, as ts10conv's messages on
// standard error: what is valid UTF-8 passes as it is, and every other byte is taken as a
// character of the PC character set and written in UTF-8, so that no raw byte of an old
// text breaks the terminal's decoding. Control characters pass; what prints the text
// decides about them.
std::string utf8TextOf(std::string_view text);

// A text on its way out of the program, to standard output, standard error or the printer,
// where it may reach a terminal: a control character from a file (C0 but TAB, and the C1
// characters U+0080 to U+009F written in UTF-8) is printed as "?", so that a track name
// cannot move the cursor, ring, retitle or clear the terminal. NUL prints as the blank the
// screen shows for it. What a listing adds itself, its CR LF line ends and form feeds, is
// written after this and never passes through it.
std::string printableText(std::string_view text);
void appendPrintable(std::string& out, std::string_view text);

// The length to cut a text to so that it keeps at most `maxBytes` bytes and does not end inside
// a UTF-8 character; a text that is no UTF-8 before the limit is cut where the limit falls.
size_t cutLengthBetweenCharacters(std::string_view text, size_t maxBytes);
