#include "smf/reader.h"

#include <gtest/gtest.h>

#include "core/byte_reader.h"
#include "smf/event_statistics.h"
#include "smf/midi_event_text.h"
#include "smf/time_division.h"
#include "support/smf/smf_fixture.h"

namespace {

using Bytes = SmfBuilder::Bytes;

class SmfReaderTest : public ::testing::Test {
protected:
    void SetUp() override { resetSmfModules(); }
    void TearDown() override { resetByteReader(); }

    // A file of one track holding just these bytes, opened with the reader on its first event.
    void openTrackBytes(const Bytes& events, uint16_t resolution = 96) {
        ASSERT_TRUE(openSmf(dir, SmfBuilder().format(0).division(resolution).track().raw(events)));
        ASSERT_EQ(enterTrack(1), static_cast<long long>(events.size()));
    }
    // The next event as the scan reads it; the text of a stray note is empty.
    std::string nextEvent() {
        readEventStart();
        if (smfRead.status < 0x80) {
            skipStrayData(smfRead.eventByte);
            return "";
        }
        return describeEvent();
    }
    TempDir dir;
};

TEST_F(SmfReaderTest, HeaderChecks) {
    struct Case {
        const char* what;
        Bytes header;
        bool accepted;
    };
    const Case cases[] = {
        {"format 1", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 3, 0x01, 0xE0}, true},
        {"length 7", {'M', 'T', 'h', 'd', 0, 0, 0, 7, 0, 1, 0, 3, 0x01, 0xE0}, false},
        {"length 0x106", {'M', 'T', 'h', 'd', 0, 0, 1, 6, 0, 1, 0, 3, 0x01, 0xE0}, false},
        {"other chunk", {'M', 'T', 'r', 'k', 0, 0, 0, 6, 0, 1, 0, 3, 0x01, 0xE0}, false},
        {"small letters", {'m', 't', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 3, 0x01, 0xE0}, false},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, kSmfHeaderSize> h{};
        std::copy(c.header.begin(), c.header.end(), h.begin());
        EXPECT_EQ(checkSmfHeader(h), c.accepted) << c.what;
    }
}

TEST_F(SmfReaderTest, HeaderValuesAreTakenWhole) {
    // A format above 255 stays what it is, so it is not mistaken for format 0; a track count
    // of 65535 is not taken as a negative number.
    std::array<uint8_t, kSmfHeaderSize> h{'M', 'T', 'h', 'd', 0, 0, 0, 6, 1, 0, 0xFF, 0xFF, 0x01, 0xE0};
    ASSERT_TRUE(checkSmfHeader(h));
    EXPECT_EQ(smfHeader.format, 256);
    EXPECT_EQ(smfHeader.trackCount, 65535);
    EXPECT_EQ(smfHeader.resolution, 480);
    EXPECT_DOUBLE_EQ(smfHeader.tickScale, 0.2);
    EXPECT_EQ(trackPositions.next, 14u);
}

TEST_F(SmfReaderTest, VariableLengthNumbers) {
    struct Case {
        Bytes bytes;
        uint32_t value;
        uint32_t bytesRead;
    };
    const Case cases[] = {
        {{0x00}, 0, 1},
        {{0x7F}, 127, 1},
        {{0x81, 0x00}, 128, 2},
        {{0x81, 0x80, 0x80, 0x00}, 2097152, 4},
        {{0xFF, 0xFF, 0xFF, 0x7F}, 268435455, 4},
        // The fifth byte ends the number whatever its top bit; the first is dropped.
        {{0x81, 0x81, 0x81, 0x81, 0x01}, 2113665, 5},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 268435455, 5},
    };
    for (const Case& c : cases) {
        Bytes events = c.bytes;
        events.push_back(0x55);
        openTrackBytes(events);
        const uint32_t start = byteReader.position;
        EXPECT_EQ(readVarLen(), c.value);
        EXPECT_EQ(byteReader.position - start, c.bytesRead);
        closeInputFile();
    }
}

TEST_F(SmfReaderTest, VariableLengthNumberCutByTheEndOfTheFile) {
    openTrackBytes({0x83});
    EXPECT_EQ(readVarLen(), 3u << 7);
    EXPECT_TRUE(byteReader.atEnd);
}

TEST_F(SmfReaderTest, ClocksAreRoundedFromTheAbsoluteTick) {
    struct Case {
        uint16_t resolution;
        int32_t tick;
        int32_t clock;
    };
    const Case cases[] = {
        {480, 480, 96}, {480, 3, 1}, {480, 2, 0}, {192, 1, 1}, {192, 3, 2}, {576, 3, 1},
        {96, 1000, 1000}, {24, 5, 20}, {1, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        smfHeader.resolution = c.resolution;
        startTimeDivision();
        EXPECT_EQ(clockOfTick(c.tick), c.clock) << c.resolution << " " << c.tick;
    }
    smfHeader.resolution = 0;
    startTimeDivision();
    EXPECT_EQ(clockOfTick(100), 0);
    EXPECT_EQ(addTicks(INT32_MAX - 1, 0x0FFFFFFF), INT32_MAX);
}

TEST_F(SmfReaderTest, RunningStatusSurvivesMetaAndSysex) {
    openTrackBytes({0x00, 0x90, 0x3C, 0x40,          // Note On C4
                    0x10, 0x3E, 0x40,                // running status: D4
                    0x00, 0xFF, 0x01, 0x02, 'h', 'i',  // a text between
                    0x00, 0x40, 0x40,                // still Note On: E4
                    0x00, 0xF0, 0x02, 0x7E, 0xF7,    // a system exclusive between
                    0x00, 0x41, 0x00,                // still Note On: F4, velocity 0
                    0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(nextEvent(), "Ch 1  Note On:  C4  Vel:  64");
    EXPECT_EQ(nextEvent(), "      Note:     D4  Vel:  64");
    EXPECT_EQ(smfRead.absoluteTick, 16);
    EXPECT_EQ(smfRead.status, 0x90);
    EXPECT_EQ(smfRead.noteNumber, 62);
    EXPECT_EQ(nextEvent(), "Text: hi");
    EXPECT_EQ(nextEvent(), "      Note:     E4  Vel:  64");
    EXPECT_EQ(nextEvent(), "System Exclusive Msg");
    EXPECT_EQ(smfRead.status, 0xF0);
    EXPECT_EQ(nextEvent(), "      Note:     F4  Vel:   0");
    EXPECT_EQ(nextEvent(), "End of Track Data");
}

TEST_F(SmfReaderTest, DataByteBeforeAnyStatusIsAStrayNote) {
    openTrackBytes({0x00, 0x3C, 0x40, 0x00, 0x90, 0x3C, 0x00});
    EXPECT_EQ(nextEvent(), "");
    EXPECT_EQ(smfRead.status, 0);
    EXPECT_EQ(smfRead.noteNumber, 0x3C);
    EXPECT_EQ(byteReader.position, 14u + 8 + 3);
    EXPECT_EQ(nextEvent(), "Ch 1  Note On:  C4  Vel:   0");
}

TEST_F(SmfReaderTest, EscapeAndQuarterFrameKeepTheEventsInStep) {
    // An 0xF7 escape packet carries a length like a system exclusive; a quarter frame 0xF1
    // carries one data byte. Both are read whole, so the note behind them is found.
    openTrackBytes({0x00, 0xF7, 0x03, 0x90, 0x3C, 0x40,  // escape: three bytes that look like a note
                    0x00, 0xF1, 0x25,                    // quarter frame
                    0x00, 0x90, 0x40, 0x50});
    EXPECT_EQ(nextEvent(), "");
    EXPECT_EQ(smfRead.runningStatus, 0);
    EXPECT_EQ(nextEvent(), "");
    EXPECT_EQ(nextEvent(), "Ch 1  Note On:  E4  Vel:  80");
}

TEST_F(SmfReaderTest, LongMetaKeepsItsFirst4999BytesAndSkipsTheRest) {
    const std::string text(6000, 'x');
    ASSERT_TRUE(openSmf(dir, SmfBuilder().format(0).track().text(0, 0x01, text).noteOn(0, 0, 60, 1)));
    enterTrack(1);
    readEventStart();
    readMetaEvent();
    EXPECT_EQ(smfRead.metaLength, 6000u);
    EXPECT_EQ(metaDataKept(), 4999u);
    EXPECT_EQ(metaByte(4999), 'x');
    EXPECT_EQ(metaByte(5000), 0);
    EXPECT_EQ(nextEvent(), "Ch 1  Note On:  C4  Vel:   1");
}

TEST_F(SmfReaderTest, ShortMetaReadsNoBytesOfAnEarlierOne) {
    openTrackBytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x00, 0x00});
    EXPECT_EQ(nextEvent(), "Set Tempo        120");
    EXPECT_EQ(nextEvent(), "Sequence Number: 0");
}

TEST_F(SmfReaderTest, LengthsPastTheEndStopAtTheEndOfTheFile) {
    openTrackBytes({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'a', 'b'});
    readEventStart();
    readMetaEvent();
    EXPECT_TRUE(byteReader.atEnd);
    openTrackBytes({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    readEventStart();
    skipSysex();
    EXPECT_TRUE(byteReader.atEnd);
}

TEST_F(SmfReaderTest, TrackChunksInPlaceDisplacedAndMissing) {
    ASSERT_TRUE(openSmf(dir, SmfBuilder()
                                 .track().endOfTrack().gapAfterTrack({0x00, 'M', 'T', 'x', 'M'})
                                 .track().endOfTrack()));
    ASSERT_TRUE(checkTrackChunk(1));
    EXPECT_EQ(trackPositions.position[1], 14u);
    const uint32_t length = readTrackLength();
    EXPECT_EQ(length, 4u);
    startTrackRead(length);
    EXPECT_EQ(smfRead.trackEnd, 26u);
    readerSeek(26);
    advanceTrackPositions(length);
    EXPECT_EQ(trackPositions.next, 26u);
    EXPECT_EQ(trackPositions.search, 26u);

    // Five bytes with two false starts lie before the second "MTrk".
    EXPECT_FALSE(checkTrackChunk(2));
    ASSERT_TRUE(searchTrackChunk(2));
    EXPECT_EQ(trackPositions.position[2], 31u);
    EXPECT_EQ(byteReader.position, 35u);
    EXPECT_EQ(readTrackLength(), 4u);

    // Nothing after the last track: the search ends at the end of the file.
    trackPositions.search = byteReader.position;
    EXPECT_FALSE(searchTrackChunk(3));
    EXPECT_TRUE(byteReader.atEnd);
}

TEST_F(SmfReaderTest, SearchAfterAJumpPastTheEndStillFindsTheTrack) {
    // The first track claims more bytes than the file has; the search from where its events
    // stopped still finds the second track.
    ASSERT_TRUE(openSmf(dir, SmfBuilder().track().endOfTrack().trackLength(5000).track().endOfTrack()));
    const long long length = enterTrack(1);
    EXPECT_EQ(nextEvent(), "End of Track Data");
    advanceTrackPositions(static_cast<uint32_t>(length));
    EXPECT_FALSE(checkTrackChunk(2));
    EXPECT_TRUE(byteReader.atEnd);
    ASSERT_TRUE(searchTrackChunk(2));
    EXPECT_EQ(trackPositions.position[2], 26u);
}

}  // namespace

namespace {

// Files in real time: the division, the first tempo found by the first look, the clock of a
// tick at that tempo, and what cannot be read.
TEST(SmfRealTimeTest, TicksBecomeClocksAtTheTempoOfTheStart) {
    struct Case {
        const char* what;
        SmfBuilder file;
        uint8_t framesPerSecond, ticksPerFrame;
        uint32_t tempo;
        int32_t tick, clock;
        SmfTimingFault fault;
    };
    // 25 fps x 40 is 1000 ticks a second: a quarter at 120 per minute is 500 ticks.
    const Case cases[] = {
        {"25 x 40, no tempo", SmfBuilder().format(0).division(0xE728).track().noteOn(0, 0, 60, 64).endOfTrack(),
         25, 40, 500000, 500, 96, SmfTimingFault::None},
        {"25 x 40, 0.576 clock", SmfBuilder().format(0).division(0xE728).track().endOfTrack(), 25, 40, 500000, 3, 1,
         SmfTimingFault::None},
        {"tempo after the start is a change, not the start",
         SmfBuilder().format(0).division(0xE728).track().noteOn(0, 0, 60, 64).tempo(10, 250000).endOfTrack(), 25, 40,
         500000, 500, 96, SmfTimingFault::None},
        {"the last of two tempos at tick 0",
         SmfBuilder().format(0).division(0xE728).track().tempo(0, 500000).noteOn(0, 0, 60, 64).tempo(0, 250000)
             .endOfTrack(),
         25, 40, 250000, 250, 96, SmfTimingFault::None},
        {"tempo in the second track only",
         SmfBuilder().format(1).division(0xE728).track().trackName(0, "x").endOfTrack()
             .track().tempo(0, 1000000).endOfTrack(),
         25, 40, 1000000, 1000, 96, SmfTimingFault::None},
        {"the one at tick 0 of two tempos", SmfBuilder().format(0).division(0xE80A).track().tempo(0, 1000000)
             .tempo(5, 500000).endOfTrack(),
         24, 10, 1000000, 240, 96, SmfTimingFault::None},
        // 29.97 frames a second: a quarter of 600600 microseconds is 18 frames.
        {"drop-frame", SmfBuilder().format(0).division(0xE350).track().tempo(0, 600600).endOfTrack(), 29, 80, 600600,
         1440, 96, SmfTimingFault::None},
        {"30 x 2", SmfBuilder().format(0).division(0xE202).track().endOfTrack(), 30, 2, 500000, 30, 96,
         SmfTimingFault::None},
        {"no rate", SmfBuilder().format(0).division(0xEC0A).track().endOfTrack(), 20, 10, 0, 100, 0,
         SmfTimingFault::UnknownFrameRate},
        {"no ticks", SmfBuilder().format(0).division(0xE700).track().endOfTrack(), 25, 0, 0, 100, 0,
         SmfTimingFault::ZeroTicksPerFrame},
        {"tempo 0", SmfBuilder().format(0).division(0xE728).track().tempo(0, 0).endOfTrack(), 25, 40, 0, 100, 0,
         SmfTimingFault::ZeroTempo},
    };
    for (const Case& c : cases) {
        resetSmfModules();
        TempDir dir;
        ASSERT_TRUE(openSmf(dir, c.file)) << c.what;
        EXPECT_TRUE(smfHeader.realTime) << c.what;
        EXPECT_EQ(smfHeader.framesPerSecond, c.framesPerSecond) << c.what;
        EXPECT_EQ(smfHeader.ticksPerFrame, c.ticksPerFrame) << c.what;
        EXPECT_EQ(smfHeader.tempo, c.tempo) << c.what;
        EXPECT_EQ(smfHeader.timingFault, c.fault) << c.what;
        EXPECT_EQ(clockOfTick(c.tick), c.clock) << c.what;
        // The first look leaves the reader behind the header, ready for the walks.
        EXPECT_EQ(byteReader.position, kFirstTrackPosition) << c.what;
        EXPECT_EQ(trackPositions.next, kFirstTrackPosition) << c.what;
        EXPECT_EQ(eventStats.fileTempo, 0) << c.what;
        EXPECT_GE(enterTrack(1), 0) << c.what;
        resetByteReader();
    }
}

TEST(SmfRealTimeTest, DivisionTexts) {
    struct Case {
        uint16_t division;
        const char* text;
    };
    const Case cases[] = {{480, "480 ppq"}, {0x7FFF, "32767 ppq"}, {0xE728, "25 fps x 40"},
                          {0xE350, "29.97 fps x 80"}, {0xE8FF, "24 fps x 255"}};
    for (const Case& c : cases) {
        resetSmfModules();
        TempDir dir;
        ASSERT_TRUE(openSmf(dir, SmfBuilder().format(0).division(c.division).track().endOfTrack()));
        EXPECT_EQ(divisionText(), c.text);
        resetByteReader();
    }
}

}  // namespace
