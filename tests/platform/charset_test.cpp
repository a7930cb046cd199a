/*
 * The tests check how code page 437 bytes become Unicode, VT100 line drawing, ASCII and UTF-8. A
 * hand-written table covers the characters the screens use, and loops over the codes check rules
 * that hold for the whole set.
 */
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The characters the screens draw with, and what a terminal must show for them.
struct Glyph {
    uint8_t code;
    char32_t unicode;
    char lineDrawing;   // VT100 line-drawing letter in a non-UTF-8 terminal, 0 for none
    char ascii;
};

// The VT100 set has no double lines, so 186 shares the letter x with 179, and 205 shares q with
// 196. Characters without an ASCII likeness become a question mark.
const Glyph kScreenGlyphs[] = {
    {179, U'\u2502', 'x', '|'}, {196, U'\u2500', 'q', '-'}, {218, U'\u250C', 'l', '+'},
    {191, U'\u2510', 'k', '+'}, {192, U'\u2514', 'm', '+'}, {217, U'\u2518', 'j', '+'},
    {186, U'\u2551', 'x', '|'}, {205, U'\u2550', 'q', '='}, {201, U'\u2554', 'l', '+'},
    {187, U'\u2557', 'k', '+'}, {200, U'\u255A', 'm', '+'}, {188, U'\u255D', 'j', '+'},
    {221, U'\u258C', 'x', '|'}, {222, U'\u2590', 'x', '|'}, {26, U'\u2192', '+', '>'},
    {27, U'\u2190', ',', '<'},  {249, U'\u2219', '~', '.'}, {'A', U'A', 0, 'A'},
    {' ', U' ', 0, ' '},        {127, U'\u2302', 0, '?'},   {129, U'\u00FC', 0, '?'},
};

TEST(Charset, ScreenGlyphsMapToUnicodeLineDrawingAndAscii) {
    for (const Glyph& g : kScreenGlyphs) {
        SCOPED_TRACE(static_cast<int>(g.code));
        EXPECT_EQ(static_cast<uint32_t>(cp437ToUnicode(g.code)), static_cast<uint32_t>(g.unicode));
        EXPECT_EQ(cp437ToLineDrawing(g.code), g.lineDrawing);
        EXPECT_EQ(cp437ToAscii(g.code), g.ascii);
    }
}

// A slip in the 256-entry table shows up as two codes with one picture.
TEST(Charset, EveryCodeHasItsOwnUnicodeCharacterAndMapsBack) {
    std::set<char32_t> seen;
    // Code 0 is left out because it maps to a blank, as code 32 does, and would count as a repeat.
    for (int code = 1; code < 256; ++code) {
        char32_t u = cp437ToUnicode(static_cast<uint8_t>(code));
        EXPECT_TRUE(seen.insert(u).second) << "code " << code << " repeats U+" << std::hex << static_cast<uint32_t>(u);
        EXPECT_EQ(unicodeToCp437(u), static_cast<uint8_t>(code)) << "code " << code;
    }
    EXPECT_EQ(static_cast<uint32_t>(cp437ToUnicode(0)), 0x20u);
    // A character outside the code page gives no value rather than a substitute.
    EXPECT_FALSE(unicodeToCp437(U'\u4E00').has_value());
}

TEST(Charset, AsciiFallbackIsAlwaysPrintable) {
    for (int code = 0; code < 256; ++code) {
        char c = cp437ToAscii(static_cast<uint8_t>(code));
        // Where char is signed, codes above 127 would be negative and fail the lower bound.
        EXPECT_TRUE(c >= 32 && c <= 126) << "code " << code;
    }
}

TEST(Charset, TextBecomesUtf8) {
    EXPECT_EQ(cp437ToUtf8("\xC9\xCD A\x1B\x1A\xF9"), "\u2554\u2550 A\u2190\u2192\u2219");
    EXPECT_EQ(cp437ToUtf8("\x81"), "\u00FC");
}

}  // namespace
