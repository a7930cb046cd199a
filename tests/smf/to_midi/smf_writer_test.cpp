/*
 * Checks the exact bytes that the Standard MIDI File writer puts out, from single numbers and
 * metas up to a small two-track file. Each test hands its writer calls to written(), which runs
 * them against a fresh OUT.MID and gives back the file's contents. The calls share global state,
 * namely the byte writer's position, the meter timing and the status byte in force, so the order
 * of calls within a test shapes the bytes expected. The last test has midicsv read the file, as a
 * check independent of the byte lists.
 */
#include "smf/to_midi/smf_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/byte_writer.h"
#include "core/meter.h"
#include "support/midicsv.h"
#include "support/temp_dir.h"
#include "smf/to_midi/to_midi_reset.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SmfWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSmfToMidi();
        resetMeterTiming();  // 4/4 at 96 ticks per quarter note
    }
    void TearDown() override { resetByteWriter(); }

    // The bytes the writer operations put into a fresh file.
    Bytes written(const std::function<void()>& operations) {
        std::filesystem::remove(dir.path("OUT.MID"));  // a fresh file each time
        createOutputFile(dir.path("OUT.MID"));
        writerStart(0);
        // Each run has to begin with no status in force, or its first note could come out without
        // the status byte the tests expect.
        resetSmfWriter();
        operations();
        // Closing comes before reading, because output is buffered and the last bytes may not be
        // in the file yet.
        writerClose(false);
        const std::string file = dir.read("OUT.MID");
        return Bytes(file.begin(), file.end());
    }
    TempDir dir;
};

TEST_F(SmfWriterTest, VariableLengthNumbers) {
    struct Case { uint32_t value; Bytes bytes; };
    // Seven bits go into each byte, highest group first, with the top bit set on all but the last:
    // 1535 is 11 * 128 + 127, so 8B 7F. The writer itself sets no limit: 0xFFFFFFFF takes five
    // bytes, the first holding the 4 bits left over.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {1535, {0x8B, 0x7F}},
        {8192, {0xC0, 0x00}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x81, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
        {0xFFFFFFFF, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written([&] { writeVarLen(c.value); }), c.bytes) << c.value;
}

TEST_F(SmfWriterTest, HeaderAndItsRewriteWithTheFinalTrackCount) {
    const Bytes header14 = {0x4D, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 1, 0, 0x0E, 0, 0x60};
    EXPECT_EQ(written([] { writeSmfHeader(14); }), header14);

    const Bytes file = written([] {
        writeSmfHeader(0);
        beginTrackChunk();
        writeVarLen(0);
        endTrackChunk();
        rewriteSmfHeader(1);
        // 14 header bytes, 8 of chunk head, 1 delta and 3 of End of Track make 26. If the rewrite
        // left the position behind the header, the next byte would overwrite the track chunk.
        EXPECT_EQ(byteWriter.position, 26u);  // back at the end
        writeByte(0xAB);
    });
    ASSERT_EQ(file.size(), 27u);
    // The track count fills bytes 10 and 11, high byte first.
    EXPECT_EQ(file[11], 1);
    EXPECT_EQ(file[26], 0xAB);
}

TEST_F(SmfWriterTest, TrackChunkLengthCountsUpToTheEndOfTrackMeta) {
    EXPECT_EQ(written([] {
                  // endTrackChunk() writes FF 2F 00 without a delta, so the caller must write one
                  // first; the length of 4 covers both.
                  beginTrackChunk();
                  writeVarLen(0);
                  endTrackChunk();
              }),
              (Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00}));

    // A chunk behind another one, long enough to have left the output buffer.
    const Bytes file = written([] {
        beginTrackChunk();
        writeVarLen(0);
        endTrackChunk();
        beginTrackChunk();
        for (int i = 0; i < 12000; ++i) {
            writeNoteOn(0, 39, 0, 100);
            writeVarLen(0);
        }
        writeVarLen(0);
        endTrackChunk();
    });
    const uint32_t length = 1 + 12000 * 3 + 1 + 3;  // one status byte, notes, delta, FF 2F 00
    // The first chunk takes 12 bytes, so the second one's length field starts at 12 + 4 = 16. The
    // length is 36005, or 00 00 8C A5.
    EXPECT_EQ((Bytes(file.begin() + 16, file.begin() + 20)),
              (Bytes{0, static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 8),
                     static_cast<uint8_t>(length)}));
    EXPECT_EQ(file.size(), 12u + 8u + length);
}

TEST_F(SmfWriterTest, TrackNameMetaAndNothingForAnEmptyName) {
    EXPECT_EQ(written([] { writeTrackName("Bass"); }),
              (Bytes{0x00, 0xFF, 0x03, 0x04, 'B', 'a', 's', 's'}));
    // Not even the delta is written for an empty name.
    EXPECT_EQ(written([] { writeTrackName(""); }), Bytes{});
}

TEST_F(SmfWriterTest, TempoFromTheSequenceTempo) {
    struct Case { uint8_t tempo; uint32_t microseconds; };
    // The value is 60,000,000 divided by the tempo, rounded to the nearest. Tempo 3 would give
    // 20,000,000, more than the three bytes of the meta can hold, so it gets the largest value, as
    // does 0, which can't be divided by.
    const Case cases[] = {
        {120, 500000}, {100, 600000}, {7, 8571429},  // 8571428.57 rounds up
        {4, 15000000}, {3, kLargestSmfTempo}, {1, kLargestSmfTempo}, {0, kLargestSmfTempo},
    };
    // The plus sign promotes the uint8_t to int, so a failure shows a number and not a character.
    for (const Case& c : cases) EXPECT_EQ(tempoMicroseconds(c.tempo), c.microseconds) << +c.tempo;

    EXPECT_EQ(written([] { writeTempoMeta(0, 500000); }),
              (Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}));
    EXPECT_EQ(written([] { writeTempoMeta(0, 600000); }),
              (Bytes{0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0}));
}

TEST_F(SmfWriterTest, TimeSignatureMeta) {
    // The denominator is passed and stored as a power of two: 6 and 3 mean 6/8.
    EXPECT_EQ(written([] { writeTimeSignatureMeta(0, 6, 3); }),
              (Bytes{0x00, 0xFF, 0x58, 0x04, 0x06, 0x03, 0x18, 0x08}));
}

TEST_F(SmfWriterTest, MetaDeltasAreRaisedToAWholeBeat) {
    struct Case { int32_t ticksPerBeat; int32_t delta; int32_t rounded; };
    // Deltas go up to the next multiple of ticksPerBeat, so 97 becomes 192, and negative ones
    // become 0. With 0 ticks per beat there is nothing to round to and the delta stays. Rounding
    // up INT32_MAX - 1 would overflow an int32_t.
    const Case cases[] = {
        {96, 0, 0}, {96, 1, 96}, {96, 96, 96}, {96, 97, 192}, {96, -1, 0}, {96, -200, 0},
        {48, 50, 96}, {0, 50, 50}, {0, -5, 0},
        // A rest of damaged length: the longest delta a MIDI file holds, never more.
        {96, 0x0FFFFFFF, 0x0FFFFFFF}, {96, INT32_MAX - 1, 0x0FFFFFFF},
    };
    for (const Case& c : cases) {
        meterTiming.ticksPerBeat = c.ticksPerBeat;
        EXPECT_EQ(beatRoundedDelta(c.delta), c.rounded) << c.ticksPerBeat << " " << c.delta;
    }
    // The metas below round with this global, so it must be back at 96 first.
    meterTiming.ticksPerBeat = 96;
    EXPECT_EQ(written([] { writeTempoMeta(1, 500000); })[0], 0x60);
    EXPECT_EQ(written([] { writeTimeSignatureMeta(-1, 4, 2); })[0], 0x00);
    EXPECT_EQ(written([] { writeTempoMeta(INT32_MAX, 500000); }),
              (Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}));
}

TEST_F(SmfWriterTest, RunningStatusForNotes) {
    // Two Note Ons share one status byte.
    EXPECT_EQ(written([] {
                  writeNoteOn(0, 39, 0, 100);
                  writeVarLen(10);
                  writeNoteOn(0, 43, 0, 80);
              }),
              (Bytes{0x90, 60, 100, 10, 64, 80}));
    // A controller between them brings the full status back; Note Offs in a row share theirs.
    EXPECT_EQ(written([] {
                  writeNoteOn(2, 39, 0, 100);
                  writeChannelEvent(0xB2, 7, 90);
                  writeNoteOn(2, 39, 0, 100);
                  // writeNoteOff() takes the finished MIDI key, while writeNoteOn() takes a
                  // sequencer key and adds 21 and the transposition: 39 becomes 60. The release
                  // velocity is 64.
                  writeNoteOff(2, 60);
                  writeNoteOff(2, 61);
                  writeNoteOn(2, 39, 0, 100);
                  writeChannelEvent(0xD2, 5);
              }),
              (Bytes{0x92, 60, 100, 0xB2, 7, 90, 0x92, 60, 100, 0x82, 60, 64, 61, 64,
                     0x92, 60, 100, 0xD2, 5}));
    // Metas leave the status in force.
    EXPECT_EQ(written([] {
                  writeNoteOn(0, 39, 0, 100);
                  writeTrackName("x");
                  writeNoteOn(0, 39, 0, 100);
              }),
              (Bytes{0x90, 60, 100, 0x00, 0xFF, 0x03, 0x01, 'x', 60, 100}));
}

TEST_F(SmfWriterTest, DataBytesFromDamagedDataStayBelowTheStatusRange) {
    // Values too large are clamped, not masked: 200 becomes 127, where dropping the top bit would
    // give 72.
    EXPECT_EQ(written([] {
                  writeNoteOn(0, 39, 0, 0xFC);
                  writeChannelEvent(0xB0, 7, 200);
                  writeChannelEvent(0xC0, 0x80);
              }),
              (Bytes{0x90, 60, 0x7F, 0xB0, 7, 0x7F, 0xC0, 0x7F}));
}

TEST_F(SmfWriterTest, TransposedKeysStayInsideTheMidiRangeByOctaves) {
    struct Case { int tsKey; int transposition; int midiKey; };
    // The key is tsKey + 21 + transposition, then moved by 12 until it lies in 0 to 127, which
    // keeps the note name: 87 + 21 + 20 = 128 becomes 116.
    const Case cases[] = {
        {39, 0, 60}, {39, 5, 65}, {0, -21, 0}, {87, 19, 127},
        {87, 20, 116},    // 128 comes one octave down
        {87, 127, 127},   // 235 comes nine octaves down
        {0, -22, 11},     // -1 comes one octave up
        {0, -128, 1},     // -107 comes nine octaves up
    };
    for (const Case& c : cases)
        EXPECT_EQ(midiKeyFor(c.tsKey, c.transposition), c.midiKey) << c.tsKey << " " << c.transposition;
    EXPECT_EQ(written([] { writeNoteOn(0, 87, 20, 64); }), (Bytes{0x90, 116, 64}));
}

TEST_F(SmfWriterTest, SmallFileIsReadByMidicsv) {
    written([] {
        writeSmfHeader(0);
        beginTrackChunk();
        writeTimeSignatureMeta(0, 3, 2);
        writeTempoMeta(0, tempoMicroseconds(120));
        writeVarLen(287);
        endTrackChunk();
        beginTrackChunk();
        writeTrackName("Piano");
        // The name meta brings only its own delta, so the note needs another.
        writeVarLen(0);
        writeNoteOn(1, 39, 0, 100);
        writeVarLen(96);
        writeNoteOff(1, 60);
        writeVarLen(0);
        endTrackChunk();
        // The count is known only once both chunks are finished; the header went out with 0.
        rewriteSmfHeader(2);
    });
    ASSERT_TRUE(wellFormedMidiFile(dir.path("OUT.MID")));
    const std::string csv = midicsvOf(dir.path("OUT.MID"));
    EXPECT_EQ(midicsvTrack(csv, 1), (std::vector<std::string>{
                                        "1, 0, Start_track",
                                        "1, 0, Time_signature, 3, 2, 24, 8",
                                        "1, 0, Tempo, 500000",
                                        "1, 287, End_track",
                                    }));
    // midicsv adds the deltas up to absolute times, so the Note Off and the End of Track behind
    // it, with delta 0, both stand at 96.
    EXPECT_EQ(midicsvTrack(csv, 2), (std::vector<std::string>{
                                        "2, 0, Start_track",
                                        "2, 0, Title_t, \"Piano\"",
                                        "2, 0, Note_on_c, 1, 60, 100",
                                        "2, 96, Note_off_c, 1, 60, 64",
                                        "2, 96, End_track",
                                    }));
}

}  // namespace
