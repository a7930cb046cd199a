#include "view/svg_writer.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "core/byte_writer.h"
#include "console/file_text.h"

namespace {

constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kDelete = 0x7F;
constexpr uint8_t kUtf8C1Lead = 0xC2;  // U+0080 to U+009F are C2 80 to C2 9F
constexpr uint8_t kFirstC1 = 0x80;
constexpr uint8_t kLastC1 = 0x9F;

// The number of bytes at `at` that are one character XML cannot hold or that would act on a
// terminal showing the file: C0 and DEL, C1, U+FFFE and U+FFFF; 0 for any other.
size_t controlAt(std::string_view utf8, size_t at) {
    const auto byte = static_cast<uint8_t>(utf8[at]);
    const auto next = [&](size_t k) { return at + k < utf8.size() ? static_cast<uint8_t>(utf8[at + k]) : uint8_t{0}; };
    if (byte < kFirstPrintable || byte == kDelete) return 1;
    if (byte == kUtf8C1Lead && next(1) >= kFirstC1 && next(1) <= kLastC1) return 2;
    if (byte == 0xEF && next(1) == 0xBF && (next(2) == 0xBE || next(2) == 0xBF)) return 3;
    return 0;
}

}  // namespace

std::string xmlText(std::string_view fileText) {
    // UTF-8 as it is, other bytes from the PC character set, as every output of a file's text.
    const std::string utf8 = utf8TextOf(fileText);
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        if (const size_t control = controlAt(utf8, at); control > 0) {
            out += '?';
            at += control;
            continue;
        }
        switch (utf8[at]) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += utf8[at]; break;
        }
        ++at;
    }
    return out;
}

std::string attribute(const char* name, std::string_view value) {
    return std::string(" ") + name + "=\"" + xmlText(value) + "\"";
}

std::string attribute(const char* name, double value) {
    // A picture of many notes writes millions of these: no locale, no stream.
    std::array<char, 32> digits{};
    const auto [end, problem] = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 2);
    std::string text = problem == std::errc{} ? std::string(digits.data(), end) : "0";
    // "12.50" as "12.5", "12.00" as "12".
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return std::string(" ") + name + "=\"" + text + "\"";
}

void writeSvgText(std::string_view text) {
    for (char c : text) writeByte(static_cast<uint8_t>(c));
}

void writeElement(const char* name, const std::string& attributes) {
    writeSvgText(std::string("<") + name + attributes + "/>\n");
}

void writeElement(const char* name, const std::string& attributes, const std::string& content) {
    writeSvgText(std::string("<") + name + attributes + ">" + content + "</" + name + ">\n");
}

void openElement(const char* name, const std::string& attributes) {
    writeSvgText(std::string("<") + name + attributes + ">\n");
}

void closeElement(const char* name) { writeSvgText(std::string("</") + name + ">\n"); }
