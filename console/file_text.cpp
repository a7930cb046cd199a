#include "console/file_text.h"

#include <cstring>

#include "console/editor.h"
#include "console/screen.h"
#include "platform/charset.h"

namespace {

constexpr char kNoPcCharacter = '?';
// The mark that a text is cut (kFieldCutAfter) in UTF-8: U+25BA, which the screen shows as it.
constexpr const char* kCutMarkUtf8 = "\xE2\x96\xBA";

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// A well-formed UTF-8 sequence at `at`: its length and character; 0 for a malformed one, and
// `incomplete` when the text ends inside a sequence that was well-formed so far.
struct Sequence {
    size_t length = 0;
    char32_t character = 0;
    bool incomplete = false;
};

Sequence sequenceAt(std::string_view text, size_t at) {
    const uint8_t lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) return {1, lead, false};
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;   // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;        // no overlong forms
        if (lead == 0xED) high = 0x9F;       // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;       // nothing above U+10FFFF
    } else {
        return {};
    }
    char32_t character = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) return {0, 0, true};
        const uint8_t byte = static_cast<uint8_t>(text[at + i]);
        if (i == 1 ? (byte < low || byte > high) : !isContinuation(byte)) return {};
        character = (character << 6) | (byte & 0x3F);
    }
    return {length, character, false};
}

uint8_t pcCharacterOf(char32_t character) {
    if (character == 0) return 0;
    if (character < 0x20 || character == 0x7F) return kNoPcCharacter;
    if (character < 0x7F) return static_cast<uint8_t>(character);
    return unicodeToCp437(character).value_or(kNoPcCharacter);
}

constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

// Whether some byte of a text is one that `byteIsOne` picks, eight bytes at a time:
// `wordHasOne` must say the same of a word of eight bytes (texts run to hundreds of megabytes,
// nearly all of them plain, so the test by word is what counts).
template <typename WordTest, typename ByteTest>
bool anyByteOf(std::string_view text, WordTest wordHasOne, ByteTest byteIsOne) {
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (wordHasOne(word)) return true;
    }
    for (; at < text.size(); ++at) {
        if (byteIsOne(static_cast<uint8_t>(text[at]))) return true;
    }
    return false;
}

// Whether every byte of a text is printable ASCII (32 to 126). For a word w,
// (w - 0x20 in each byte) | w has a high bit set exactly when a byte of w lies below 0x20 or
// above 0x7F, and (w + 0x01 in each byte) has one where a byte below 0x80 is 0x7F.
bool allPrintableAscii(std::string_view text) {
    return !anyByteOf(
        text, [](uint64_t word) { return (((word - 0x20 * kOnes) | word | (word + kOnes)) & kHighBits) != 0; },
        [](uint8_t byte) { return byte < 0x20 || byte > 0x7E; });
}

// The cells of a UTF-8 text; false when the text is no UTF-8.
bool decodeUtf8(std::string_view text, size_t maxCells, TextEnd end, std::string& cells) {
    // Nearly every line a listing shows is plain ASCII, whose cells are its bytes.
    if (allPrintableAscii(text)) {
        cells.append(text.substr(0, maxCells > cells.size() ? maxCells - cells.size() : 0));
        return true;
    }
    for (size_t at = 0; at < text.size();) {
        const Sequence s = sequenceAt(text, at);
        if (s.incomplete && end == TextEnd::MayBeCut) break;
        if (s.length == 0) return false;
        if (cells.size() < maxCells) cells += static_cast<char>(pcCharacterOf(s.character));
        at += s.length;
    }
    return true;
}

// How many bytes at `at` make one control character (0 when none): a C0 byte, or a C1
// character in UTF-8 (C2 followed by 80 to 9F).
size_t controlLengthAt(std::string_view text, size_t at) {
    const uint8_t byte = static_cast<uint8_t>(text[at]);
    if (byte < 0x20) return byte == '\t' ? 0 : 1;
    if (byte != 0xC2 || at + 1 >= text.size()) return 0;
    const uint8_t next = static_cast<uint8_t>(text[at + 1]);
    return next >= 0x80 && next <= 0x9F ? 2 : 0;
}

// Whether a text holds a byte that a control character begins with: one below 0x20, or
// 0xC2. For a word w, (w - 0x20 in each byte) & ~w has a high bit set exactly when a byte of w
// lies below 0x20; for v = w ^ (0xC2 in each byte), (v - 0x01 in each byte) & ~v has one
// exactly when a byte of w is 0xC2.
bool mayHoldControls(std::string_view text) {
    return anyByteOf(
        text,
        [](uint64_t word) {
            const uint64_t leadC2 = word ^ (0xC2 * kOnes);
            return ((((word - 0x20 * kOnes) & ~word) | ((leadC2 - kOnes) & ~leadC2)) & kHighBits) != 0;
        },
        [](uint8_t byte) { return byte < 0x20 || byte == 0xC2; });
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    appendPrintable(out, text);
    return out;
}

void appendPrintable(std::string& out, std::string_view text) {
    if (!mayHoldControls(text)) {
        out.append(text);
        return;
    }
    size_t from = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const uint8_t byte = static_cast<uint8_t>(text[at]);
        if (byte >= 0x20 && byte != 0xC2) continue;  // the bytes no control character begins with
        const size_t length = controlLengthAt(text, at);
        if (length == 0) continue;
        out.append(text.substr(from, at - from));
        out += text[at] == '\0' ? ' ' : kNoPcCharacter;
        at += length - 1;
        from = at + 1;
    }
    out.append(text.substr(from));
}

ScreenText screenTextOf(std::string_view text, size_t maxCells, TextEnd end) {
    ScreenText shown;
    shown.decoded = decodeUtf8(text, maxCells, end, shown.cells);
    if (!shown.decoded) shown.cells = std::string(text.substr(0, maxCells));
    return shown;
}

std::string cutFileText(std::string_view text, size_t cells) {
    const ScreenText shown = screenTextOf(text);
    if (shown.cells.size() <= cells) return std::string(text);
    if (cells == 0) return "";
    if (!shown.decoded) return std::string(text.substr(0, cells - 1)) + kFieldCutAfter;
    size_t at = 0;
    for (size_t n = 0; n + 1 < cells; ++n) at += sequenceAt(text, at).length;
    return std::string(text.substr(0, at)) + kCutMarkUtf8;
}

void writeFileText(std::string_view text, size_t maxCells, TextEnd end) {
    const ScreenText shown = screenTextOf(text, maxCells, end);
    if (!shown.decoded) {
        writeText(shown.cells);
        return;
    }
    // Codes such as 13 are pictures here (a note), not a carriage return.
    writeCharacters(shown.cells);
}

std::string utf8TextOf(std::string_view text) {
    std::string out;
    size_t from = 0;  // start of the valid run not yet copied
    for (size_t at = 0; at < text.size();) {
        const Sequence s = sequenceAt(text, at);
        if (s.length > 0) {
            at += s.length;
            continue;
        }
        out.append(text.substr(from, at - from));
        out += cp437ToUtf8(text.substr(at, 1));
        from = ++at;
    }
    out.append(text.substr(from));
    return out;
}

size_t cutLengthBetweenCharacters(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    size_t start = maxBytes;
    while (start > 0 && maxBytes - start < 3 && isContinuation(static_cast<uint8_t>(text[start]))) --start;
    if (start == maxBytes) return maxBytes;
    const Sequence s = sequenceAt(text, start);
    if (s.length == 0 || start + s.length <= maxBytes) return maxBytes;
    // Only a text that is UTF-8 up to there has characters to keep whole; the bytes of any
    // other text are cut where the limit falls, as they always were.
    std::string cells;
    return decodeUtf8(text.substr(0, start), kWholeText, TextEnd::Whole, cells) ? start : maxBytes;
}
