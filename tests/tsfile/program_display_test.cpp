/*
 * Checks the pages a program listing draws: voices 1 to 3, voices 4 to 6, then a summary with one
 * column per voice. Each test builds its program data, puts it 512 bytes into a temporary file,
 * opens that file and calls showProgram with scripted keys. Every page ends in a key wait, so the
 * number of keys decides which page is left on the screen for the checks to read.
 */
#include "tsfile/program_display.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "console/colours.h"
#include "console/keys.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "support/console/headless.h"
#include "support/program_builder.h"
#include "support/temp_dir.h"
#include "tsfile/tsfile_reset.h"

namespace {

using ts10::EnvelopeBytes;
using ts10::ProgramRecordBuilder;

// A screen row of the work window: `text` from window column 1 (screen column 2) on.
std::string workRow(const std::string& text) {
    std::string row = " " + text;
    // Padding to the full width makes characters left over to the right of the text fail the
    // comparison.
    row.resize(80, ' ');
    return row;
}

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Voices whose columns can be told apart: voice 1 carries most values, voices 4 and 6 the
// wave classes without a list and beyond the table.
std::vector<uint8_t> grandPiano() {
    // Designated initialisers have to follow the member order of EnvelopeBytes, which is not the
    // column order of the page. PK, B1, B2, VL and VATK are shown on a scale of 0 to 99: 64 * 99 /
    // 127 = 49.9 appears as 50, and 5 as 4. D1, D2 and REL appear as stored, and the top bit of
    // ATK 0x85 becomes the star in "5*".
    const EnvelopeBytes env{.vrel = 0xFF, .atk = 0x85, .pk = 127, .d1 = 12, .b1 = 64,
                            .d2 = 200,   .b2 = 5,     .d3 = 0,   .sl = 0,  .rel = 0x05,
                            .vl = 100,   .vatk = 127, .trk = 0x80};
    // Some bytes read differently on the two kinds of page: root 0xFE is 254 on a voice page but
    // -2 in the summary, and fine 0x80 is 128 but -128. The byte 0x4B carries two values,
    // direction 4 in its high half and ModSrc 11 in its low half.
    return ProgramRecordBuilder()
        .name("GRAND PIANO")
        .effect(53)
        .wave(1, 0, 19)
        .voiceByte(1, ts10::kVoiceRootAt, 0xFE)
        .voiceByte(1, ts10::kVoiceFineAt, 5)
        .voiceByte(1, ts10::kVoicePtchTblAt, 100)
        .envelope(1, 1, env)
        .delay(1, 300)
        .voiceByte(1, ts10::kVoiceShiftAt, 0xF4)
        .voiceByte(1, ts10::kVoiceDirectionModSrcAt, 0x4B)
        .voiceByte(1, ts10::kVoiceModAmtAt, 0xFF)
        .voiceByte(1, ts10::kVoiceSampStrtAt, 64)
        .wave(2, 1, 24)
        .wave(3, 5, 0)
        .wave(4, 14, 77)
        .voiceByte(4, ts10::kVoiceRootAt, 14)
        .wave(5, 15, 0)
        .delay(5, 65535)
        .voiceByte(5, ts10::kVoiceFineAt, 0x80)
        .wave(6, 16, 3)
        .bytes();
}

const std::string kEnvelopeHeading = "PK  B1  B2  SL  VL  ATK  D1  D2  D3  REL  TRK VATK VREL";
const std::string kZeroEnvelope = "  0   0   0   0   0   0    0   0   0   0   +00   0  +00";

class ProgramDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTsfile();
    }
    void TearDown() override { closeInputFile(); }

    // The 512 zero bytes in front put the data where the default `at` of showUntilKeysRunOut
    // expects it.
    void openProgramFile(const std::vector<uint8_t>& data) {
        std::vector<uint8_t> file(512 + data.size(), 0);
        std::copy(data.begin(), data.end(), file.begin() + 512);
        dir.write("P.EFT", file);
        ASSERT_TRUE(openInputFile(dir.path("P.EFT")));
    }

    // Shows the program with `keys` and stops at the first key wait the script does not cover,
    // so that the page standing there can be read.
    void showUntilKeysRunOut(const std::string& keys, int start = 1, int step = 1, uint32_t at = 512) {
        startHeadless(keys);
        setWorkWindow();
        setColour(kTextColour);
        // The exception leaves the current page on the screen: no keys stop at voices 1 to 3, one
        // key at voices 4 to 6, two keys at the summary.
        EXPECT_THROW(showProgram(start, step, at), std::runtime_error);
    }

    TempDir dir;
};

TEST_F(ProgramDisplayTest, FirstVoicePageShowsNameEffectWavesAndVoices1To3) {
    openProgramFile(grandPiano());
    showUntilKeysRunOut("");

    EXPECT_EQ(screenRow(3), workRow(" Program Name: GRAND PIANO" + blanks(5) + " Effect: DRY/BYPASSED       "));
    EXPECT_EQ(screenRow(5), workRow(" Waves: SYNTH-VOX  DULCIMER   EL-BASS-1  WAVE-LIST  DRUM-MAP   UNDEFINED"));
    EXPECT_EQ(screenRow(7), workRow(" SYNTH-VOX" + blanks(11) + kEnvelopeHeading));
    EXPECT_EQ(screenRow(8), workRow(" Root:  254    Env1: 99  50   4   0  78   5*  12 200   0   5   +00  99  -01"));
    EXPECT_EQ(screenRow(9), workRow(" Fine:    5    Env2:" + kZeroEnvelope));
    EXPECT_EQ(screenRow(10), workRow(" PtchTbl: 100  Env3:" + kZeroEnvelope));
    EXPECT_EQ(screenRow(12), workRow(" DULCIMER " + blanks(11) + kEnvelopeHeading));
    EXPECT_EQ(screenRow(15), workRow(" PtchTbl: 0    Env3:" + kZeroEnvelope));
    EXPECT_EQ(screenRow(17), workRow(" EL-BASS-1" + blanks(11) + kEnvelopeHeading));
    EXPECT_EQ(screenRow(20), workRow(" PtchTbl: 0    Env3:" + kZeroEnvelope));
    EXPECT_EQ(screenRow(21), workRow(""));

    // Wave names, voice values and the heading in the label colour, envelope values in 10.
    EXPECT_EQ(cellAttr(3, 7) & 0x0F, 11);
    EXPECT_EQ(cellAttr(3, 8) & 0x0F, 11);
    EXPECT_EQ(cellAttr(23, 7) & 0x0F, 11);
    // Column 17 is the E of "Env1:", so that label has the same colour as the values after it.
    EXPECT_EQ(cellAttr(17, 8) & 0x0F, 10);
}

TEST_F(ProgramDisplayTest, SecondVoicePageWritesVoices4To6OverTheFirst) {
    openProgramFile(grandPiano());
    showUntilKeysRunOut("x");

    EXPECT_EQ(screenRow(3), workRow(" Program Name: GRAND PIANO" + blanks(5) + " Effect: DRY/BYPASSED       "));
    EXPECT_EQ(screenRow(7), workRow(" WAVE-LIST" + blanks(11) + kEnvelopeHeading));
    EXPECT_EQ(screenRow(8), workRow(" Root:   14    Env1:" + kZeroEnvelope));
    // Voice 1 showed "PtchTbl: 100" on this row; nothing of it is left.
    EXPECT_EQ(screenRow(10), workRow(" PtchTbl: 0    Env3:" + kZeroEnvelope));
    EXPECT_EQ(screenRow(12), workRow(" DRUM-MAP " + blanks(11) + kEnvelopeHeading));
    EXPECT_EQ(screenRow(14), workRow(" Fine:  128    Env2:" + kZeroEnvelope));
    EXPECT_EQ(screenRow(17), workRow(" UNDEFINED" + blanks(11) + kEnvelopeHeading));
}

TEST_F(ProgramDisplayTest, SummaryPageHasAColumnPerVoice) {
    openProgramFile(grandPiano());
    showUntilKeysRunOut("xx");

    // Voices 2 to 6 in fields of 11 characters, for the rows where only voice 1 carries a value.
    const std::string zeroColumns = "          0          0          0          0          0";
    const std::string plainSigned = "        +00        +00        +00        +00        +00";
    // Oct/Semi splits the signed root by twelve: 14 gives +1 and +02, while -2 gives octave 0 with
    // its minus sign kept. SampStrt 64 appears as 50, as an envelope level of 64 does.
    const std::vector<std::string> expected = {
        " Program Name: GRAND PIANO    Effect: DRY/BYPASSED       ",
        "",
        "              Voice 1    Voice 2    Voice 3    Voice 4    Voice 5    Voice 6",
        "              O L R B    O L R B    O L R B    O L R B    O L R B    O L R B",
        " Waves:      SYNTH-VOX  DULCIMER   EL-BASS-1  WAVE-LIST  DRUM-MAP   UNDEFINED",
        " Class:      KEYBOARD   STRINGS    BASS-SND   WAVE-LIST  DRUM-MAP   UNDEFINED",
        " Delay:         300          0          0          0      65535          0",
        " Shift:         -12" + plainSigned,
        " Direction:       4" + zeroColumns,
        " ModSrc:         11" + zeroColumns,
        " ModAmt:        -01" + plainSigned,
        " SampStrt:       50" + zeroColumns,
        " Oct/Semi:  -0  -02    +0  +00    +0  +00    +1  +02    +0  +00    +0  +00",
        " Finetune:      +05        +00        +00        +00        -128        +00",
        "",
        " Press any key to Exit",
    };
    EXPECT_EQ(screenRow(2), workRow(""));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(screenRow(static_cast<int>(i) + 3), workRow(expected[i])) << "work row " << i + 2;
}

TEST_F(ProgramDisplayTest, AnyKeyAdvancesAndTheSummaryEndsTheListing) {
    openProgramFile(grandPiano());
    startHeadless("{Esc}{Esc}{Esc}");
    setWorkWindow();
    // Esc advances like another key: the first two lead to the summary and the third ends the
    // call, so the script covers every wait and nothing is thrown.
    showProgram(1, 1, 512);
    EXPECT_EQ(lastKey, kKeyEsc);
    EXPECT_EQ(screenRow(18), workRow(" Press any key to Exit"));
}

TEST_F(ProgramDisplayTest, SecondHalfOfAPairIsShown) {
    // The two records differ in name, effect and wave, so text taken from the wrong half would
    // show.
    const auto first = ProgramRecordBuilder().name("FIRST HALF").effect(0).wave(1, 0, 0).bytes();
    const auto second = ProgramRecordBuilder().name("OTHER HALF").effect(13).wave(1, 13, 7).bytes();
    openProgramFile(ts10::interleavePair(first, second));
    // Start 2 with step 2 picks the second record of the pair; the defaults of 1 and 1 read a
    // record stored on its own.
    showUntilKeysRunOut("", 2, 2, 512);

    EXPECT_EQ(screenRow(3), workRow(" Program Name: OTHER HALF " + blanks(5) + " Effect: ????????????????"));
    EXPECT_EQ(textAt(3, 7, 9), "XWAVE-Z  ");
}

}  // namespace
