#include "tsfile/presets.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/services/app_state.h"
#include "console/keys.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "tsfile/container.h"
#include "tsfile/param_block.h"
#include "tsfile/track_params.h"
#include "tsfile/ts10_text.h"
#include "tsfile/tsfile_reset.h"

namespace {

using ts10::Ts10FileBuilder;

std::string workRow(const std::string& text) {
    std::string row = " " + text;
    row.resize(80, ' ');
    return row;
}

// A track window that tells its track by the program number: keys A0 to C8, neutral attack.
std::array<uint8_t, 21> trackWindow(uint8_t program) {
    std::array<uint8_t, 21> w{};
    w[4] = 21;
    w[5] = 108;
    w[11] = 64;
    w[20] = program;
    return w;
}

// The first line of the track parameter block of such a window.
std::string programLine(int program) {
    std::string number = std::to_string(program);
    number.insert(0, 4 - number.size(), ' ');
    return " Prg" + number + "   MidiProg   0   PatSel LIVE   Atk +00   Sus Off   Range  A0 / C8 ";
}

// Preset data as it lies after reading (preset k at 48k), to be cut into the builder's presets.
struct PresetData {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(960, 0);
    void window(int at, const std::array<uint8_t, 21>& w) { std::copy(w.begin(), w.end(), bytes.begin() + at); }
    void presetTracks(int k, uint8_t firstProgram) {
        for (int t = 0; t < 3; ++t) window(48 * k + 21 * t, trackWindow(static_cast<uint8_t>(firstProgram + t)));
    }
    void into(Ts10FileBuilder& file, int count) const {
        for (int k = 0; k < count; ++k)
            file.preset(k, std::vector<uint8_t>(bytes.begin() + 48 * k, bytes.begin() + 48 * (k + 1)));
    }
};

class PresetTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTsfile();
        shell.selectedFile = "PRESETS";
    }
    void TearDown() override { closeInputFile(); }

    void open(const std::vector<uint8_t>& file) {
        dir.write("PRESETS.EFT", file);
        ASSERT_TRUE(openTs10File(dir.path("PRESETS.EFT")));
    }
    // The page stops at the first key wait the script does not cover.
    void selectUntilKeysRunOut(int count, const std::string& keys) {
        startHeadless(keys);
        setWorkWindow();
        EXPECT_THROW(selectPreset(count), std::runtime_error);
    }

    TempDir dir;
};

TEST_F(PresetTest, TwentyPresetFileAlternatesBetweenTheTwoHalves) {
    std::vector<uint8_t> data(960);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + i / 256);
    open(Ts10FileBuilder::presets(ts10::kTypeTwentyPresets).patch(0, data).bytes());

    readPresets(20);
    for (size_t i = 0; i < 480; ++i) {
        ASSERT_EQ(seqFile.entry[i], data[2 * i]) << i;
        ASSERT_EQ(seqFile.entry[480 + i], data[2 * i + 1]) << i;
    }
    // Preset 10 begins with data byte 1, preset 0 with data byte 0.
    EXPECT_EQ(seqFile.entry[48 * 10], data[1]);
    EXPECT_EQ(seqFile.entry[0], data[0]);
}

TEST_F(PresetTest, TheThirdTrackReachesIntoTheNextPreset) {
    PresetData presets;
    presets.presetTracks(7, 40);
    presets.window(48 * 7 + 42, trackWindow(99));  // preset 8 holds its last 15 bytes
    auto file = Ts10FileBuilder::presets(ts10::kTypeTenPresets);
    presets.into(file, 10);
    open(file.bytes());

    readPresets(10);
    unpackPresetTracks(7);
    EXPECT_EQ(seqFile.trackParams[1].program, 40);  // from buffer offset 336
    EXPECT_EQ(seqFile.trackParams[2].program, 41);  // 357
    EXPECT_EQ(seqFile.trackParams[3].program, 99);  // 378: its byte 20 is preset 8's byte 14
    EXPECT_EQ(seqFile.trackParams[3].rangeHigh, 108);
}

TEST_F(PresetTest, WindowBytesBeyondTheDataReadAreZero) {
    // Every byte of the file's data is 0x7F, also those behind the presets in its last block.
    const std::vector<uint8_t> filled(1024, 0x7F);
    seqFile.entry.fill(0x55);  // what an earlier file left in the buffer

    open(Ts10FileBuilder::presets(ts10::kTypeTenPresets).patch(0, filled).bytes());
    readPresets(10);
    unpackPresetTracks(9);  // its third window is buffer offsets 474..494; 480 on was not read
    EXPECT_EQ(seqFile.trackParams[3].volume, 0x7F);       // W[2], offset 476
    EXPECT_EQ(seqFile.trackParams[3].rangeHigh, 0x7F);    // W[5], offset 479
    EXPECT_EQ(seqFile.trackParams[3].velocityLow, 0);     // W[6], offset 480
    EXPECT_EQ(seqFile.trackParams[3].program, 0);         // W[20], offset 494
    closeInputFile();

    open(Ts10FileBuilder::presets(ts10::kTypeTwentyPresets).patch(0, filled).bytes());
    readPresets(20);
    unpackPresetTracks(19);  // its third window is 954..974; the buffer ends at 960
    EXPECT_EQ(seqFile.trackParams[3].rangeHigh, 0x7F);    // W[5], offset 959
    EXPECT_EQ(seqFile.trackParams[3].velocityLow, 0);     // W[6], offset 960
    EXPECT_EQ(seqFile.trackParams[3].program, 0);
    EXPECT_EQ(seqFile.trackParams[3].bank, 0);
}

TEST_F(PresetTest, AShortFileShowsZeroBytesForItsMissingPresets) {
    PresetData presets;
    presets.presetTracks(0, 10);
    presets.presetTracks(5, 50);
    auto file = Ts10FileBuilder::presets(ts10::kTypeTenPresets);
    presets.into(file, 10);
    seqFile.entry.fill(0x55);
    open(file.truncate(512 + 40).bytes());

    readPresets(10);
    unpackPresetTracks(0);
    EXPECT_EQ(seqFile.trackParams[1].program, 10);
    EXPECT_EQ(seqFile.trackParams[2].rangeLow, 21);  // byte 25 is in the file
    EXPECT_EQ(seqFile.trackParams[2].program, 0);    // byte 41 lies beyond its end
    unpackPresetTracks(5);
    EXPECT_EQ(seqFile.trackParams[1].program, 0);
    EXPECT_EQ(seqFile.trackParams[1].rangeLow, 0);
}

// The rows of a preset page as they should stand, work rows 1 to 23: the header, the prompt
// row, the three blocks of tracks 1 to 3 from rows 5, 11 and 17, and the last row.
std::vector<std::string> presetPage(const std::string& type, const std::string& promptRow, const std::string& lastRow) {
    std::vector<std::string> rows(23);
    rows[1] = "  Dos File: PRESETS" + std::string(9, ' ') + "TS-10 File:     TESTFILE    " + type + "          ";
    rows[3] = promptRow;
    for (int t = 1; t <= 3; ++t) {
        const std::vector<ParamLine> lines = trackParamLines(seqFile.trackParams[t]);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string text;
            for (const ParamPiece& piece : lines[i]) text += piece.text;
            rows[static_cast<size_t>(4 + 6 * (t - 1)) + i] = text;
        }
    }
    rows[22] = lastRow;
    return rows;
}

// Every row of the work window, and the rows of the screen around it, as the user sees them.
void expectPage(const ScreenImage& shown, const std::vector<std::string>& page) {
    EXPECT_EQ(rowOf(shown, 1), std::string(80, ' '));
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(rowOf(shown, row + 1), workRow(page[static_cast<size_t>(row - 1)])) << "row " << row;
}

TEST_F(PresetTest, OnePresetShowsItsThreeTracksInsideTheWindow) {
    PresetData presets;
    presets.presetTracks(0, 1);
    auto file = Ts10FileBuilder::presets(ts10::kTypeOnePreset);
    presets.into(file, 1);
    open(file.bytes());
    startHeadless("x");
    setWorkWindow();

    showOnePreset();
    EXPECT_EQ(lastKey, 'X');
    const std::vector<std::string> page = presetPage("Type 14", "", " Press any key to Exit");
    expectPage(headless().seenAtRead[0], page);
    EXPECT_EQ(page[4], programLine(1));
    EXPECT_EQ(page[10], programLine(2));
    // Track 3 takes bytes 48 to 62 from beyond the one preset: zero bytes, so program 0 and
    // attack -64; its range bytes 46 and 47 lie inside.
    EXPECT_EQ(page[16], " Prg   0   MidiProg   0   PatSel LIVE   Atk -64   Sus Off   Range  A0 / C8 ");
}

TEST_F(PresetTest, TenAndTwentyPresetPagesKeepTheirHeaderAndPromptInsideTheWindow) {
    PresetData presets;
    presets.presetTracks(7, 70);
    presets.window(48 * 7 + 42, trackWindow(72));
    presets.bytes[48 * 7 + 33] = 10;
    presets.bytes[48 * 7 + 34] = 0xFF;
    presets.bytes[48 * 7 + 35] = 0x00;
    presets.bytes[48 * 7 + 36] = 0x40;  // effect 1, stored bit-reversed
    presets.presetTracks(3, 30);
    presets.presetTracks(15, 150);
    auto ten = Ts10FileBuilder::presets(ts10::kTypeTenPresets);
    presets.into(ten, 10);
    open(ten.bytes());

    // The prompt of the next pick stands on row 4, over no value, and the last pick's rows stay.
    selectUntilKeysRunOut(10, "7{Enter}3{Enter}");
    unpackPresetTracks(7);
    std::vector<std::string> page =
        presetPage("Type 15", " Select a Preset (0..9): 7", " Track Status: 0A  FF  00  ROOM.REVERB.1   ");
    expectPage(headless().seenAtRead[2], page);   // as "3" is typed
    EXPECT_EQ(page[4], programLine(70));
    EXPECT_EQ(page[10], programLine(71));
    EXPECT_EQ(page[16], programLine(72));
    // The next pick replaces the whole page below the prompt.
    unpackPresetTracks(3);
    expectPage(headless().lastPresented,
               presetPage("Type 15", " Select a Preset (0..9): 3", " Track Status: 00  00  00  " + effectName(0)));
    closeInputFile();

    auto twenty = Ts10FileBuilder::presets(ts10::kTypeTwentyPresets);
    presets.into(twenty, 20);
    open(twenty.bytes());
    selectUntilKeysRunOut(20, "15{Enter}");
    unpackPresetTracks(15);
    page = presetPage("Type 16", " Select a Preset (0..19): 15", " Track Status: 00  00  00  " + effectName(0));
    expectPage(headless().lastPresented, page);
    EXPECT_EQ(page[4], programLine(150));
}

TEST_F(PresetTest, PageStartsWithTheFileNameAndHeaderText) {
    open(Ts10FileBuilder::presets(ts10::kTypeTwentyPresets).bytes());
    selectUntilKeysRunOut(20, "");
    EXPECT_EQ(screenRow(3), workRow("  Dos File: PRESETS" + std::string(9, ' ') +
                                    "TS-10 File:     TESTFILE    Type 16          "));
    EXPECT_EQ(screenRow(5), workRow(" Select a Preset (0..19): 0\xF9"));  // a dot fills the field
    EXPECT_EQ(cellAttr(4, 3) & 0x0F, 11);
}

TEST_F(PresetTest, ANumberAboveTheLastPresetClearsBelowThePromptAndAsksAgain) {
    PresetData presets;
    presets.presetTracks(3, 30);
    auto file = Ts10FileBuilder::presets(ts10::kTypeTwentyPresets);
    presets.into(file, 20);
    open(file.bytes());

    selectUntilKeysRunOut(20, "3{Enter}25{Enter}");
    EXPECT_EQ(screenRow(5), workRow(" Select a Preset (0..19): 25"));
    for (int row = 6; row <= 24; ++row) EXPECT_EQ(screenRow(row), workRow("")) << row;
}

TEST_F(PresetTest, EscAtThePromptEndsThePageWithABlank) {
    open(Ts10FileBuilder::presets(ts10::kTypeTenPresets).bytes());
    startHeadless("{Esc}");
    setWorkWindow();
    selectPreset(10);
    EXPECT_EQ(lastKey, kKeyBlank);
}

}  // namespace
