// What stands at an output name, and what the finished file may do to it: replace only a
// regular file or a symlink, take a name that was free only while it is still free (also
// when a second writer puts a file there in the meantime), give the new file a plain mode,
// and fail cleanly at the file-size limit.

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
#include "support/fatal_trap.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class OutputTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        trapFatalFileErrors();
        resetPlatform();
        oldMask = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask);
        resetPlatform();
        clearInjectedFaults();
    }

    // Writes `bytes` through a replacement of `name`; true when the file was placed.
    bool writeThrough(const std::string& name, const std::string& bytes, bool mayReplace) {
        ReplacementFile replacement;
        beginReplacement(replacement, dir.path(name));
        replacement.mayReplace = mayReplace;
        writeBlock(replacement.file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        commitReplacement(replacement);
        EXPECT_TRUE(replacement.temporary.empty());
        return !replacement.nameTaken;
    }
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
        EXPECT_EQ(outputTargetAt(dir.path(c.name)), c.target) << c.name;
        EXPECT_EQ(replaceableTarget(c.target), c.replaceable) << c.name;
    }
    // Found by its DOS name in any case, as the program's own files are.
    EXPECT_EQ(outputTargetOf(dir.path("file.mid")), OutputTarget::RegularFile);
    EXPECT_EQ(targetDescription(dir.path("PIPE.MID")), "is a FIFO");
    EXPECT_EQ(targetDescription("/dev/null"), "is a device");
}

TEST_F(OutputTargetTest, AFifoOrDeviceIsNeverReplacedASymlinkItselfIs) {
    ASSERT_EQ(::mkfifo(dir.path("PIPE.MID").c_str(), 0644), 0);
    EXPECT_FALSE(writeThrough("PIPE.MID", "new", true));
    EXPECT_TRUE(S_ISFIFO(modeOf("PIPE.MID")));

    dir.write("TARGET.MID", "old");
    fs::create_symlink(dir.path("TARGET.MID"), dir.path("LINK.MID"));
    EXPECT_TRUE(writeThrough("LINK.MID", "new", true));
    EXPECT_TRUE(S_ISREG(modeOf("LINK.MID")));
    EXPECT_EQ(dir.read("LINK.MID"), "new");
    EXPECT_EQ(dir.read("TARGET.MID"), "old");

    fs::create_symlink("/dev/full", dir.path("FULL.MID"));
    EXPECT_TRUE(writeThrough("FULL.MID", "new", true));
    EXPECT_EQ(dir.read("FULL.MID"), "new");
    expectNoTemporary();
}

TEST_F(OutputTargetTest, ModeOfTheNewFile) {
    // A new file, and one in place of a link to a device: 0666 less the umask.
    EXPECT_TRUE(writeThrough("NEW.MID", "a", false));
    EXPECT_EQ(modeOf("NEW.MID") & 07777, 0644u);
    fs::create_symlink("/dev/full", dir.path("FULL.MID"));
    ::umask(077);
    EXPECT_TRUE(writeThrough("FULL.MID", "a", true));
    EXPECT_EQ(modeOf("FULL.MID") & 07777, 0600u);
    // A replaced regular file keeps its permission bits, but not setuid, setgid or sticky.
    dir.write("OLD.MID", "old");
    ASSERT_EQ(::chmod(dir.path("OLD.MID").c_str(), 07751), 0);
    EXPECT_TRUE(writeThrough("OLD.MID", "a", true));
    EXPECT_EQ(modeOf("OLD.MID") & 07777, 0751u);
}

// The file a second writer puts at the name while the conversion runs.
void secondWriterTakesTheName(const std::string& destination) {
    const std::string text = "theirs";
    FILE* f = std::fopen(destination.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

TEST_F(OutputTargetTest, AFreeNameIsTakenOnlyWhileStillFree) {
    for (const bool withLink : {false, true}) {
        SCOPED_TRACE(withLink ? "hard link" : "rename without replacing");
        fs::remove(dir.path("SONG.MID"));
        simulateNoRenameWithoutReplace(withLink);
        setBeforePlacingHook(nullptr);
        EXPECT_TRUE(writeThrough("SONG.MID", "mine", false));
        EXPECT_EQ(dir.read("SONG.MID"), "mine");
        expectNoTemporary();

        fs::remove(dir.path("SONG.MID"));
        setBeforePlacingHook(secondWriterTakesTheName);
        EXPECT_FALSE(writeThrough("SONG.MID", "mine", false));
        EXPECT_EQ(dir.read("SONG.MID"), "theirs");
        expectNoTemporary();
        EXPECT_EQ(dir.list(), std::vector<std::string>{"SONG.MID"});
    }
}

TEST_F(OutputTargetTest, ReplacingMayStillReplaceWhatAppeared) {
    setBeforePlacingHook(secondWriterTakesTheName);
    EXPECT_TRUE(writeThrough("SONG.MID", "mine", true));
    EXPECT_EQ(dir.read("SONG.MID"), "mine");
}

// Run in a child, since the limit and the signal's disposition stay with the process.
TEST_F(OutputTargetTest, AFileSizeLimitFailsTheWriteAndLeavesNoTemporary) {
    dir.write("BIG.MID", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        int code = 11;
        try {
            ReplacementFile replacement;
            beginReplacement(replacement, dir.path("BIG.MID"));
            const std::string bytes(10000, 'x');
            writeBlock(replacement.file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            commitReplacement(replacement);
        } catch (const FatalFileErrorThrown& e) {
            code = e.errorNumber == EFBIG ? 0 : 12;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("BIG.MID"), "old");
    expectNoTemporary();
}

}  // namespace
