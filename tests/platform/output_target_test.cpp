// What stands at an output name, and what the finished file may do to it: replace only the
// regular file or symlink its caller saw there, take a name that was free only while it is
// still free (also when a second writer puts a file there in the meantime), give the new
// file a plain mode, and fail cleanly at the file-size limit.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/output_target.h"
#include "platform/platform_reset.h"
#include "platform/termination.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class OutputTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPlatform();
        oldMask = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask);
        resetPlatform();
        clearInjectedFaults();
    }

    // Writes `bytes` through a replacement of `name` that may replace `replacing`; true when
    // the file was placed.
    bool writeThrough(const std::string& name, const std::string& bytes, const SeenTarget& replacing = {}) {
        ReplacementFile replacement;
        EXPECT_EQ(tryBeginReplacement(replacement, dir.path(name), replacing), 0);
        EXPECT_EQ(tryWriteBlock(replacement.file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        FileOperation step = FileOperation::Write;
        EXPECT_EQ(tryCommitReplacement(replacement, step), 0);
        EXPECT_TRUE(replacement.temporary.empty());
        return !replacement.nameTaken;
    }
    // The caller's look at a name: what a "Y" or --force agrees to replace.
    SeenTarget seen(const std::string& name) { return seenTargetAt(dir.path(name)); }
    // No hidden temporary file is left in the folder.
    void expectNoTemporary() {
        for (const std::string& name : dir.list()) EXPECT_NE(name.front(), '.') << name;
    }
    mode_t modeOf(const std::string& name) {
        struct stat info {};
        EXPECT_EQ(::lstat(dir.path(name).c_str(), &info), 0);
        return info.st_mode;
    }

    TempDir dir;
    mode_t oldMask = 0;
};

TEST_F(OutputTargetTest, EveryKindOfNameCountsAsTaken) {
    dir.write("FILE.MID", "x");
    fs::create_symlink(dir.path("NOWHERE"), dir.path("DANGLING.MID"));
    fs::create_symlink("/dev/null", dir.path("DEVICE.MID"));
    ASSERT_EQ(::mkfifo(dir.path("PIPE.MID").c_str(), 0644), 0);
    fs::create_directory(dir.path("FOLDER.MID"));
    const struct {
        const char* name;
        OutputTarget target;
        bool replaceable;
    } cases[] = {
        {"NEW.MID", OutputTarget::Free, false},
        {"FILE.MID", OutputTarget::RegularFile, true},
        {"DANGLING.MID", OutputTarget::Symlink, true},
        {"DEVICE.MID", OutputTarget::Symlink, true},
        {"PIPE.MID", OutputTarget::Special, false},
        {"FOLDER.MID", OutputTarget::Directory, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(seen(c.name).kind, c.target) << c.name;
        EXPECT_EQ(replaceableTarget(c.target), c.replaceable) << c.name;
    }
    // An output's DOS name is taken by a name of any kind that differs only in case, as the
    // file lists see names.
    ASSERT_EQ(::mkfifo(dir.path("blues.eft").c_str(), 0644), 0);
    fs::create_symlink(dir.path("NOWHERE"), dir.path("gone.eft"));
    EXPECT_EQ(seenOutputName(dir.path("file.mid")).kind, OutputTarget::RegularFile);
    EXPECT_EQ(seenOutputName(dir.path("BLUES.EFT")).kind, OutputTarget::Special);
    EXPECT_EQ(seenOutputName(dir.path("BLUES.EFT")).path, dir.path("blues.eft"));
    EXPECT_EQ(seenOutputName(dir.path("GONE.EFT")).kind, OutputTarget::Symlink);
    EXPECT_EQ(seenOutputName(dir.path("FRESH.EFT")).kind, OutputTarget::Free);
    // A Linux name looked at exactly is free beside the FIFO.
    EXPECT_EQ(seen("BLUES.EFT").kind, OutputTarget::Free);
    EXPECT_EQ(targetDescription(dir.path("PIPE.MID")), "is a FIFO");
    EXPECT_EQ(targetDescription("/dev/null"), "is a device");
}

TEST_F(OutputTargetTest, AFifoOrDirectoryIsNeverReplacedASymlinkItselfIs) {
    // Not even when a caller took what it saw there for a file to replace.
    ASSERT_EQ(::mkfifo(dir.path("PIPE.MID").c_str(), 0644), 0);
    fs::create_directory(dir.path("FOLDER.MID"));
    for (const bool withoutFlags : {false, true}) {
        simulateRenameWithoutFlags(withoutFlags);
        EXPECT_FALSE(writeThrough("PIPE.MID", "new", seen("PIPE.MID")));
        EXPECT_TRUE(S_ISFIFO(modeOf("PIPE.MID")));
        EXPECT_FALSE(writeThrough("FOLDER.MID", "new", seen("FOLDER.MID")));
        EXPECT_TRUE(S_ISDIR(modeOf("FOLDER.MID")));
    }
    simulateRenameWithoutFlags(false);

    dir.write("TARGET.MID", "old");
    fs::create_symlink(dir.path("TARGET.MID"), dir.path("LINK.MID"));
    EXPECT_TRUE(writeThrough("LINK.MID", "new", seen("LINK.MID")));
    EXPECT_TRUE(S_ISREG(modeOf("LINK.MID")));
    EXPECT_EQ(dir.read("LINK.MID"), "new");
    EXPECT_EQ(dir.read("TARGET.MID"), "old");

    fs::create_symlink("/dev/full", dir.path("FULL.MID"));
    EXPECT_TRUE(writeThrough("FULL.MID", "new", seen("FULL.MID")));
    EXPECT_EQ(dir.read("FULL.MID"), "new");
    expectNoTemporary();
}

TEST_F(OutputTargetTest, ModeOfTheNewFile) {
    // A new file, and one in place of a link to a device: 0666 less the umask.
    EXPECT_TRUE(writeThrough("NEW.MID", "a"));
    EXPECT_EQ(modeOf("NEW.MID") & 07777, 0644u);
    fs::create_symlink("/dev/full", dir.path("FULL.MID"));
    ::umask(077);
    EXPECT_TRUE(writeThrough("FULL.MID", "a", seen("FULL.MID")));
    EXPECT_EQ(modeOf("FULL.MID") & 07777, 0600u);
    // A replaced regular file keeps its permission bits, but not setuid, setgid or sticky.
    dir.write("OLD.MID", "old");
    ASSERT_EQ(::chmod(dir.path("OLD.MID").c_str(), 07751), 0);
    EXPECT_TRUE(writeThrough("OLD.MID", "a", seen("OLD.MID")));
    EXPECT_EQ(modeOf("OLD.MID") & 07777, 0751u);
}

// What a second writer does at the name while the conversion runs.
void secondWriterTakesTheName(const std::string& destination) {
    const std::string text = "theirs";
    const std::string fresh = destination + ".theirs";
    FILE* f = std::fopen(fresh.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    ASSERT_EQ(std::rename(fresh.c_str(), destination.c_str()), 0);  // a file of its own
}
void secondWriterPutsAFifo(const std::string& destination) {
    ::unlink(destination.c_str());
    ASSERT_EQ(::mkfifo(destination.c_str(), 0644), 0);
}
void secondWriterRemovesTheName(const std::string& destination) { ::unlink(destination.c_str()); }

TEST_F(OutputTargetTest, AFreeNameIsTakenOnlyWhileStillFree) {
    for (const bool withoutFlags : {false, true}) {
        SCOPED_TRACE(withoutFlags ? "hard link" : "rename without replacing");
        fs::remove(dir.path("SONG.MID"));
        simulateRenameWithoutFlags(withoutFlags);
        setBeforePlacingHook(nullptr);
        EXPECT_TRUE(writeThrough("SONG.MID", "mine"));
        EXPECT_EQ(dir.read("SONG.MID"), "mine");
        expectNoTemporary();

        fs::remove(dir.path("SONG.MID"));
        setBeforePlacingHook(secondWriterTakesTheName);
        EXPECT_FALSE(writeThrough("SONG.MID", "mine"));
        EXPECT_EQ(dir.read("SONG.MID"), "theirs");
        expectNoTemporary();
        EXPECT_EQ(dir.list(), std::vector<std::string>{"SONG.MID"});
    }
}

TEST_F(OutputTargetTest, OnlyTheFileSeenIsReplaced) {
    const struct {
        PlacingHook meanwhile;
        bool placed;
        const char* what;  // what stands at the name afterwards: "mine", "theirs", "FIFO"
    } cases[] = {
        {nullptr, true, "mine"},
        {secondWriterTakesTheName, false, "theirs"},
        {secondWriterPutsAFifo, false, "FIFO"},
        {secondWriterRemovesTheName, true, "mine"},
    };
    for (const bool withoutFlags : {false, true}) {
        simulateRenameWithoutFlags(withoutFlags);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withoutFlags ? ", look and rename" : ", exchange"));
            fs::remove(dir.path("SONG.MID"));
            dir.write("SONG.MID", "old");
            const SeenTarget agreed = seen("SONG.MID");
            setBeforePlacingHook(c.meanwhile);
            EXPECT_EQ(writeThrough("SONG.MID", "mine", agreed), c.placed);
            if (std::string(c.what) == "FIFO") EXPECT_TRUE(S_ISFIFO(modeOf("SONG.MID")));
            else EXPECT_EQ(dir.read("SONG.MID"), c.what);
            EXPECT_EQ(dir.list(), std::vector<std::string>{"SONG.MID"});  // no temporary, nothing swapped out
        }
    }
}

// Run in a child, since the limit and the signal's disposition stay with the process.
TEST_F(OutputTargetTest, AFileSizeLimitFailsTheWriteAndLeavesNoTemporary) {
    dir.write("BIG.MID", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        ignoreFileSizeSignal();
        ReplacementFile replacement;
        if (tryBeginReplacement(replacement, dir.path("BIG.MID")) != 0) ::_exit(11);
        const std::string bytes(10000, 'x');
        const int error = tryWriteBlock(replacement.file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        abandonReplacement(replacement);
        ::_exit(error == EFBIG ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("BIG.MID"), "old");
    expectNoTemporary();
}

}  // namespace
