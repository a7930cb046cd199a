#include "support/external_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/midicsv.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"

namespace {

// What the message of a failed command must hold.
struct FailedCommand {
    const char* commandLine;
    std::vector<const char*> told;
};

TEST(ExternalToolTest, ACommandThatFailsThrowsWithTheCommandAndItsOutput) {
    EXPECT_EQ(runTool("printf 'one\\ntwo'"), "one\ntwo");
    const FailedCommand cases[] = {
        {"echo half done; echo 'cannot read T.MID' >&2; exit 3",
         {"`echo half done;", "exited with status 3", "cannot read T.MID", "half done"}},
        {"ts10-no-such-program T.MID", {"ts10-no-such-program T.MID", "exited with status 127", "not found"}},
        {"kill -TERM $$", {"kill -TERM", "was ended by a signal"}},
    };
    for (const FailedCommand& c : cases) {
        SCOPED_TRACE(c.commandLine);
        try {
            runTool(c.commandLine);
            ADD_FAILURE() << "no ToolFailed";
        } catch (const ToolFailed& failed) {
            const std::string message = failed.what();
            for (const char* text : c.told) EXPECT_NE(message.find(text), std::string::npos) << text << " in " << message;
        }
    }
}

// Without midicsv on the PATH, reading a file back is a failure that names midicsv, where the
// caller would otherwise go on with an empty reading.
TEST(ExternalToolTest, AMissingMidicsvFailsTheReadingAndCrashesNothing) {
    TempDir dir;
    SmfBuilder().format(1).track().noteOn(0, 0, 60, 64).endOfTrack(96).save(dir.path("T.MID"));
    const std::string path = std::getenv("PATH");
    setenv("PATH", dir.path().c_str(), 1);
    EXPECT_THROW(midicsvOf(dir.path("T.MID")), ToolFailed);
    EXPECT_THROW((void)wellFormedMidiFile(dir.path("T.MID")), ToolFailed);
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(wellFormedMidiFile(dir.path("T.MID")));
}

// A file short of a track, as a faulty writer or a misreading makes it: the track's end is
// empty, where the last line of a track that is not there would be read past the end.
TEST(ExternalToolTest, AReadingShortOfATrackHasAnEmptyEnd) {
    const std::string csv = "0, 0, Header, 1, 1, 96\n1, 0, Start_track\n1, 96, End_track\n0, 0, End_of_file\n";
    EXPECT_EQ(midicsvTrackEnd(csv, 1), "1, 96, End_track");
    EXPECT_EQ(midicsvTrackEnd(csv, 2), "");
}

}  // namespace
