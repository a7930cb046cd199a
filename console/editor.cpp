#include "console/editor.h"

#include <algorithm>
#include <charconv>

#include "console/keys.h"
#include "console/screen.h"
#include "platform/pc_keys.h"

namespace {

constexpr int kMaxFieldWidth = 255;
constexpr char kFieldDot = '\xF9';   // marks the empty cells of a field

// One edit in progress. `c` counts the cells before the cursor (0..width), `len` the length of
// the text; `text` always holds `width` characters, blanks behind the text.
struct LineEdit {
    int startX = 1, startY = 1, width = 1;
    int c = 0, len = 0;
    std::string text;
    bool done = false;
};

void moveTo(const LineEdit& e, int cell) { gotoXY(e.startX + cell, e.startY); }

void drawDots(int count) {
    uint8_t attribute = console.attribute;
    lowVideo();
    writeText(std::string(static_cast<size_t>(count), kFieldDot));
    console.attribute = attribute;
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
    drawDots(1);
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
    writeText(std::string_view(e.text).substr(static_cast<size_t>(e.c - 1), static_cast<size_t>(e.len - e.c)));
    drawDots(1);
    --e.c;
    --e.len;
    moveTo(e, e.c);
}

void clearField(LineEdit& e) {
    moveTo(e, 0);
    drawDots(e.width);
    moveTo(e, 0);
    e.text.assign(static_cast<size_t>(e.width), ' ');
    e.len = 0;
    e.c = 0;
}

void typeCharacter(LineEdit& e, uint8_t key) {
    if (!editor.anyText && !(key >= '0' && key <= '9')) {
        beep();
        return;
    }
    if (e.c < e.width) ++e.c;
    if (e.c > e.len) e.len = e.c;
    if (e.c == 1 || !continuesWord(e.text[static_cast<size_t>(e.c - 2)])) key = upcase(key);
    e.text[static_cast<size_t>(e.c - 1)] = static_cast<char>(key);
    moveTo(e, e.c - 1);
    writeText(std::string(1, static_cast<char>(key)));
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
    if (e.c + 1 < e.len) e.text[static_cast<size_t>(e.c + 1)] = static_cast<char>(upcase(static_cast<uint8_t>(e.text[static_cast<size_t>(e.c + 1)])));
    moveTo(e, e.c);
    writeText(std::string_view(e.text).substr(static_cast<size_t>(e.c), static_cast<size_t>(e.len - e.c)));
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
    writeText(std::string_view(e.text).substr(static_cast<size_t>(e.c), static_cast<size_t>(e.len - 1 - e.c)));
    drawDots(1);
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

}  // namespace

void editLine(int width, std::string& text) {
    LineEdit e;
    e.width = std::clamp(width, 1, kMaxFieldWidth);
    e.startX = whereX();
    e.startY = whereY();
    e.len = std::min(static_cast<int>(text.size()), e.width);
    e.text = text.substr(0, static_cast<size_t>(e.len));
    e.text.resize(static_cast<size_t>(e.width), ' ');

    drawDots(e.width);
    moveTo(e, 0);
    writeText(std::string_view(e.text).substr(0, static_cast<size_t>(e.len)));
    if (lastKeyExtended && lastKey == kScanLeft) {
        cursorBehindText(e);
    } else {
        e.c = 0;
        moveTo(e, 0);
    }

    while (!e.done && !(e.c == e.width && !editor.stayInFullField)) {
        readKey();
        if (lastKeyExtended) {
            extendedKey(e, lastKey);
        } else {
            plainKey(e, lastKey);
        }
    }

    text = e.text.substr(0, static_cast<size_t>(e.len));
    moveTo(e, e.len);
    writeText(std::string(static_cast<size_t>(e.width - e.len), ' '));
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
