#include "view/svg_writer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "core/byte_writer.h"
#include "platform/charset.h"

namespace {

constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;
constexpr char32_t kDelete = 0x7F;

// The characters of a UTF-8 text, or nothing when it is no UTF-8.
std::optional<std::u32string> utf8Characters(std::string_view text) {
    std::u32string characters;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<uint8_t>(text[i]);
        const int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) return std::nullopt;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and numbers beyond Unicode are no UTF-8.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
        characters.push_back(c);
        i += static_cast<size_t>(length);
    }
    return characters;
}

std::u32string pcCharacters(std::string_view text) {
    std::u32string characters;
    for (char c : text) characters.push_back(cp437ToUnicode(static_cast<uint8_t>(c)));
    return characters;
}

// What XML cannot hold, and what would act on a terminal that shows the file.
bool isControl(char32_t c) {
    return c < 0x20 || c == kDelete || (c >= kFirstC1 && c <= kLastC1) || c == 0xFFFE || c == 0xFFFF;
}

bool isPcControl(uint8_t byte) { return byte < 0x20 || byte == kDelete; }

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string xmlText(std::string_view fileText) {
    const std::optional<std::u32string> decoded = utf8Characters(fileText);
    // The PC character set shows its codes below 32 as pictures; from a file they are still
    // control characters.
    const std::u32string characters = decoded ? *decoded : pcCharacters(fileText);
    std::string out;
    for (size_t i = 0; i < characters.size(); ++i) {
        // In a text of PC characters each character is one byte of the file.
        const bool control = decoded ? isControl(characters[i]) : isPcControl(static_cast<uint8_t>(fileText[i]));
        const char32_t shown = control ? U'?' : characters[i];
        switch (shown) {
            case U'&': out += "&amp;"; break;
            case U'<': out += "&lt;"; break;
            case U'>': out += "&gt;"; break;
            case U'"': out += "&quot;"; break;
            case U'\'': out += "&apos;"; break;
            default: appendUtf8(out, shown); break;
        }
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
