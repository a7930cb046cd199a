#include "console/screen.h"

#include <algorithm>
#include <cstring>

#include "console/colours.h"
#include "platform/speaker.h"
#include "platform/termination.h"

namespace {

// While a screen polls the keyboard between writes (a listing), the terminal is painted at
// most this often.
constexpr int kPollPaintIntervalMs = 40;

// The row of `screen` that holds a cell: in the scrolled window its rows are turned.
int storedRow(int screenColumn, int screenRow) {
    const ConsoleWindow& w = console.turnedWindow;
    if (console.turned == 0 || screenColumn < w.left || screenColumn > w.right || screenRow < w.top ||
        screenRow > w.bottom)
        return screenRow;
    return w.top + (screenRow - w.top + console.turned) % (w.bottom - w.top + 1);
}

// A cell by its screen position. The cells of one row of a window lie side by side.
ScreenCell& cellAt(int screenColumn, int screenRow) {
    return console.screen.cells[storedRow(screenColumn, screenRow) - 1][screenColumn - 1];
}

bool onScreen(int screenColumn, int screenRow) {
    return screenColumn >= 1 && screenColumn <= kScreenColumns && screenRow >= 1 && screenRow <= kScreenRows;
}

// Copies cells between two rows, or from the row of blanks: the ranges never overlap.
void copyCells(ScreenCell* to, const ScreenCell* from, int count) {
    std::memcpy(to, from, static_cast<size_t>(count) * sizeof(ScreenCell));
}

// A row of blanks in one attribute, kept for the next fill: a screen clears its window row
// by row many times over, nearly always in the attribute of the last fill, and each row is
// then one copy.
struct BlankRow {
    uint8_t attribute = ScreenCell{}.attribute;
    ScreenCell cells[kScreenColumns];
};
BlankRow blankRow;

const ScreenCell* blanksIn(uint8_t attribute) {
    if (blankRow.attribute != attribute) {
        for (ScreenCell& cell : blankRow.cells) cell = {' ', attribute};
        blankRow.attribute = attribute;
    }
    return blankRow.cells;
}

void fillRow(int screenRow, int fromColumn, int toColumn) {
    if (fromColumn <= toColumn) copyCells(&cellAt(fromColumn, screenRow), blanksIn(console.attribute), toColumn - fromColumn + 1);
    console.changed = true;
}

// Puts the rows of the scrolled window back in their order.
void straightenRows() {
    if (console.turned == 0) return;
    const ConsoleWindow w = console.turnedWindow;
    const int height = w.bottom - w.top + 1;
    const int width = w.right - w.left + 1;
    ScreenCell rows[kScreenRows][kScreenColumns];
    for (int i = 0; i < height; ++i) copyCells(rows[i], &cellAt(w.left, w.top + i), width);
    console.turned = 0;
    for (int i = 0; i < height; ++i) copyCells(&cellAt(w.left, w.top + i), rows[i], width);
}

// A listing scrolls once for every line it writes, so the window's rows are not moved: they
// turn by one, and the row that was the top is blanked as the new bottom row.
void scrollWindowUp() {
    const ConsoleWindow& w = console.window;
    if (console.turned != 0 && (w.left != console.turnedWindow.left || w.top != console.turnedWindow.top ||
                                w.right != console.turnedWindow.right || w.bottom != console.turnedWindow.bottom))
        straightenRows();
    console.turnedWindow = w;
    console.turned = (console.turned + 1) % (w.bottom - w.top + 1);
    fillRow(w.bottom, w.left, w.right);
}

// The column is kept, so a line feed alone moves straight down; newLine adds the carriage return.
void lineFeed() {
    console.wrapPending = false;
    if (console.screen.cursorRow >= console.window.bottom) {
        scrollWindowUp();
    } else {
        ++console.screen.cursorRow;
    }
    console.changed = true;
}

void carriageReturn() {
    console.wrapPending = false;
    console.screen.cursorColumn = console.window.left;
    console.changed = true;
}

// Writes characters at the cursor, as much of them at a time as the cursor's row holds up to
// the right edge of the window. The last column written keeps the cursor until the next
// character, which goes to the start of the next row (scrolling past the bottom).
void putCharacters(std::string_view characters) {
    while (!characters.empty()) {
        if (console.wrapPending) {
            carriageReturn();
            lineFeed();
        }
        const int column = console.screen.cursorColumn;
        const int room = std::max(1, console.window.right - column + 1);
        const int count = static_cast<int>(std::min(characters.size(), static_cast<size_t>(room)));
        ScreenCell* cells = &cellAt(column, console.screen.cursorRow);
        for (int i = 0; i < count; ++i) cells[i] = {static_cast<uint8_t>(characters[static_cast<size_t>(i)]), console.attribute};
        if (count == room) {
            console.screen.cursorColumn = std::max(column, console.window.right);
            console.wrapPending = true;
        } else {
            console.screen.cursorColumn = column + count;
        }
        characters.remove_prefix(static_cast<size_t>(count));
    }
    console.changed = true;
}

// The codes that act on the console rather than show a character.
bool isConsoleControl(char c) {
    return static_cast<uint8_t>(c) <= '\r' && (c == '\r' || c == '\n' || c == '\b' || c == '\a');
}

void actOnControl(char c) {
    switch (c) {
    case '\r': carriageReturn(); break;
    case '\n': lineFeed(); break;
    case '\b':
        if (console.screen.cursorColumn > console.window.left && !console.wrapPending) --console.screen.cursorColumn;
        console.wrapPending = false;
        break;
    default: beep(); break;
    }
}

}  // namespace

void initConsole() {
    console = ConsoleState{};
    console.colourDisplay = terminal().colourDisplay();
    setFullScreenWindow();
    clearWindow();
}

// Keeps the background bits and replaces the rest. On a colour display code 137 gives foreground 9
// (137 % 16) plus blink (bit 7); on a monochrome one it gives white plus blink, as bit 3 is set.
void setColour(uint8_t colourCode) {
    uint8_t foreground;
    if (console.colourDisplay) {
        foreground = colourCode % 16;
    } else {
        foreground = (colourCode & 0x08) ? kWhite : kLightGrey;   // bright or normal; no colours on mono
    }
    console.attribute = static_cast<uint8_t>((console.attribute & 0x70) | foreground | (colourCode & 0x80));
}

// Unlike setColour, any value above 15 blinks, and monochrome displays get no mapping: 20 gives
// colour 4 with blink.
void textColour(uint8_t colour) {
    console.attribute = static_cast<uint8_t>((console.attribute & 0x70) | (colour & 0x0f) | (colour > 15 ? 0x80 : 0));
}

// The mask 0x8f keeps blink and foreground; only three bits of the colour are used, so 9 gives 1.
void textBackground(uint8_t colour) {
    console.attribute = static_cast<uint8_t>((console.attribute & 0x8f) | ((colour & 0x07) << 4));
}

void lowVideo() { console.attribute &= 0xf7; }
void highVideo() { console.attribute |= 0x08; }
void normalVideo() { console.attribute = console.startAttribute; }

void hideCursor() {
    console.screen.cursorVisible = false;
    console.changed = true;
}

void showCursor() {
    console.screen.cursorVisible = true;
    console.changed = true;
}

bool cursorShown() { return console.screen.cursorVisible; }

// A target outside the window leaves everything as it was, a pending wrap included. In kWorkWindow
// (1, 1) is screen position (2, 2), and column 79 is refused because it would be screen column 80.
void gotoXY(int column, int row) {
    const ConsoleWindow& w = console.window;
    int screenColumn = w.left + column - 1;
    int screenRow = w.top + row - 1;
    if (column < 1 || row < 1 || screenColumn > w.right || screenRow > w.bottom) return;
    console.screen.cursorColumn = screenColumn;
    console.screen.cursorRow = screenRow;
    console.wrapPending = false;
    console.changed = true;
}

void gotoColumn(int column) { gotoXY(column, whereY()); }
int whereX() { return console.screen.cursorColumn - console.window.left + 1; }
int whereY() { return console.screen.cursorRow - console.window.top + 1; }

void setWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right || top > bottom) return;
    straightenRows();
    console.window = ConsoleWindow{left, top, right, bottom};
    gotoXY(1, 1);
}

void setWorkWindow() { setWindow(kWorkWindow.left, kWorkWindow.top, kWorkWindow.right, kWorkWindow.bottom); }
void setFullScreenWindow() { setWindow(1, 1, kScreenColumns, kScreenRows); }

void clearWindow() {
    for (int row = console.window.top; row <= console.window.bottom; ++row)
        fillRow(row, console.window.left, console.window.right);
    gotoXY(1, 1);
}

// While a wrap is pending the cursor still stands on the last character written, which this would
// blank; showStatusLine tests for that first.
void clearToEndOfLine() { fillRow(console.screen.cursorRow, console.screen.cursorColumn, console.window.right); }

void clearToBottom() {
    for (int row = console.screen.cursorRow; row <= console.window.bottom; ++row)
        fillRow(row, console.window.left, console.window.right);
}

// Carriage return, line feed, backspace and bell act as on the PC console; every other code
// is a character of its own. The characters between them are written a row at a time.
void writeText(std::string_view text) {
    while (!text.empty()) {
        size_t run = 0;
        while (run < text.size() && !isConsoleControl(text[run])) ++run;
        putCharacters(text.substr(0, run));
        if (run == text.size()) return;
        actOnControl(text[run]);
        text.remove_prefix(run + 1);
    }
}

void newLine() {
    carriageReturn();
    lineFeed();
}

void writeLine(std::string_view text) {
    writeText(text);
    newLine();
}

void writeCharacter(uint8_t code) {
    const char character = static_cast<char>(code);
    putCharacters(std::string_view(&character, 1));
}

void writeCharacters(std::string_view codes) { putCharacters(codes); }

SavedWindow saveWindowAndGoto(int screenColumn, int screenRow) {
    // Taken before the window changes, since setFullScreenWindow moves the cursor and drops a
    // pending wrap.
    SavedWindow saved{console.window, console.screen.cursorColumn, console.screen.cursorRow, console.wrapPending};
    setFullScreenWindow();
    gotoXY(screenColumn, screenRow);
    return saved;
}

void restoreWindow(const SavedWindow& saved) {
    straightenRows();
    console.window = saved.window;
    console.screen.cursorColumn = saved.cursorColumn;
    console.screen.cursorRow = saved.cursorRow;
    console.wrapPending = saved.wrapPending;
    console.changed = true;
}

// The whole screen is the window meanwhile, so text past column 80 goes on in the next row, and
// past row 25 it scrolls the screen.
void writeAt(int screenColumn, int screenRow, uint8_t foreground, uint8_t background, std::string_view text) {
    SavedWindow saved = saveWindowAndGoto(screenColumn, screenRow);
    uint8_t attribute = console.attribute;
    textColour(foreground);
    textBackground(background);
    writeText(text);
    console.attribute = attribute;
    restoreWindow(saved);
}

void beep() { tone(1760, 35); }

void presentScreen() {
    if (!console.changed) return;
    terminal().present(screenImage());
    console.changed = false;
    console.lastPresentAt = terminal().nowMs();
}

void pauseMs(int milliseconds) {
    // Painted first, or the pause would pass with the old picture showing.
    presentScreen();
    terminal().pause(milliseconds);
    honourTermination();
}

bool keyWaiting() {
    honourTermination();
    // A paint skipped here is not lost: `changed` stays set until a later call paints.
    if (console.changed && terminal().nowMs() - console.lastPresentAt >= kPollPaintIntervalMs) presentScreen();
    return terminal().keyWaiting();
}

void finishScreen() {
    terminal().finish(screenImage());
    console.changed = false;
}

const ScreenImage& screenImage() {
    straightenRows();
    return console.screen;
}

std::string screenRow(int row) {
    if (row < 1 || row > kScreenRows) return {};
    const ScreenCell* cells = screenImage().cells[row - 1];
    std::string text(kScreenColumns, ' ');
    for (size_t column = 0; column < text.size(); ++column) text[column] = static_cast<char>(cells[column].character);
    return text;
}

// Positions off the screen give 0 and never reach cellAt.
uint8_t cellChar(int screenColumn, int screenRow) {
    return onScreen(screenColumn, screenRow) ? cellAt(screenColumn, screenRow).character : 0;
}

uint8_t cellAttr(int screenColumn, int screenRow) {
    return onScreen(screenColumn, screenRow) ? cellAt(screenColumn, screenRow).attribute : 0;
}

void putCell(int screenColumn, int screenRow, ScreenCell cell) {
    if (!onScreen(screenColumn, screenRow)) return;
    cellAt(screenColumn, screenRow) = cell;
    console.changed = true;
}
