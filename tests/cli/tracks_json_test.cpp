// ts10conv tracks --json read back by jq, an independent JSON reader from Debian's packages.

#include <gtest/gtest.h>

#include <string>

#include "support/external_tool.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"
#include "support/ts10conv_run.h"

namespace {

TEST(CliTracksJsonTest, JqReadsThePartsAndTheirNamesBack) {
    TempDir dir;
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(96)
        .track().trackName(0, "Lead\t\"one\"\nTwo \\ \x1B[2J\xC2\x9B").program(0, 0, 5).noteOn(0, 0, 72, 90)
        .noteOff(96, 0, 72).noteOn(0, 9, 36, 90).noteOff(96, 9, 36).endOfTrack(96)
        .track().trackName(0, "Caf\x82").noteOn(0, 1, 60, 70).noteOff(96, 1, 60).endOfTrack(96);
    smf.save(dir.path("BAND.MID"));
    SmfBuilder other;
    other.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(96);
    other.save(dir.path("ONE.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"tracks", "--json", "BAND.MID", "ONE.MID"});
    ASSERT_EQ(run.status, 0) << run.err;
    dir.write("parts.json", run.out);
    const std::string json = shellQuoted(dir.path("parts.json"));
    // Every field of every part, as jq reads it.
    EXPECT_EQ(runTool("jq -c '.[] | [.file, .part, .track, .channel, .program, .notes, .other, .drum]' " + json),
              "[\"BAND.MID\",2,2,1,5,1,1,false]\n"  // its Program Change: 1 other
              "[\"BAND.MID\",3,2,10,null,1,0,true]\n"
              "[\"BAND.MID\",4,3,2,null,1,0,false]\n"
              "[\"ONE.MID\",1,1,1,null,1,0,false]\n");
    // The names as they are, control characters and all; the PC character set in UTF-8.
    EXPECT_EQ(runTool("jq -j '.[0].name' " + json), "Lead\t\"one\"\nTwo \\ \x1B[2J\xC2\x9B");
    EXPECT_EQ(runTool("jq -j '.[2].name' " + json), "Caf\xC3\xA9");
    EXPECT_EQ(runTool("jq -j '.[3].name' " + json), "");
    // No part, no file: an empty array.
    const ProcessRun none = runTs10conv(dir.path(), {"tracks", "--json", "NOPE.MID"});
    EXPECT_EQ(none.status, 1);
    dir.write("none.json", none.out);
    EXPECT_EQ(runTool("jq -c 'length' " + shellQuoted(dir.path("none.json"))), "0\n");
}

}  // namespace
