#include "cli/script_text.h"

#include <cstdint>
#include <cstdio>

#include "console/file_text.h"

namespace {

constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kUtf8C1Lead = 0xC2;  // U+0080 to U+009F are C2 80 to C2 9F
constexpr uint8_t kFirstC1 = 0x80;
constexpr uint8_t kLastC1 = 0x9F;

// The UTF-8 form of a text, each control character and each character of `special` (plain
// ASCII) replaced by what `shown` gives for its code; the other characters as they are.
template <typename Shown>
std::string showing(std::string_view text, std::string_view special, Shown shown) {
    const std::string utf8 = utf8TextOf(text);
    std::string out;
    for (size_t at = 0; at < utf8.size(); ++at) {
        const auto byte = static_cast<uint8_t>(utf8[at]);
        const auto next = at + 1 < utf8.size() ? static_cast<uint8_t>(utf8[at + 1]) : uint8_t{0};
        if (byte < kFirstPrintable || special.find(utf8[at]) != std::string_view::npos) {
            out += shown(byte);
        } else if (byte == kUtf8C1Lead && next >= kFirstC1 && next <= kLastC1) {
            out += shown(next);
            ++at;
        } else {
            out += utf8[at];
        }
    }
    return out;
}

std::string jsonEscape(uint8_t code) {
    switch (code) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\b': return "\\b";
        case '\f': return "\\f";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: break;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", code);
    return escape;
}

}  // namespace

// The rule of everything the programs print (console/file_text.h), on the UTF-8 form.
std::string messageText(std::string_view text) { return printableText(utf8TextOf(text)); }

std::string tabFieldText(std::string_view text) {
    return showing(text, "\\", [](uint8_t code) -> std::string {
        if (code == '\\') return "\\\\";
        if (code == '\t') return "\\t";
        return code == '\n' ? "\\n" : "?";
    });
}

std::string jsonString(std::string_view text) { return "\"" + showing(text, "\"\\", jsonEscape) + "\""; }
