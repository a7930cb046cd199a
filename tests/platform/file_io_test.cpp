// Opening a file for reading opens a regular file, and nothing else: a FIFO, a device or a
// directory at the name is refused before anything is opened, so the open never waits.

#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(FileIoTest, OnlyARegularFileIsOpenedForReading) {
    TempDir dir;
    dir.write("FILE.MID", std::string("MThd"));
    std::filesystem::create_symlink(dir.path("FILE.MID"), dir.path("LINK.MID"));
    ASSERT_EQ(::mkfifo(dir.path("PIPE.MID").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir.path("PIPE.MID"), dir.path("TOPIPE.MID"));
    std::filesystem::create_directory(dir.path("FOLDER.MID"));
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {dir.path("FILE.MID"), 0},
        {dir.path("LINK.MID"), 0},  // a symlink is followed to its file
        {dir.path("PIPE.MID"), kNotARegularFile},
        {dir.path("TOPIPE.MID"), kNotARegularFile},
        {"/dev/zero", kNotARegularFile},  // it would never end
        {dir.path("FOLDER.MID"), EISDIR},
        {dir.path("NONE.MID"), ENOENT},
    };
    ::alarm(10);  // an open of the FIFO that waits for a writer ends the test
    for (const auto& c : cases) {
        PlatformFile file;
        EXPECT_EQ(tryOpenFileForReading(file, c.path), c.error) << c.path;
        EXPECT_EQ(isOpen(file), c.error == 0) << c.path;
        if (c.error != 0) continue;
        uint8_t bytes[8] = {};
        size_t got = 0;
        EXPECT_EQ(tryReadBlock(file, bytes, sizeof bytes, got), 0);
        EXPECT_EQ(std::string(bytes, bytes + got), "MThd");
        tryCloseFile(file);
    }
    ::alarm(0);
    EXPECT_EQ(errorText(kNotARegularFile), "not a regular file");
}

}  // namespace
