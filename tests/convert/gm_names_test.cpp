/*
 * Checks the letter put before a bank number and the program numbers that have a name.
 */
#include "convert/gm_names.h"

#include <gtest/gtest.h>

namespace {

TEST(GmNames, BankLabelsAndNames) {
    struct Case { int bank; const char* label; };
    for (const Case c : {Case{0, "U0"}, Case{1, "U1"}, Case{2, "R2"}, Case{7, "R7"}, Case{8, "S8"},
                         Case{9, "S9"}, Case{10, "?10"}, Case{12, "?12"}})
        EXPECT_EQ(bankLabel(c.bank), c.label) << c.bank;
    EXPECT_EQ(gmPatchName(0), "Acoustic Grand");
    EXPECT_EQ(gmPatchName(87), "Bass & Lead");
    EXPECT_EQ(gmPatchName(127), "Gun Shot SFX");
    // Names cover 0 to 127; a number on either side gives an empty string.
    EXPECT_EQ(gmPatchName(128), "");
    EXPECT_EQ(gmPatchName(-1), "");
}

}  // namespace
