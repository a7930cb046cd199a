#include "cli/tracks_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/smf_builder.h"
#include "support/temp_dir.h"
#include "support/ts10conv_run.h"
#include "support/convert/ts10_output.h"

namespace {

// A format 1 file: the tempo track with a tempo change, "Piano" on channels 1 and 10, and
// "Bass" on channel 2.
SmfBuilder bandFile() {
    SmfBuilder smf;
    smf.format(1).track().trackName(0, "Band").tempo(0, 500000).tempo(192, 400000).endOfTrack(192)
        .track().trackName(0, "Piano").program(0, 0, 4).noteOn(0, 0, 60, 90).noteOn(0, 9, 36, 90)
        .noteOff(96, 0, 60).noteOff(0, 9, 36).controller(0, 0, 7, 100).endOfTrack(288)
        .track().trackName(0, "Bass").program(0, 1, 33).noteOn(0, 1, 40, 90).noteOff(96, 1, 40).endOfTrack(288);
    return smf;
}

TEST(CliTracksTest, PrintsThePartsOnePerLine) {
    TempDir dir;
    bandFile().save(dir.path("BAND.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"tracks", "BAND.MID"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "part\ttrack\tchannel\tprogram\tnotes\tother\tdrum\tname\n"
              "2\t2\t1\t4\t1\t2\t-\tPiano\n"
              "3\t2\t10\t-\t1\t0\tD\tPiano\n"
              "4\t3\t2\t33\t1\t1\t-\tBass\n");
    const ProcessRun whole = runTs10conv(dir.path(), {"tracks", "BAND.MID", "--no-split-channels"});
    EXPECT_EQ(whole.out,
              "part\ttrack\tchannel\tprogram\tnotes\tother\tdrum\tname\n"
              "2\t2\t1\t4\t2\t2\t-\tPiano\n"
              "3\t3\t2\t33\t1\t1\t-\tBass\n");
    const ProcessRun drums = runTs10conv(dir.path(), {"tracks", "BAND.MID", "--drum-track", "3"});
    EXPECT_NE(drums.out.find("4\t3\t2\t33\t1\t1\tD\t"), std::string::npos) << drums.out;
    EXPECT_NE(drums.out.find("3\t2\t10\t-\t1\t0\t-\t"), std::string::npos) << drums.out;
}

// A part without a Program Change of its own plays with its channel's program, and is listed
// with it; without the split each track shows its own first program.
TEST(CliTracksTest, APartWithoutAProgramShowsItsChannelsProgram) {
    TempDir dir;
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(96)
        .track().trackName(0, "Tune").program(0, 0, 73).noteOn(0, 0, 72, 90).noteOff(96, 0, 72).endOfTrack(96)
        .track().trackName(0, "Chords").noteOn(0, 0, 60, 70).noteOff(96, 0, 60).endOfTrack(96);
    smf.save(dir.path("TUNE.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"tracks", "TUNE.MID"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("3\t3\t1\t73\t1\t0\t-\tChords\n"), std::string::npos) << run.out;
    const ProcessRun whole = runTs10conv(dir.path(), {"tracks", "TUNE.MID", "--no-split-channels"});
    EXPECT_NE(whole.out.find("3\t3\t1\t-\t1\t0\t-\tChords\n"), std::string::npos) << whole.out;
}

// A track's name is its first name event as the file has it: a tab, a line break and a
// backslash in it are escaped, other control characters are "?", a name in the PC character
// set comes out in UTF-8; the line stays one line of eight fields.
TEST(CliTracksTest, NamesStayInTheirField) {
    TempDir dir;
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(96)
        .track().trackName(0, "Lead\tline\nTwo \\ 'x'\r\x1B[2J").text(0, 0x04, "Flute")
        .noteOn(0, 0, 72, 90).noteOff(96, 0, 72).endOfTrack(96)
        .track().text(0, 0x04, "Caf\x82").trackName(0, "Later").noteOn(0, 1, 60, 70).noteOff(96, 1, 60).endOfTrack(96)
        .track().noteOn(0, 2, 50, 70).noteOff(96, 2, 50).endOfTrack(96);
    smf.save(dir.path("NAMES.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"tracks", "NAMES.MID"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "part\ttrack\tchannel\tprogram\tnotes\tother\tdrum\tname\n"
              "2\t2\t1\t-\t1\t0\t-\tLead\\tline\\nTwo \\\\ 'x'??[2J\n"
              "3\t3\t2\t-\t1\t0\t-\tCaf\xC3\xA9\n"
              "4\t4\t3\t-\t1\t0\t-\t\n");
}

// With several files each table follows a line naming its file, escaped as the names are, so
// that a file named with a line break or a control character is still one line.
TEST(CliTracksTest, TheLineNamingEachFileStaysOneLine) {
    TempDir dir;
    for (const char* name : {"new\nline.mid", "tab\there.mid", "esc\x1B[2J.mid"}) bandFile().save(dir.path(name));
    const ProcessRun run = runTs10conv(dir.path(), {"tracks", "new\nline.mid", "tab\there.mid", "esc\x1B[2J.mid"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The line before each heading names the file.
    std::vector<std::string> lines{""};
    for (char c : run.out) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    std::string fileLines;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i + 1].rfind("part\ttrack\t", 0) == 0) fileLines += lines[i] + "|";
    EXPECT_EQ(fileLines, "new\\nline.mid|tab\\there.mid|esc?[2J.mid|");
}

TEST(CliTracksTest, ToTs10TakesPartNumbersAndSaysWhatItDrops) {
    TempDir dir;
    bandFile().save(dir.path("BAND.MID"));
    // Part 3 alone: the drums of the piano track.
    const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "BAND.MID", "--tracks", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "ts10conv: BAND.MID: 1 Tempo change dropped: the sequence keeps Tempo 120\n");
    const std::string file = dir.read("BAND.EFT");
    EXPECT_EQ(static_cast<uint8_t>(file[512 + 28 + 16]), 0x80 + 9);
    EXPECT_EQ(ts10Track(file, 2), "");
    // Without the split, the numbers are MIDI tracks: track 3, the bass.
    const ProcessRun whole =
        runTs10conv(dir.path(), {"to-ts10", "BAND.MID", "--tracks", "3", "--no-split-channels", "--force"});
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(static_cast<uint8_t>(dir.read("BAND.EFT")[512 + 28 + 16]), 0x80 + 1);
    // A part the file does not have.
    const ProcessRun none = runTs10conv(dir.path(), {"to-ts10", "BAND.MID", "--tracks", "9", "--force"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("part 9 is not in the file"), std::string::npos) << none.err;
}

}  // namespace
