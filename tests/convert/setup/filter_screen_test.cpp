#include "convert/setup/filter_screen.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "support/console/headless.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"
#include "support/console/work_window.h"
#include "convert/setup/setup_reset.h"

namespace {

const std::string kDot = "\xF9";

std::string dots(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += kDot;
    return text;
}

// The filters as letters, "A" allowed and "F" filtered, classes 1 to 20.
std::string filterRow() {
    std::string row;
    // The flags are indexed by class number from 1, so element 0 is skipped.
    for (int n = 1; n <= kFilterCount; ++n) row += settings.filters.allowed[static_cast<size_t>(n)] ? 'A' : 'F';
    return row;
}

class FilterScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvertSetup();
    }
    void run(const std::string& keys) {
        startHeadless(keys);
        setWorkWindow();
        editFilters();
    }
    TempDir dir;
    ScopedCurrentDir here{dir.path()};
};

TEST_F(FilterScreenTest, CaptionsLeadersAndStatusWordsStandInTwoColumns) {
    run("{Esc}");
    EXPECT_EQ(workText(24, 1, 33), " S E T   M I D I   F I L T E R S ");
    // The status word covers the last dot of the longer leaders.
    EXPECT_EQ(screenRow(4), std::string(7, ' ') + "1) Patch Changes" + dots(9) + "Allowed " + std::string(5, ' ') +
                                "11) Timbre" + dots(9) + "Allowed " + std::string(8, ' '));
    EXPECT_EQ(screenRow(16), std::string(7, ' ') + "7) Other Controllers" + dots(5) + "FILTERED" +
                                 std::string(5, ' ') + "17) Attack (73)" + dots(4) + "Allowed " + std::string(8, ' '));
    EXPECT_EQ(screenRow(22), std::string(6, ' ') + "10) Foot Pedal" + dots(12) + "Allowed " + std::string(5, ' ') +
                                 "20) Effect Switch" + dots(2) + "Allowed " + std::string(8, ' '));
    EXPECT_EQ(workColour(32, 15), 14);   // FILTERED
    EXPECT_EQ(workColour(32, 3), 10);    // Allowed
    EXPECT_EQ(workColour(64, 21), 10);
    EXPECT_EQ(workText(3, 23, 38), "Enter Filter Number to Change (1-20): ");
}

TEST_F(FilterScreenTest, NumbersSwitchTheirClass) {
    struct {
        const char* keys;
        const char* filters;
    } cases[] = {
        {"7{Enter}{Esc}", "AAAAAAAAAAAAAAAAAAAA"},
        // Enter alone takes the number entered last.
        {"7{Enter}{Enter}{Esc}", "AAAAAAFAAAAAAAAAAAAA"},
        // 0 and 21 change nothing, and the default goes back to 1.
        {"3{Enter}0{Enter}{Enter}{Esc}", "FAFAAAFAAAAAAAAAAAAA"},
        {"21{Enter}{Enter}{Esc}", "FAAAAAFAAAAAAAAAAAAA"},
        {"13{Enter}{CtrlBS}8{Enter}{Esc}", "AAAAAAFFAAAAFAAAAAAA"},
        // Escape with a number typed leaves without switching it.
        {"5{Esc}", "AAAAAAFAAAAAAAAAAAAA"},
    };
    for (auto c : cases) {
        // SetUp() runs once for the whole table, so without this a class switched by one case
        // would carry over into the next.
        resetSettings();
        run(c.keys);
        EXPECT_EQ(filterRow(), c.filters) << c.keys;
        for (int n = 1; n <= kFilterCount; ++n) {
            const int column = n <= 10 ? 32 : 64;
            // Both columns use every second row from 3: class 10 stands at row 21, class 11 at row
            // 3 again and class 13 at row 7.
            const int row = n <= 10 ? 2 * n + 1 : 2 * (n - 10) + 1;
            // The expected string counts from 0 while the classes count from 1.
            const bool allowed = c.filters[n - 1] == 'A';
            EXPECT_EQ(workText(column, row, 8), allowed ? "Allowed " : "FILTERED") << c.keys << " class " << n;
            EXPECT_EQ(workColour(column, row), allowed ? 10 : 14) << c.keys << " class " << n;
        }
        EXPECT_EQ(lastKey, kKeyBlank) << c.keys;
    }
}

TEST_F(FilterScreenTest, AChangeRewritesTheSettingsFileWithTheUsersOptionLines) {
    std::string lines;
    for (int n = 1; n <= kFilterCount; ++n) lines += (n == 7 ? "Filter " : "Allow ") + std::to_string(n) + "\r\n";
    // The lines behind the 20 filters, the empty one included, must come back unchanged and in the
    // same order.
    dir.write("TsFilter.Cfg", lines + "music/\r\n\r\n.MID\r\nrd+\r\nDC[10]\r\n");
    loadSettings();
    run("1{Enter}{Esc}");
    std::string expected;
    for (int n = 1; n <= kFilterCount; ++n)
        expected += (n == 1 || n == 7 ? "Filter " : "Allow ") + std::to_string(n) + "\r\n";
    expected += "music/\r\n\r\n.MID\r\nrd+\r\nDC[10]\r\n";
    EXPECT_EQ(dir.read("TsFilter.Cfg"), expected);
    // The rewrite may leave no second file behind.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"TsFilter.Cfg"});
}

TEST_F(FilterScreenTest, LeavingWithoutAChangeWritesNothing) {
    // A folder that cannot be written: a write would fail, and its message would wait for a
    // key the script does not hold.
    injectFault(FaultPoint::Create, 1, EROFS);
    // Switched on and off again is no change either.
    EXPECT_NO_THROW(run("{Esc}"));
    EXPECT_NO_THROW(run("3{Enter}3{Enter}{Esc}"));
    EXPECT_TRUE(injectedFaultPending());
    clearInjectedFaults();
    EXPECT_TRUE(dir.list().empty());
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(FilterScreenTest, AChangeThatCannotBeWrittenIsNamedAndStaysInForce) {
    std::string old;
    for (int n = 1; n <= kFilterCount; ++n) old += (n == 7 ? "Filter " : "Allow ") + std::to_string(n) + "\r\n";
    dir.write("TsFilter.Cfg", old);
    loadSettings();
    bool allowed = true;
    for (const FaultPoint point : {FaultPoint::Create, FaultPoint::Write, FaultPoint::Rename}) {
        injectFault(point, 1, EROFS);
        // Class 1 switched, Esc, and the key that closes the message.
        run("1{Enter}{Esc}{Enter}");
        clearInjectedFaults();
        allowed = !allowed;
        EXPECT_TRUE(messageSeen("Error - Can't write TsFilter.Cfg: Read-only file system"));
        EXPECT_EQ(lastKey, kKeyBlank);  // back to the setup menu
        EXPECT_EQ(settings.filters.allowed[1], allowed);  // in force for this run
        EXPECT_EQ(dir.read("TsFilter.Cfg"), old);
        EXPECT_EQ(dir.list(), std::vector<std::string>{"TsFilter.Cfg"});
    }
}

}  // namespace
