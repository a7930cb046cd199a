#include "app/services/file_name_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameFromTextTest, MapsTrimsAndCutsToADosStem) {
    const struct {
        std::string text;
        const char* name;
    } cases[] = {
        {" my song ", "MY_SONG"},
        {"...abc...", "ABC"},
        {"New York 12", "NEWYORK1"},   // longer than 8: underscores go before the cut
        {"***", ""},
        {"", ""},
        {"abcdefg hij", "ABCDEFGH"},
        {"abcdefg_", "ABCDEFG"},
        {"abcdefg h", "ABCDEFGH"},     // 9 characters: the underscore goes first
        {"abcdef  x", "ABCDEFX"},
        {"ab      cd", "ABCD"},
        {"a.b", "A_B"},
        {"!#$%&'()-@^", "!#$%&'()"},    // "^" is refused, then cut to 8
        {"`{}~\x7f", "`{}~\x7f"},
        {"a|b[c]d\"e", "ABCDE"},       // 9 characters with underscores: they all go
        {"a|b[c]d\"", "A_B_C_D"},      // 8 or fewer: they stay inside the name
        {"x+y,z/w:v;u<t=s>r?q", "XYZWVUTS"},
        {std::string("\x01\x80\xE9z", 4), "Z"},
        {"_  _", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fileNameFromText(c.text), c.name) << c.text;
}

}  // namespace
