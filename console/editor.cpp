#include "console/editor.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "console/keys.h"
#include "console/screen.h"
#include "platform/pc_keys.h"

namespace {

constexpr int kMaxFieldWidth = 255;
constexpr int kMinScrollingCells = 3;  // a mark at each end and the cursor between them
constexpr char kFieldDot = '\xF9';   // marks the empty cells of a field

// One edit in progress. `c` counts the cells before the cursor (0..width), `len` the length of
// the text; `text` always holds `width` characters, blanks behind the text. The field is
// `width` cells wide, as if the screen had room for all of them; a scrolling field shows only
// `shown` of them, from text position `first` on, and is painted whole after every key.
struct LineEdit {
    int startX = 1, startY = 1, width = 1;
    int shown = 1;
    int first = 0;
    int c = 0, len = 0;
    std::string text;
    bool done = false;
    bool scrolls() const { return shown < width; }
};

// The steps below draw a field cell by cell; a scrolling field leaves them out and is painted
// by paintView instead.
void moveTo(const LineEdit& e, int cell) {
    if (!e.scrolls()) gotoXY(e.startX + cell, e.startY);
}

void writeDots(int count) {
    uint8_t attribute = console.attribute;
    lowVideo();
    writeText(std::string(static_cast<size_t>(count), kFieldDot));
    console.attribute = attribute;
}

void drawDots(const LineEdit& e, int count) {
    if (!e.scrolls()) writeDots(count);
}

void show(const LineEdit& e, std::string_view text) {
    if (!e.scrolls()) writeText(text);
}

// The cell the cursor stands on: behind the text, or on the last cell of a full field.
int cursorCell(const LineEdit& e) { return std::min(e.c, e.width - 1); }

// Which part of a scrolling field shows: the cursor always, and as much text as the cells
// hold. A mark in the first cell tells of text before it, one in the last cell of text after.
void chooseFirstShown(LineEdit& e) {
    const int cursor = cursorCell(e);
    const int end = e.len < e.width ? e.len + 1 : e.len;   // the cell behind the text counts
    e.first = std::min(e.first, std::max(0, end - e.shown));
    if (cursor - e.first < (e.first > 0 ? 1 : 0)) e.first = std::max(0, cursor - 1);
    while (cursor - e.first > (e.len > e.first + e.shown ? e.shown - 2 : e.shown - 1)) ++e.first;
}

void paintView(LineEdit& e) {
    chooseFirstShown(e);
    gotoXY(e.startX, e.startY);
    for (int i = 0; i < e.shown; ++i) {
        const int at = e.first + i;
        if (i == 0 && e.first > 0) {
            writeText(std::string(1, kFieldCutBefore));
        } else if (i == e.shown - 1 && e.len > e.first + e.shown) {
            writeText(std::string(1, kFieldCutAfter));
        } else if (at < e.len) {
            writeText(std::string(1, e.text[static_cast<size_t>(at)]));
        } else {
            writeDots(1);
        }
    }
    gotoXY(e.startX + cursorCell(e) - e.first, e.startY);
}

uint8_t upcase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// A letter, or an apostrophe or backquote inside a word ("O'neil"): what keeps the next
// letter small.
bool continuesWord(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'' || c == '`';
}

// The cursor stands on the last cell, not behind it, when the text fills the field.
void cursorBehindText(LineEdit& e) {
    e.c = e.len;
    moveTo(e, e.len == e.width ? e.c - 1 : e.c);
}

void backspaceAtEnd(LineEdit& e) {
    e.text[e.len - 1] = ' ';
    --e.c;
    --e.len;
    moveTo(e, e.c);
    drawDots(e, 1);
    moveTo(e, e.c);
}

void backspace(LineEdit& e) {
    if (e.c == 0) return;
    if (e.c == e.len) {
        backspaceAtEnd(e);
        return;
    }
    // Inside the text: the character before the cursor goes, the rest moves left.
    e.text.erase(static_cast<size_t>(e.c - 1), 1);
    e.text += ' ';
    moveTo(e, e.c - 1);
    show(e, std::string_view(e.text).substr(static_cast<size_t>(e.c - 1), static_cast<size_t>(e.len - e.c)));
    drawDots(e, 1);
    --e.c;
    --e.len;
    moveTo(e, e.c);
}

void clearField(LineEdit& e) {
    moveTo(e, 0);
    drawDots(e, e.width);
    moveTo(e, 0);
    e.text.assign(static_cast<size_t>(e.width), ' ');
    e.len = 0;
    e.c = 0;
}

bool fieldTakes(uint8_t key) { return editor.anyText || (key >= '0' && key <= '9'); }

// A character typed at the cursor, as the field stores it: it overwrites, and the first
// letter of a word becomes a capital. Returns the character stored.
uint8_t placeCharacter(LineEdit& e, uint8_t key) {
    if (e.c < e.width) ++e.c;
    if (e.c > e.len) e.len = e.c;
    if (editor.capitalWords && (e.c == 1 || !continuesWord(e.text[static_cast<size_t>(e.c - 2)]))) key = upcase(key);
    e.text[static_cast<size_t>(e.c - 1)] = static_cast<char>(key);
    return key;
}

void typeCharacter(LineEdit& e, uint8_t key) {
    if (!fieldTakes(key)) {
        beep();
        return;
    }
    key = placeCharacter(e, key);
    moveTo(e, e.c - 1);
    show(e, std::string(1, static_cast<char>(key)));
    if (e.c == e.width) moveTo(e, e.width - 1);
}

void plainKey(LineEdit& e, uint8_t key) {
    switch (key) {
    case kKeyBackspace: backspace(e); return;
    case kKeyTab:
        ++editor.fieldColumn;
        e.done = true;
        return;
    case kKeyEnter:
    case kKeyEsc: e.done = true; return;
    case kKeyControlBackspace: clearField(e); return;
    default: break;
    }
    if (key >= 32 && key <= 126) {
        typeCharacter(e, key);
    } else {
        beep();   // control characters and characters beyond ASCII are refused
    }
}

void cursorLeft(LineEdit& e) {
    if (e.c == 0) {
        e.done = true;
        return;
    }
    bool wasOnFullEnd = e.c == e.width;
    --e.c;
    if (wasOnFullEnd) --e.c;
    if (e.c < 0) {
        e.done = true;
        return;
    }
    moveTo(e, e.c);
}

void cursorRight(LineEdit& e) {
    if (e.c >= e.len) {
        e.done = true;
        return;
    }
    ++e.c;
    if (e.c < e.width) {
        moveTo(e, e.c);
    } else {
        e.done = true;
    }
}

void insertBlank(LineEdit& e) {
    if (e.len >= e.width) return;
    e.text.insert(static_cast<size_t>(e.c), 1, ' ');
    e.text.resize(static_cast<size_t>(e.width));
    ++e.len;
    if (editor.capitalWords && e.c + 1 < e.len)
        e.text[static_cast<size_t>(e.c + 1)] = static_cast<char>(upcase(static_cast<uint8_t>(e.text[static_cast<size_t>(e.c + 1)])));
    moveTo(e, e.c);
    show(e, std::string_view(e.text).substr(static_cast<size_t>(e.c), static_cast<size_t>(e.len - e.c)));
    moveTo(e, e.c);
}

void deleteAtCursor(LineEdit& e) {
    if (e.c >= e.len) {
        if (e.len > 0) backspaceAtEnd(e);
        return;
    }
    e.text.erase(static_cast<size_t>(e.c), 1);
    e.text += ' ';
    moveTo(e, e.c);
    show(e, std::string_view(e.text).substr(static_cast<size_t>(e.c), static_cast<size_t>(e.len - 1 - e.c)));
    drawDots(e, 1);
    --e.len;
    moveTo(e, e.c);
}

void extendedKey(LineEdit& e, uint8_t scan) {
    switch (scan) {
    case kScanShiftTab:
        --editor.fieldColumn;
        e.done = true;
        return;
    case kScanHome:
        e.c = 0;
        moveTo(e, 0);
        return;
    case kScanUp:
    case kScanDown: e.done = true; return;
    case kScanPgUp:
    case kScanPgDn:
        editor.pageNumber += scan == kScanPgDn ? 1 : -1;
        editor.fieldColumn = 1;
        e.done = true;
        return;
    case kScanLeft: cursorLeft(e); return;
    case kScanRight: cursorRight(e); return;
    case kScanEnd: cursorBehindText(e); return;
    case kScanIns: insertBlank(e); return;
    case kScanDel: deleteAtCursor(e); return;
    default: return;   // function keys and the rest do nothing here
    }
}

// The edit itself, for a field of `shown` cells that holds up to `width` characters.
void runEdit(int width, int shown, std::string& text) {
    LineEdit e;
    e.width = std::clamp(width, 1, kMaxFieldWidth);
    e.shown = std::clamp(shown, std::min(kMinScrollingCells, e.width), e.width);
    e.startX = whereX();
    e.startY = whereY();
    e.len = std::min(static_cast<int>(text.size()), e.width);
    e.text = text.substr(0, static_cast<size_t>(e.len));
    e.text.resize(static_cast<size_t>(e.width), ' ');

    drawDots(e, e.width);
    moveTo(e, 0);
    show(e, std::string_view(e.text).substr(0, static_cast<size_t>(e.len)));
    // A text longer than its cells shows its end, and typing goes on there.
    if ((lastKeyExtended && lastKey == kScanLeft) || e.len > e.shown) {
        cursorBehindText(e);
    } else {
        e.c = 0;
        moveTo(e, 0);
    }
    if (e.scrolls()) paintView(e);

    while (!e.done && !(e.c == e.width && !editor.stayInFullField)) {
        readKey();
        if (lastKeyExtended) {
            extendedKey(e, lastKey);
        } else {
            plainKey(e, lastKey);
        }
        if (e.scrolls()) paintView(e);
    }

    text = e.text.substr(0, static_cast<size_t>(e.len));
    if (e.scrolls()) {
        gotoXY(e.startX, e.startY);
        const std::string view = fieldView(text, e.shown);
        writeText(view);
        writeText(std::string(static_cast<size_t>(e.shown) - view.size(), ' '));
        gotoXY(e.startX + static_cast<int>(view.size()), e.startY);
        return;
    }
    moveTo(e, e.len);
    writeText(std::string(static_cast<size_t>(e.width - e.len), ' '));
}

}  // namespace

void editLine(int width, std::string& text) { runEdit(width, width, text); }

void editScrollingLine(int cells, int capacity, std::string& text) { runEdit(capacity, cells, text); }

std::string fieldView(std::string_view text, int cells) {
    const size_t n = static_cast<size_t>(std::max(cells, 1));
    if (text.size() <= n) return std::string(text);
    return kFieldCutBefore + std::string(text.substr(text.size() - (n - 1)));
}

std::string typedIntoField(int width, std::string_view typed) {
    LineEdit e;
    e.width = std::clamp(width, 1, kMaxFieldWidth);
    e.text.assign(static_cast<size_t>(e.width), ' ');
    for (const char c : typed) {
        // As readKey delivers the key, then as the field takes it.
        uint8_t key = static_cast<uint8_t>(c);
        if (editor.upcaseKeys) key = upcase(key);
        if (key >= 32 && key <= 126 && fieldTakes(key)) placeCharacter(e, key);
        if (e.c == e.width && !editor.stayInFullField) break;   // a full field ends the edit
    }
    return e.text.substr(0, static_cast<size_t>(e.len));
}

int32_t enterNumber(int width, int32_t value) {
    std::string text = std::to_string(value);
    editor.anyText = false;
    editLine(width, text);
    editor.anyText = true;
    int32_t entered = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, entered);
    if (text.empty() || error != std::errc{} || stop != end) return value;
    return entered;
}
