/*
 * Checks one sum, which shows that the test program builds, links and runs.
 */
#include <gtest/gtest.h>

TEST(Build, TestBinaryRuns) { EXPECT_EQ(1 + 1, 2); }
