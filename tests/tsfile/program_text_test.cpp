/*
 * Checks the number texts of program values: levels on a scale of 0 to 99, times with a mark for
 * bit 7, and signed numbers.
 */
#include "tsfile/program_text.h"

#include <gtest/gtest.h>

namespace {

struct ByteCase {
    uint8_t byte;
    const char* text;
};

// The samples fit level * 99 / 127, rounded: 5 gives 3.9 and so 4, 100 gives 78. The width is a
// minimum, so 0 just drops the padding.
TEST(ProgramText, LevelsGoThroughTheLevelScale) {
    EXPECT_EQ(levelText(0, 3), "  0");
    EXPECT_EQ(levelText(5, 4), "   4");
    EXPECT_EQ(levelText(64, 4), "  50");
    EXPECT_EQ(levelText(127, 3), " 99");
    EXPECT_EQ(levelText(100, 6), "    78");
    EXPECT_EQ(levelText(100, 0), "78");
    // A byte with bit 7 set is taken by its level bits; the scale has 128 entries only.
    EXPECT_EQ(levelText(0x80 | 64, 4), "  50");
    EXPECT_EQ(levelText(0xFF, 3), " 99");
}

TEST(ProgramText, TimesMarkBit7WithAStar) {
    const ByteCase cases[] = {
        {0x05, "   5 "}, {0x85, "   5*"}, {0x00, "   0 "},
        {0x80, "   0*"}, {0x7F, " 127 "}, {0xFF, " 127*"},
    };
    for (const auto& c : cases) EXPECT_EQ(timeText(c.byte), c.text) << int(c.byte);
}

// Two places are a minimum too: 0x80 is -128 and keeps its third digit.
TEST(ProgramText, SignedNumbersInTwoPlacesWithALeadingZero) {
    const ByteCase cases[] = {
        {5, "+05"}, {0xF4, "-12"}, {0, "+00"}, {0xFF, "-01"},
        {99, "+99"}, {127, "+127"}, {0x80, "-128"},
    };
    for (const auto& c : cases) EXPECT_EQ(signedNumberText(c.byte, 2), c.text) << int(c.byte);
}

}  // namespace
