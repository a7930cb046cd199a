#include "smf/parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/settings.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "smf/smf_reset.h"
#include "support/console/headless.h"
#include "support/smf/smf_fixture.h"

namespace {

// One part in a line: track, channel (from 1), whole track or one channel of it, program,
// bank, notes, others, stray notes, name.
std::string partSummary(int p) {
    const SmfPart& s = smfParts.parts[static_cast<size_t>(p)];
    return "T" + std::to_string(s.track) + " ch" + std::to_string(s.channel + 1) + (s.wholeTrack ? " whole" : " split") +
           " P" + std::to_string(s.firstProgram) + " B" + std::to_string(s.bank) + " n" + std::to_string(s.noteCount) +
           " o" + std::to_string(s.otherCount) + (s.takesStrayNotes ? " stray" : "") + " [" + s.name + "]";
}

std::vector<std::string> allParts() {
    std::vector<std::string> parts;
    for (int p = 1; p <= smfParts.count; ++p) parts.push_back(partSummary(p));
    return parts;
}

class SmfPartsTest : public SmfScanFixture {};

// A format 0 song: drums on channel 10 first, then piano, bass with a bank, and a channel of
// controllers only; each channel's program and bank are its own.
SmfBuilder formatZeroSong() {
    SmfBuilder file;
    file.format(0).track().trackName(0, "Song")
        .noteOn(0, 9, 36, 100).controller(0, 1, 0, 5).program(0, 0, 4).program(0, 1, 33)
        .noteOn(0, 0, 60, 80).noteOn(0, 1, 40, 90).controller(0, 0, 32, 9)  // after channel 1's program
        .controller(10, 3, 7, 90).noteOff(86, 9, 36).noteOff(0, 0, 60).noteOn(0, 9, 38, 100)
        .noteOff(96, 1, 40).noteOff(0, 9, 38).program(0, 0, 5).endOfTrack(10);
    return file;
}

TEST_F(SmfPartsTest, EachChannelOfATrackIsAPartInTheOrderItFirstAppears) {
    scan(formatZeroSong());
    EXPECT_EQ(allParts(), (std::vector<std::string>{
                              "T1 ch10 split P255 B255 n2 o0 ['Song' ch 10]",
                              "T1 ch2 split P33 B5 n1 o1 ['Song' ch 2]",
                              "T1 ch1 split P4 B255 n1 o2 stray ['Song' ch 1]",
                              "T1 ch4 split P255 B255 n0 o1 ['Song' ch 4]",
                          }));
    EXPECT_EQ(smfParts.leftOut, 0);
}

TEST_F(SmfPartsTest, WithoutTheSplitATrackIsOnePartAsTheScanSawIt) {
    settings.splitChannels = false;
    scan(formatZeroSong());
    EXPECT_EQ(allParts(), (std::vector<std::string>{"T1 ch10 whole P4 B5 n4 o4 stray ['Song' ]"}));
}

TEST_F(SmfPartsTest, TracksOfOneChannelOrNoneStayWholeTracks) {
    SmfBuilder file;
    file.format(1).track().trackName(0, "Tempo").tempo(0, 500000).endOfTrack(0)
        .track().trackName(0, "Bass").program(0, 2, 33).noteOn(0, 2, 40, 90).noteOff(96, 2, 40).endOfTrack(0)
        .track().trackName(0, "Duo").noteOn(0, 4, 60, 90).noteOn(0, 5, 64, 90).noteOff(96, 4, 60)
        .noteOff(0, 5, 64).endOfTrack(0);
    scan(file);
    EXPECT_EQ(allParts(), (std::vector<std::string>{
                              "T1 ch1 whole P255 B255 n0 o0 stray ['Tempo' ]",
                              "T2 ch3 whole P33 B255 n1 o1 stray ['Bass' ]",
                              "T3 ch5 split P255 B255 n1 o0 stray ['Duo' ch 5]",
                              "T3 ch6 split P255 B255 n1 o0 ['Duo' ch 6]",
                          }));
}

TEST_F(SmfPartsTest, PartsBeyondSixtyFourAreCountedAndSaid) {
    // Five tracks of sixteen channels each: 80 parts.
    SmfBuilder file;
    file.format(1);
    for (int t = 0; t < 5; ++t) {
        file.track();
        for (uint8_t c = 0; c < 16; ++c) file.noteOn(0, c, 60, 90).noteOff(1, c, 60);
        file.endOfTrack(0);
    }
    scan(file);
    EXPECT_EQ(smfParts.count, kMaxParts);
    EXPECT_EQ(smfParts.leftOut, 16);
    EXPECT_EQ(partSummary(kMaxParts), "T4 ch16 split P255 B255 n1 o0 [ch 16]");
    bool said = false;
    for (int row = 1; row <= 25; ++row)
        said = said || screenRow(row).find(" 16 Parts are left out: a conversion takes the first 64") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(SmfPartsTest, TempoChangesAfterTheStartAreCounted) {
    SmfBuilder file;
    file.format(1).track().tempo(0, 500000).tempo(96, 500000).tempo(96, 400000).tempo(96, 400000).endOfTrack(0)
        .track().tempo(0, 600000).noteOn(0, 0, 60, 90).noteOff(96, 0, 60).tempo(0, 300000).endOfTrack(0);
    scan(file);
    // The repeated 500000 and 400000 change nothing; a tempo at the start of a track is no change
    // after the start; 400000 and 300000 are.
    EXPECT_EQ(smfScan.tempoChanges, 2u);
}

TEST_F(SmfPartsTest, ATempoBeforeTheFirstClockIsTheTempoTheSequenceStartsWith) {
    // At 480 ticks a quarter tick 2 is still clock 0 (a tempo there is the start tempo, as
    // some programs write it at tick 1), and tick 3 is clock 1.
    SmfBuilder file;
    file.format(1).division(480).track().tempo(2, 600000).tempo(1, 500000).endOfTrack(0);
    scan(file);
    EXPECT_EQ(smfScan.tempoChanges, 1u);
}

TEST_F(SmfPartsTest, ASplitPartsNameKeepsItsChannelWhenCut) {
    EXPECT_EQ(splitPartName("'Piano' ", 9), "'Piano' ch 10");
    EXPECT_EQ(splitPartName("", 0), "ch 1");
    const std::string name = splitPartName(std::string(60, 'x'), 15);
    EXPECT_EQ(name.size(), kMaxTrackName);
    EXPECT_EQ(name.substr(54), " ch 16");
}

}  // namespace
