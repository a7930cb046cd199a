/*
 * Checks the MIDI file builder byte by byte where the exact encoding matters, and through midicsv
 * for a well-formed file, whose listing shows how another program understands the same events.
 */
#include "support/smf_builder.h"

#include <gtest/gtest.h>

#include "support/external_tool.h"
#include "support/temp_dir.h"

namespace {

TEST(SmfBuilderTest, VariableLengthNumbers) {
    using B = SmfBuilder::Bytes;
    EXPECT_EQ(SmfBuilder::varLen(0), B{0x00});
    EXPECT_EQ(SmfBuilder::varLen(127), (B{0x7F}));
    // Seven bits go into each byte, and bit 7 marks that more follow: 128 is 1 * 128 + 0, hence
    // 0x81 0x00. The outer parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(SmfBuilder::varLen(128), (B{0x81, 0x00}));
    EXPECT_EQ(SmfBuilder::varLen(2097152), (B{0x81, 0x80, 0x80, 0x00}));
    // The largest value four bytes can hold, 28 bits all set.
    EXPECT_EQ(SmfBuilder::varLen(0x0FFFFFFF), (B{0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST(SmfBuilderTest, RunningStatusLeavesOutRepeatsAndMetaCancelsIt) {
    const SmfBuilder::Bytes data = SmfBuilder()
                                       .track()
                                       .runningStatus(true)
                                       .noteOn(0, 0, 60, 64)
                                       .noteOn(10, 0, 62, 64)
                                       .text(0, 0x01, "x")
                                       .noteOn(0, 0, 64, 64)
                                       .endOfTrack()
                                       .bytes();
    // Skips the 14-byte header chunk and the 8 bytes of track id and length.
    const SmfBuilder::Bytes events(data.begin() + 22, data.end());
    // The second note follows its delta time 10 without 0x90; after the text event the status is
    // written again.
    EXPECT_EQ(events, (SmfBuilder::Bytes{0x00, 0x90, 60, 64, 10, 62, 64, 0x00, 0xFF, 0x01, 0x01, 'x',
                                         0x00, 0x90, 64, 64, 0x00, 0xFF, 0x2F, 0x00}));
}

// midicsv, an independent reader, reads the builder's files as they were meant.
TEST(SmfBuilderTest, MidicsvReadsTheFileAsBuilt) {
    TempDir dir;
    SmfBuilder()
        .format(1)
        .division(480)
        .track()
        .trackName(0, "Tempo")
        .tempo(0, 500000)
        .timeSignature(0, 3, 2)
        .endOfTrack(1440)
        .track()
        .runningStatus(true)
        .program(0, 9, 5)
        .noteOn(0, 9, 36, 100)
        .noteOn(240, 9, 36, 0)
        .sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .controller(0, 9, 7, 90)
        .pitchWheel(10, 9, 0x00, 0x40)
        .endOfTrack(5)
        .save(dir.path("B.MID"));
    // midicsv gives absolute times, so the deltas 240, 10 and 5 end at 255. The wheel bytes 0x00
    // and 0x40 make 64 * 128 = 8192, the centre position.
    EXPECT_EQ(runTool("midicsv " + shellQuoted(dir.path("B.MID"))),
              "0, 0, Header, 1, 2, 480\n"
              "1, 0, Start_track\n"
              "1, 0, Title_t, \"Tempo\"\n"
              "1, 0, Tempo, 500000\n"
              "1, 0, Time_signature, 3, 2, 24, 8\n"
              "1, 1440, End_track\n"
              "2, 0, Start_track\n"
              "2, 0, Program_c, 9, 5\n"
              "2, 0, Note_on_c, 9, 36, 100\n"
              "2, 240, Note_on_c, 9, 36, 0\n"
              "2, 240, System_exclusive, 5, 126, 127, 9, 1, 247\n"
              "2, 240, Control_c, 9, 7, 90\n"
              "2, 250, Pitch_bend_c, 9, 8192\n"
              "2, 255, End_track\n"
              "0, 0, End_of_file\n");
}

TEST(SmfBuilderTest, WrongLengthsGapsAndTruncation) {
    // The longer header ends at byte 14, so the track's id starts at 15, its length at 19 and its
    // four data bytes at 23. The gap fills 27 and 28, and the cut leaves one letter of the next
    // id.
    const SmfBuilder::Bytes data = SmfBuilder()
                                       .headerLength(7)
                                       .track()
                                       .endOfTrack()
                                       .trackLength(2)
                                       .gapAfterTrack({0xAA, 0xBB})
                                       .track()
                                       .truncate(30)
                                       .bytes();
    // Stops the test here on a shorter result, since byte 29 is read below.
    ASSERT_EQ(data.size(), 30u);
    EXPECT_EQ(data[7], 7);    // header length field
    EXPECT_EQ(data[14], 0);   // the seventh header byte
    EXPECT_EQ(data[22], 2);   // declared track length
    EXPECT_EQ(data[27], 0xAA);
    EXPECT_EQ(data[29], 'M');  // the displaced second "MTrk"
}

}  // namespace
