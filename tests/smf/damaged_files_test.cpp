// Truncated and damaged MIDI files: the listing, the scan and the note lengths read every
// one of them to its end, within the file, and come back.

#include <gtest/gtest.h>

#include <random>

#include "console/keys.h"
#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "platform/printer_device.h"
#include "smf/midi_event_text.h"
#include "smf/midi_listing.h"
#include "smf/note_length.h"
#include "smf/reader.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "smf/smf_reset.h"
#include "support/console/headless.h"
#include "support/smf/smf_fixture.h"

namespace {

using Bytes = SmfBuilder::Bytes;

// A file with every kind of event: running status across metas and sysex, stray notes,
// escapes, quarter frames, long texts, meter changes, re-struck notes.
Bytes seedFile() {
    return SmfBuilder()
        .format(1)
        .division(96)
        .track().trackName(0, "Seed").tempo(0, 500000).timeSignature(0, 3, 2).timeSignature(96, 7, 3).endOfTrack(200)
        .track()
        .raw({0x00, 60, 64, 0x10, 62, 0})
        .runningStatus(true)
        .keepStatusAcrossMeta(true)
        .noteOn(0, 0, 60, 64)
        .text(0, 0x01, std::string(40, 'x'))
        .noteOn(10, 0, 60, 64)
        .noteOff(0, 0, 60)
        .sysex(0, {1, 2, 3, 0xF7})
        .noteOn(5, 0, 61, 0)
        .sysexEscape(0, {0x90, 0x3C})
        .message(0, 0xF1, {0x22})
        .message(0, 0xF2, {1, 2})
        .controller(3, 1, 64, 127)
        .pitchWheel(0, 1, 0, 64)
        .keyPressure(1, 1, 20, 5)
        .program(0, 1, 130 & 0x7F)
        .endOfTrack(7)
        .gapAfterTrack({0, 'M', 0})
        .track().noteOn(0, 9, 36, 100).noteOn(10, 9, 36, 100).endOfTrack()
        .bytes();
}

class SmfDamagedTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TS10_PRINTER", dir.path("printer.txt").c_str(), 1);
    }
    void TearDown() override {
        closePrinterDevice();
        unsetenv("TS10_PRINTER");
        resetSmf();
    }
    bool open(const Bytes& bytes) {
        resetSmfModules();
        resetSmfListing();
        dir.write("T.MID", bytes);
        if (!openInputFile(dir.path("T.MID"))) return false;
        std::array<uint8_t, kSmfHeaderSize> header{};
        for (uint8_t& b : header) b = readByte();
        return checkSmfHeader(header) && smfHeader.resolution > 0;
    }
    // Every walk over the file; each must end within the file and give the keyboard back.
    void readEveryWay(const Bytes& bytes, const std::string& what) {
        const uint32_t size = static_cast<uint32_t>(bytes.size());
        if (!open(bytes)) return;
        startHeadless("Y");
        listSmfTracks();
        EXPECT_EQ(lastKey, kKeyBlank) << what;
        // Reads past the end deliver nothing; a walk stops within a few of them.
        EXPECT_LE(byteReader.position, size + 8) << what;
        closeInputFile();
        closePrinterDevice();

        ASSERT_TRUE(open(bytes));
        startHeadless();
        scanSmfTracks();
        EXPECT_LE(smfScan.scannedTracks, std::min<int>(smfHeader.trackCount, kMaxScanTracks)) << what;
        closeInputFile();

        ASSERT_TRUE(open(bytes));
        for (int t = 1; t <= std::min<int>(smfHeader.trackCount, 8); ++t) {
            if (!checkTrackChunk(t) && !searchTrackChunk(t)) break;
            const uint32_t length = readTrackLength();
            startTrackRead(length);
            while (!byteReader.atEnd && !trackEndReached()) {
                readEventStart();
                if (smfRead.status < 0x80) {
                    const uint8_t key = smfRead.eventByte;
                    if (readByte() > 0) {
                        EXPECT_GE(noteLengthAhead(key), 0) << what;
                    }
                    continue;
                }
                describeEvent();
                if (smfRead.status == kStatusMeta && smfRead.metaType == kMetaEndOfTrack) break;
                if ((smfRead.status & 0xF0) == 0x90 && smfRead.data2 > 0) {
                    EXPECT_GE(noteLengthAhead(smfRead.data1), 0) << what;
                }
            }
            advanceTrackPositions(length);
        }
        closeInputFile();
    }
    TempDir dir;
};

TEST_F(SmfDamagedTest, EveryTruncationOfAFile) {
    const Bytes seed = seedFile();
    for (size_t n = kSmfHeaderSize; n <= seed.size(); ++n) readEveryWay(Bytes(seed.begin(), seed.begin() + n), "cut at " + std::to_string(n));
}

TEST_F(SmfDamagedTest, RandomlyDamagedFiles) {
    const Bytes seed = seedFile();
    const uint8_t nasty[] = {0xFF, 0xF0, 0xF7, 0xF1, 0x80, 0x90, 0x2F, 0x8F, 0x00, 0x7F};
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        Bytes bytes = seed;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < changes; ++c) {
            const size_t at = kSmfHeaderSize + random() % (bytes.size() - kSmfHeaderSize);
            bytes[at] = random() % 2 ? nasty[random() % std::size(nasty)] : static_cast<uint8_t>(random());
        }
        if (round % 3 == 0) bytes[10] = static_cast<uint8_t>(random());  // the track count
        readEveryWay(bytes, "round " + std::to_string(round));
    }
}

TEST_F(SmfDamagedTest, HostileNumbers) {
    // 65535 tracks announced, a track length of 4 GB, a delta that never ends, a meta length
    // of 2^28 - 1: every walk ends at the end of the file.
    Bytes bytes = SmfBuilder().format(1).trackCount(65535).track().trackLength(0xFFFFFFFF)
                      .raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 'a'})
                      .bytes();
    readEveryWay(bytes, "hostile numbers");
}

}  // namespace
