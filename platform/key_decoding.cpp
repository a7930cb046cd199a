#include "platform/key_decoding.h"

#include "platform/charset.h"
#include "platform/pc_keys.h"

namespace {

constexpr char32_t kEsc = 0x1b;
constexpr char32_t kControlH = 0x08;
constexpr char32_t kDelete = 0x7f;
// An escape sequence longer than this is garbage (a paste, line noise); it is dropped whole.
constexpr size_t kMaxSequenceLength = 16;

PcKey extended(uint8_t scan) { return PcKey{0, scan}; }

// The modifier parameter of xterm-style sequences: 1 + (Shift 1, Alt 2, Control 4).
struct Modifiers {
    bool shift = false, alt = false, control = false;
};

Modifiers modifiersFrom(int parameter) {
    int bits = parameter > 1 ? parameter - 1 : 0;
    return Modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// Function key n (1..12) with its modifiers, as the PC numbers them. Alt wins over Control,
// Control over Shift, like the keyboard BIOS.
std::optional<PcKey> functionKey(int n, Modifiers m) {
    if (n < 1 || n > 12) return std::nullopt;
    if (n <= 10) {
        int base = m.alt ? kScanAltF1 : m.control ? kScanControlF1 : m.shift ? kScanShiftF1 : kScanF1;
        return extended(static_cast<uint8_t>(base + n - 1));
    }
    int base = m.alt ? kScanAltF11 : m.control ? kScanControlF11 : m.shift ? kScanShiftF11 : kScanF11;
    return extended(static_cast<uint8_t>(base + n - 11));
}

// Cursor and editing keys. Shift leaves them unchanged on the PC.
enum class EditKey { Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del };

PcKey editKey(EditKey key, Modifiers m) {
    struct Codes {
        uint8_t plain, control, alt;
    };
    static constexpr Codes table[] = {
        {kScanHome, kScanControlHome, kScanAltHome}, {kScanUp, kScanControlUp, kScanAltUp},
        {kScanPgUp, kScanControlPgUp, kScanAltPgUp}, {kScanLeft, kScanControlLeft, kScanAltLeft},
        {kScanRight, kScanControlRight, kScanAltRight}, {kScanEnd, kScanControlEnd, kScanAltEnd},
        {kScanDown, kScanControlDown, kScanAltDown}, {kScanPgDn, kScanControlPgDn, kScanAltPgDn},
        {kScanIns, kScanControlIns, kScanAltIns}, {kScanDel, kScanControlDel, kScanAltDel},
    };
    const Codes& codes = table[static_cast<int>(key)];
    return extended(m.alt ? codes.alt : m.control ? codes.control : codes.plain);
}

// The final letter of "ESC [ ... X" or "ESC O X": arrows, Home, End, F1-F4.
std::optional<PcKey> letterKey(char32_t letter, Modifiers m) {
    switch (letter) {
    case 'A': return editKey(EditKey::Up, m);
    case 'B': return editKey(EditKey::Down, m);
    case 'C': return editKey(EditKey::Right, m);
    case 'D': return editKey(EditKey::Left, m);
    case 'H': return editKey(EditKey::Home, m);
    case 'F': return editKey(EditKey::End, m);
    case 'P': return functionKey(1, m);
    case 'Q': return functionKey(2, m);
    case 'R': return functionKey(3, m);
    case 'S': return functionKey(4, m);
    case 'Z': return extended(kScanShiftTab);
    case 'M': return PcKey{kKeyEnter, 0};   // Enter of the numeric keypad
    default: return std::nullopt;
    }
}

// "ESC [ n ~" with the VT220 key numbers.
std::optional<PcKey> tildeKey(int number, Modifiers m) {
    switch (number) {
    case 1: case 7: return editKey(EditKey::Home, m);
    case 2: return editKey(EditKey::Ins, m);
    case 3: return editKey(EditKey::Del, m);
    case 4: case 8: return editKey(EditKey::End, m);
    case 5: return editKey(EditKey::PgUp, m);
    case 6: return editKey(EditKey::PgDn, m);
    case 11: case 12: case 13: case 14: case 15: return functionKey(number - 10, m);
    case 17: case 18: case 19: case 20: case 21: return functionKey(number - 11, m);
    case 23: case 24: return functionKey(number - 12, m);
    default: return std::nullopt;
    }
}

// The numeric parameters "n;m" of a sequence; false when they hold anything else.
bool readParameters(std::u32string_view text, int& first, int& second) {
    first = 0;
    second = 0;
    int* target = &first;
    for (char32_t c : text) {
        if (c == ';') {
            if (target == &second) return false;
            target = &second;
        } else if (c >= '0' && c <= '9') {
            if (*target > 1000) return false;
            *target = *target * 10 + static_cast<int>(c - '0');
        } else {
            return false;
        }
    }
    return true;
}

bool isFinalByte(char32_t c) { return c >= 0x40 && c <= 0x7e; }

// Only ^H and ^? can be the Backspace key; an erase setting of anything else is no guide.
char32_t backspaceCharacter(char32_t erase) {
    return erase == kControlH || erase == kDelete ? erase : kDefaultEraseCharacter;
}

}  // namespace

char32_t eraseCharacterFromDriver(unsigned char driverErase) { return backspaceCharacter(driverErase); }

std::optional<PcKey> decodeCharacter(char32_t character, char32_t eraseCharacter) {
    if (character == kControlH || character == kDelete) {
        bool backspace = character == backspaceCharacter(eraseCharacter);
        return PcKey{backspace ? kKeyBackspace : kKeyControlBackspace, 0};
    }
    switch (character) {
    case 0: return std::nullopt;                  // Control-Space; code 0 would read as an extended key
    case kRepaintCharacter: return std::nullopt;  // the terminal's business, not the screens'
    case '\n': return PcKey{kKeyEnter, 0};
    default: break;
    }
    if (character < 0x7f) return PcKey{static_cast<uint8_t>(character), 0};
    std::optional<uint8_t> code = unicodeToCp437(character);
    if (!code || *code < 0x80) return std::nullopt;
    return PcKey{*code, 0};
}

std::optional<PcKey> decodeEscapeSequence(std::u32string_view s) {
    if (s.empty() || s[0] != kEsc) return std::nullopt;
    if (s.size() == 1) return PcKey{kKeyEsc, 0};
    if (s.size() < 3) return std::nullopt;
    char32_t last = s.back();
    if (s[1] == '[' && s[2] == '[' && s.size() == 4) {   // Linux console F1-F5: ESC [ [ A..E
        if (last >= 'A' && last <= 'E') return functionKey(static_cast<int>(last - 'A') + 1, {});
        return std::nullopt;
    }
    if (s[1] != '[' && s[1] != 'O') return std::nullopt;
    int first = 0, second = 0;
    if (!readParameters(s.substr(2, s.size() - 3), first, second)) return std::nullopt;
    if (s[1] == 'O') return letterKey(last, modifiersFrom(first));  // ESC O P, ESC O 5 P
    if (last == '~') return tildeKey(first, modifiersFrom(second));
    return letterKey(last, modifiersFrom(second));                  // ESC [ A, ESC [ 1 ; 5 A
}

SplitKey splitKey(std::u32string_view pending, bool inputPaused, char32_t eraseCharacter) {
    if (pending.empty()) return {};
    if (pending[0] == kRepaintCharacter) return {1, std::nullopt, true};
    if (pending[0] != kEsc) return {1, decodeCharacter(pending[0], eraseCharacter)};
    if (pending.size() == 1) return inputPaused ? SplitKey{1, PcKey{kKeyEsc, 0}} : SplitKey{};
    // ESC followed by anything but '[' or 'O' is the Esc key on its own; the next character is
    // a key of its own (the program has no use for Alt-letter combinations).
    if (pending[1] != '[' && pending[1] != 'O') return {1, PcKey{kKeyEsc, 0}};
    size_t end = 0;
    if (pending[1] == 'O') {
        // ESC O, optional digits, one letter.
        for (size_t i = 2; i < pending.size() && end == 0; ++i)
            if (!(pending[i] >= '0' && pending[i] <= '9')) end = i + 1;
    } else if (pending.size() >= 3 && pending[2] == '[') {
        if (pending.size() >= 4) end = 4;
    } else {
        for (size_t i = 2; i < pending.size() && end == 0; ++i)
            if (isFinalByte(pending[i])) end = i + 1;
    }
    if (end == 0) {
        if (pending.size() >= kMaxSequenceLength || inputPaused) return {pending.size(), std::nullopt};
        return {};
    }
    return {end, decodeEscapeSequence(pending.substr(0, end))};
}
