#include "tsfile/decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "core/byte_reader.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "tsfile/tsfile_reset.h"

namespace {

using ts10::TrackBuilder;

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTsfile();
    }
    void TearDown() override { resetByteReader(); }

    // Writes the bytes as a whole file and opens it; positions are then offsets in `bytes`.
    void open(const std::vector<uint8_t>& bytes) {
        dir.write("T.EFT", bytes);
        ASSERT_TRUE(openInputFile(dir.path("T.EFT")));
    }

    TempDir dir;
};

struct Decoded {
    std::vector<uint8_t> bytes;  // six event bytes
    uint32_t next;
};

std::vector<uint8_t> bytesOf(const TrackEvent& e) {
    return {e.delayByte, e.type, e.data2, e.data3, e.data4, e.data5};
}

TEST_F(DecoderTest, WalksEveryEventForm) {
    // Event bytes only (no length word): positions are offsets from 0.
    std::vector<uint8_t> track = {
        0x80, 0xE6, 0x00, 0x01,              // 0: Long Delay 1
        0x90, 0x27, 0x65, 0x60,              // 4: note, velocity 0x64, duration 0x160 = 352
        0x80, 0x57, 0x40, 0x00, 0x04, 0x00,  // 8: note on key 87, long form, duration 1024
        0x83, 0x10, 0x40, 0x00,              // 14: note of duration 0 ...
        0x85, 0xE8,                          // 18: ... followed directly by an Overdub
        0x12, 0x34, 0x7F, 0x00,              // 20: stray pairs below 0x80 ...
        0x84, 0xB5, 0x00, 0x7F,              // 24: ... before Sustain on
        0x80, 0xC1, 0x09, 0x08,              // 28: an unknown type, 4 bytes
        0x80, 0xE9,                          // 32: End of Track
    };
    open(track);
    const std::vector<Decoded> expected = {
        {{0x80, 0xE6, 0x00, 0x01, 0, 0}, 4},
        {{0x90, 0x27, 0x65, 0x60, 0, 0}, 8},
        {{0x80, 0x57, 0x40, 0x00, 0x04, 0x00}, 14},
        {{0x83, 0x10, 0x40, 0x00, 0, 0}, 18},
        {{0x85, 0xE8, 0, 0, 0, 0}, 20},
        {{0x84, 0xB5, 0x00, 0x7F, 0, 0}, 28},
        {{0x80, 0xC1, 0x09, 0x08, 0, 0}, 32},
        {{0x80, 0xE9, 0, 0, 0, 0}, 34},
    };
    uint32_t position = 0;
    for (const Decoded& want : expected) {
        TrackEvent e;
        const uint32_t next = decodeEvent(position, e);
        EXPECT_EQ(bytesOf(e), want.bytes) << "event at " << position;
        EXPECT_EQ(next, want.next) << "event at " << position;
        EXPECT_FALSE(byteReader.atEnd);
        position = next;
    }
}

TEST_F(DecoderTest, NoteDurationAndVelocity) {
    TrackEvent shortNote{0x80, 10, 0x67, 0xE8};  // bits 9..8 = 3, 7..0 = 0xE8
    EXPECT_EQ(noteDuration(shortNote), 1000);
    EXPECT_EQ(noteVelocity(shortNote), 0x64);
    TrackEvent longNote{0x80, 87, 0x40, 0x00, 0x7F, 0xFF};
    EXPECT_EQ(noteDuration(longNote), 32767);
    TrackEvent zero{0x80, 0, 0x40, 0x00, 0, 0};
    EXPECT_EQ(noteDuration(zero), 0);
}

TEST_F(DecoderTest, EndOfFileInsideAnEventLeavesTheRestZero) {
    open({0x80, 0xE6, 0x00, 0x01, 0x80, 0x10, 0x40});  // a note cut after byte 2
    TrackEvent e;
    decodeEvent(4, e);
    EXPECT_TRUE(byteReader.atEnd);
    EXPECT_EQ(bytesOf(e), (std::vector<uint8_t>{0x80, 0x10, 0x40, 0, 0, 0}));
    // A stray tail of bytes below 0x80 ends in the end of the file, not in a loop.
    open({0x01, 0x02, 0x03});
    decodeEvent(0, e);
    EXPECT_TRUE(byteReader.atEnd);
    // The flag is cleared again by the next decode.
    open({0x80, 0xE9});
    decodeEvent(0, e);
    EXPECT_FALSE(byteReader.atEnd);
}

struct StartCase {
    const char* what;
    std::vector<uint8_t> track;  // from the length word on
    TrackStartVariant variant;
    uint32_t firstEvent;
    bool sound;
    bool fileEnded;
};

TEST_F(DecoderTest, FindFirstEventInBothVariants) {
    using V = TrackStartVariant;
    const std::vector<uint8_t> sound = {0, 0, 0, 10, 0x80, 0xE6, 0, 1, 0x80, 0xE9};
    const std::vector<uint8_t> offStart = {0, 0, 0, 12, 0x90, 0x10, 0x40, 0x10,
                                           0x80, 0xE6, 0, 1, 0x80, 0xE9};
    const std::vector<uint8_t> lowStart = {0, 0, 0, 12, 0x05, 0x10, 0x80, 0xE6,
                                           0, 1, 0x80, 0xE9};
    const std::vector<uint8_t> inLength = {0, 0, 0xE6, 12, 0x05, 0x10, 0x80, 0xE9};
    const std::vector<uint8_t> noLongDelay = {0, 0, 0, 8, 0x05, 0x10, 0x80, 0xE9};
    const std::vector<StartCase> cases = {
        {"sound start", sound, V::Resynchronising, 104, true, false},
        {"sound start, scanning", sound, V::Scanning, 104, true, false},
        {"event byte at offset 4", offStart, V::Resynchronising, 104, false, false},
        {"event byte at offset 4, scanning", offStart, V::Scanning, 108, false, false},
        {"no event byte at offset 4", lowStart, V::Resynchronising, 106, false, false},
        {"0xE6 inside the length word", inLength, V::Scanning, 101, false, false},
        {"no Long Delay at all", noLongDelay, V::Resynchronising, 0, false, true},
    };
    for (const StartCase& c : cases) {
        std::vector<uint8_t> file(100 + c.track.size(), 0xFF);  // the track at position 100
        std::copy(c.track.begin(), c.track.end(), file.begin() + 100);
        open(file);
        const TrackStart start = findFirstEvent(100, c.variant);
        EXPECT_EQ(start.sound, c.sound) << c.what;
        EXPECT_EQ(start.fileEnded, c.fileEnded) << c.what;
        if (!c.fileEnded) {
            EXPECT_EQ(start.firstEvent, c.firstEvent) << c.what;
        }
        closeInputFile();
    }
}

TEST_F(DecoderTest, TruncatedTrackStartEndsInTheScan) {
    open({0, 0, 0});
    const TrackStart start = findFirstEvent(0, TrackStartVariant::Resynchronising);
    EXPECT_FALSE(start.sound);
    EXPECT_TRUE(start.fileEnded);
}

TEST_F(DecoderTest, ReadsSongStepsAndTheEndRecord) {
    ts10::EventBlock block;
    block.step({.sequence = 3, .muteMask = 0x0801, .transposeMask = 0x0002, .transpose = -15,
                .repeats = 4})
        .rawStep({0, 0, 0, 0, 0, 0, 0, 0, 0x3C, 1})
        .endOfSong();
    const std::vector<uint8_t> bytes = block.bytes();
    open(bytes);
    SongStep step;
    uint32_t next = readSongStep(ts10::EventBlock::kStepsAt, step);
    EXPECT_EQ(next, ts10::EventBlock::kStepsAt + 10);
    EXPECT_FALSE(isEndOfSong(step));
    EXPECT_EQ(step.sequenceIndex, 2);
    EXPECT_EQ(step.muteMask, 0x0801);
    EXPECT_EQ(step.transposeMask, 0x0002);
    EXPECT_EQ(step.transposeByte, 0x44);  // v = 17
    EXPECT_EQ(stepTransposition(step), -15);
    EXPECT_EQ(step.repeats, 4);

    next = readSongStep(next, step);
    EXPECT_EQ(stepTransposition(step), 15);  // 0x3C, v = 15

    const uint32_t endAt = next;
    next = readSongStep(next, step);
    EXPECT_TRUE(isEndOfSong(step));
    EXPECT_EQ(next, endAt + 2);
    EXPECT_EQ(step.sequenceIndex, 0);
    EXPECT_EQ(step.repeats, 0);
}

// The transposition is the byte's top six bits, read as a signed number by setting the three
// top bits of anything above 15: the whole upper half of the byte is negative as well.
TEST(SongStepTransposition, TopSixBitsWithTheSignBitsSetAboveFifteen) {
    struct Case {
        uint8_t byte;
        int semitones;
    };
    const Case cases[] = {
        {0x00, 0}, {0x3C, 15}, {0x40, -16}, {0x44, -15}, {0x7C, -1},
        {0x80, -32}, {0xBC, -17}, {0xC0, -16}, {0xFC, -1}, {0x3F, 15},
    };
    for (const Case& c : cases) {
        SongStep step;
        step.transposeByte = c.byte;
        EXPECT_EQ(stepTransposition(step), c.semitones) << "byte " << int{c.byte};
    }
}

TEST(RunningClock, FollowsLongDelaysAndEventDelays) {
    int32_t clock = kClockBeforeTrack;
    advanceClock(clock, TrackEvent{0x80, kEventLongDelay, 0x00, 0x01});
    EXPECT_EQ(clock, 0);  // the first real event of a track is at clock 0
    advanceClock(clock, TrackEvent{0x80, kEventLongDelay, 0x7F, 0xFF});
    advanceClock(clock, TrackEvent{0x80, kEventLongDelay, 0x00, 0x01});
    EXPECT_EQ(clock, 32768);
    // A Long Delay ignores its own delay byte; every other event, notes included, uses it.
    advanceClock(clock, TrackEvent{0x85, kEventLongDelay, 0x00, 0x00});
    EXPECT_EQ(clock, 32768);
    advanceClock(clock, TrackEvent{0x85, 10, 0x40, 0x60});
    advanceClock(clock, TrackEvent{0x83, kEventEndOfTrack});
    advanceClock(clock, TrackEvent{0x82, 0xC1, 0, 0});
    EXPECT_EQ(clock, 32778);
    EXPECT_EQ(noteOffTime(clock, TrackEvent{0x80, 10, 0x41, 0x00}), 32778 + 256);
}

TEST(RunningClock, StopsAtItsLargestValueInsteadOfWrapping) {
    int32_t clock = std::numeric_limits<int32_t>::max() - 10;
    advanceClock(clock, TrackEvent{0x80, kEventLongDelay, 0xFF, 0xFF});
    EXPECT_EQ(clock, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(noteOffTime(clock, TrackEvent{0x80, 1, 0x43, 0xFF}),
              std::numeric_limits<int32_t>::max());
}

}  // namespace
