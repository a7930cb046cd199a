#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "platform/terminal.h"

// The 80 x 25 text screen: cells, the active window, the cursor and the text attribute. Every
// write lands in the cells; the terminal is painted from them only when the program next
// waits (for a key, a pause, or the end), not after every write.
//
// Positions are (column, row) from 1, relative to the active window unless a function says
// screen position. Writing past the right edge of the window continues on its next row; a
// character written into the last column leaves the cursor there until the next character, so
// a text that exactly fills a row followed by a line break takes one row, not two. Past the
// bottom row the window scrolls up.

struct ConsoleWindow {
    int left = 1, top = 1, right = kScreenColumns, bottom = kScreenRows;
};

struct ConsoleState {
    // Cells and the screen position of the cursor. While a window scrolls, its rows are
    // turned like a ring rather than moved (see `turned`), so the cells are read through
    // screenRow, cellChar, cellAttr or screenImage, which see them in order.
    ScreenImage screen;
    // Text attribute
    uint8_t attribute = 0x07;           // fg bits 0-3, bg bits 4-6, blink bit 7
    uint8_t startAttribute = 0x07;      // found at start, restored by normalVideo
    bool colourDisplay = true;          // false: the monochrome path
    // Active window and cursor
    ConsoleWindow window;
    bool wrapPending = false;           // the last column was just written
    // Drawing
    uint8_t frameColour = kFrameColour; // foreground of double frames
    // Output switches set by options; they have no visible effect on a terminal.
    bool checkSnow = false;
    bool directVideo = false;
    // Scrolling: row i (from 0) of the scrolled window lies in screen row
    // top + (i + turned) % height of `screen` until the rows are put straight, which happens
    // when the window changes and before the cells are painted or handed out whole.
    ConsoleWindow turnedWindow;
    int turned = 0;
    // Painting
    bool changed = true;                // cells or cursor differ from what was last painted
    int64_t lastPresentAt = 0;
};
inline ConsoleState console;

// Start-up: the display kind is taken from the terminal, the window is the whole screen.
void initConsole();

// Attributes
void setColour(uint8_t colourCode);     // foreground + 128 for blink; see below
void textColour(uint8_t colour);        // 0..15; above 15 also sets blink
void textBackground(uint8_t colour);    // 0..7
void lowVideo();
void highVideo();
void normalVideo();

// Cursor
void hideCursor();
void showCursor();
bool cursorShown();
void gotoXY(int column, int row);       // ignored outside the window
void gotoColumn(int column);
int whereX();
int whereY();

// Windows
constexpr ConsoleWindow kWorkWindow{2, 2, 79, 24};
void setWindow(int left, int top, int right, int bottom);   // ignored unless on the screen
void setWorkWindow();
void setFullScreenWindow();
void clearWindow();          // in the current attribute; cursor to (1, 1)
void clearToEndOfLine();     // from the cursor to the right edge; cursor unchanged
void clearToBottom();        // whole rows from the cursor row down; cursor unchanged

// Writing at the cursor in the current attribute
void writeText(std::string_view text);
void newLine();
void writeLine(std::string_view text);
// One cell's character as it is: 7, 8, 10 and 13 are the PC's pictures here, not the bell,
// backspace, line feed and carriage return; writeCharacters writes a run of them.
void writeCharacter(uint8_t code);
void writeCharacters(std::string_view codes);

// Leaving the active window for a moment: remember window and cursor, make the whole screen
// the window and go to a screen position; restoreWindow brings both back.
struct SavedWindow {
    ConsoleWindow window;
    int cursorColumn = 1, cursorRow = 1;
    bool wrapPending = false;
};
SavedWindow saveWindowAndGoto(int screenColumn, int screenRow);
void restoreWindow(const SavedWindow& saved);
// Writes at a screen position in the given colours; window, cursor and attribute stay.
void writeAt(int screenColumn, int screenRow, uint8_t foreground, uint8_t background, std::string_view text);

// Sound and time
void beep();                  // 1760 Hz for 35 ms
void pauseMs(int milliseconds);
bool keyWaiting();
// Paints the terminal if anything changed since the last time.
void presentScreen();
// The end: the last screen is painted and the terminal given back.
void finishScreen();

// Reading the cells back (tests, and the exit screen's text copy).
const ScreenImage& screenImage();        // the whole screen, its rows in order
std::string screenRow(int row);          // 80 bytes of screen row 1..25
uint8_t cellChar(int screenColumn, int screenRow);
uint8_t cellAttr(int screenColumn, int screenRow);
// Writes one cell at a screen position, as a popup puts back what it covered.
void putCell(int screenColumn, int screenRow, ScreenCell cell);
