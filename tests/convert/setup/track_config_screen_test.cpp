#include "convert/setup/track_config_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "platform/file_io.h"
#include "platform/speaker.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "support/console/work_window.h"
#include "convert/setup/setup_reset.h"

namespace {

// A file of `size` bytes whose file type (offset 50) is `type`; every other byte tells its
// offset, so a copy of the wrong bytes shows.
std::string ts10File(uint8_t type, size_t size) {
    // Each byte depends only on its offset and the type, so ts10File(t, 850) equals the first 850
    // bytes of ts10File(t, 4000). The period of 251 makes a copy shifted by 256 or 512 bytes
    // differ.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    if (size > 50) bytes[50] = static_cast<char>(type);
    return bytes;
}

class TrackConfigScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvertSetup();
        settings.otherDirectory = "ts10/";
        std::filesystem::create_directory(dir.path("ts10"));
    }
    void run(const std::string& keys) {
        startHeadless(keys);
        setWorkWindow();
        createTrackConfig();
    }
    // The rows of the work window from `from` on, blanks at the ends cut.
    std::vector<std::string> rowsFrom(int from) {
        std::vector<std::string> rows;
        for (int row = from; row <= 23; ++row) {
            std::string text = workText(1, row, 78);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) rows.push_back(text);
        }
        return rows;
    }
    TempDir dir;
    ScopedCurrentDir here{dir.path()};
};

TEST_F(TrackConfigScreenTest, ASequenceFileGivesItsFirst850Bytes) {
    for (uint8_t type : {17, 18, 19, 41, 42, 43}) {
        dir.write("ts10/SONG.EFT", ts10File(type, 4000));
        run("song{Enter}");
        EXPECT_EQ(dir.read("ts10/TsSetup.CFG"), ts10File(type, 850)) << int(type);
        // With the file left in place the next round would meet the question about removing it,
        // and the s of song would be taken as the answer.
        std::remove(dir.path("ts10/TsSetup.CFG").c_str());
    }
    EXPECT_EQ(workText(24, 2, 33), "S E T   C O N F I G U R A T I O N");
    EXPECT_EQ(rowsFrom(4), (std::vector<std::string>{
                               "  This Function copies all track and midi parameters from the Sequence Data.",
                               "  This information is stored in a configuration file (TsSetup.CFG), and is",
                               "  used to configure the tracks when converting from Standard Midi Files.",
                               "  Enter File Name of Sequence Data: SONG",
                               "  Creating Configuration File . . .  Completed.",
                           }));
    EXPECT_EQ(textAt(21, 25, 32), "Set Track and Midi Configuration");
    EXPECT_EQ(headless().now, 700);   // " Completed." stays 700 ms before the menu returns
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(TrackConfigScreenTest, OtherFilesAreRefusedAndNothingIsWritten) {
    struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"ts10/PROGS.EFT", ts10File(1, 4000), "  Error - PROGS doesn't contain Sequence Data."},
        // Too short to hold a whole sequence entry.
        {"ts10/PROGS.EFT", ts10File(17, 849), "  Error - PROGS doesn't contain Sequence Data."},
        {"ts10/OTHER.EFT", ts10File(17, 4000), "  Error - Sequence File PROGS Doesn't Exist."},
        // The sequence file is looked for in the other directory only.
        {"PROGS.EFT", ts10File(17, 4000), "  Error - Sequence File PROGS Doesn't Exist."},
    };
    for (const auto& c : cases) {
        dir.write(c.file, c.bytes);
        run("progs{Enter}x");
        EXPECT_FALSE(dir.exists("ts10/TsSetup.CFG")) << c.message;
        EXPECT_EQ(rowsFrom(8), (std::vector<std::string>{"  Enter File Name of Sequence Data: PROGS", c.message,
                                                          " Press any key to Exit"}));
        EXPECT_EQ(speaker.tonesRequested, 1) << c.message;
        EXPECT_EQ(lastKey, kKeyBlank);
        // The last two cases need ts10/PROGS.EFT to be absent.
        std::remove(dir.path(c.file).c_str());
    }
}

TEST_F(TrackConfigScreenTest, ASequenceFileThatCannotBeReadIsNamedAndNothingIsWritten) {
    dir.write("ts10/SONG.EFT", ts10File(17, 4000));
    // At its first read, and at its opening (the file made unreadable last).
    for (const bool opening : {false, true}) {
        if (opening) dir.makeUnreadable("ts10/SONG.EFT");
        else injectFault(FaultPoint::Read, 1, EIO);
        run("song{Enter}x");
        clearInjectedFaults();
        EXPECT_FALSE(dir.exists("ts10/TsSetup.CFG"));
        ASSERT_EQ(headless().seenAtRead.size(), 6u);  // s, o, n, g, Enter, the key of the message
        const std::string shown = messageAtRead(5);
        const std::string reason = opening ? "Permission denied" : "Input/output error";
        EXPECT_NE(shown.find("Error - Can't read SONG.EFT: " + reason), std::string::npos) << shown;
        EXPECT_EQ(lastKey, kKeyBlank);
    }
}

TEST_F(TrackConfigScreenTest, AnEmptyNameEndsTheScreen) {
    run("{Enter}");
    EXPECT_FALSE(dir.exists("ts10/TsSetup.CFG"));
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(TrackConfigScreenTest, AnExistingConfigurationIsRemovedOnlyOnYes) {
    const std::string old = ts10File(17, 850);
    dir.write("ts10/TsSetup.CFG", old);
    run("n");
    EXPECT_EQ(dir.read("ts10/TsSetup.CFG"), old);
    EXPECT_EQ(workText(1, 8, 42), "  The Configuration File already exists.  ");
    EXPECT_EQ(workText(1, 10, 29), "  Do you want to remove it? N");
    EXPECT_EQ(lastKey, 'N');

    // Escape stays, so that it leaves the setup menu too.
    run("{Esc}");
    EXPECT_EQ(dir.read("ts10/TsSetup.CFG"), old);
    EXPECT_EQ(lastKey, kKeyEsc);

    // Removed, and it stays removed when no new one is made.
    dir.write("ts10/PROGS.EFT", ts10File(2, 4000));
    // The y removes the old file before the name is asked for, so the refusal of PROGS, whose type
    // is 2, leaves no configuration at all.
    run("yprogs{Enter}x");
    EXPECT_FALSE(dir.exists("ts10/TsSetup.CFG"));
    EXPECT_EQ(workText(1, 12, 41), "  Enter File Name of Sequence Data: PROGS");

    dir.write("ts10/TsSetup.CFG", old);
    dir.write("ts10/SONG.EFT", ts10File(41, 900));
    run("ysong{Enter}");
    // The new file differs from the old one only at byte 50, 41 instead of 17.
    EXPECT_EQ(dir.read("ts10/TsSetup.CFG"), ts10File(41, 850));
}

}  // namespace
