#include "console/line_breaking.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

TEST(LineBreakingTest, RowsBreakAtBlanksAndOnlyALongWordIsCut) {
    const struct {
        const char* text;
        size_t width;
        Rows rows;
    } cases[] = {
        {"Permission denied", 17, {"Permission denied"}},
        {"Permission denied", 12, {"Permission", "denied"}},
        {"Permission denied", 10, {"Permission", "denied"}},   // the blank at the break is dropped
        {"a Standard Midi File", 17, {"a Standard Midi", "File"}},
        {"one  two   three", 5, {"one", "two", "three"}},           // blanks between words go at a break
        {"   Function Reserved", 12, {"   Function", "Reserved"}},  // the text's own indent stays
        {"ABCDEFGHIJKLMNOP xy", 6, {"ABCDEF", "GHIJKL", "MNOP", "xy"}},  // one word longer than a row
        {"", 10, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(breakAtBlanks(c.text, c.width), c.rows);
    }
}

}  // namespace
