/*
 * Checks that the five-line parameter block of a track comes out the same on the screen and on the
 * printer, and that its pieces of text are right. The fixture unpacks one 21-byte window into
 * seqFile.trackParams[3]; the screen and printer tests show that track and compare it with the
 * shared kBlock. The last test does without the fixture and fills a TrackParams directly.
 */
#include "tsfile/param_block.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "console/printer.h"
#include "console/screen.h"
#include "platform/printer_device.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "tsfile/container.h"
#include "tsfile/tsfile_reset.h"

namespace {

class ParamBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTsfile();
        startHeadless();
        setWorkWindow();
        // Track 3: MIDI channel 15, transposed down 13, range A0 to C8, mono at the centre,
        // Sus and Rst on, program 12 in bank 1, detuned by -1.
        std::array<uint8_t, 21> w{};
        w[0] = 0xFF;
        // 0xF3 is -13 as a signed byte; the block splits it into octave -1 and semitone -1, shown
        // as "Trans  -1  -01".
        w[1] = 0xF3;
        w[2] = 100;
        // Key 21 is A0 and key 108 is C8; the top bits set here do not change the names shown.
        w[4] = 0x80 | 21;
        w[5] = 0x80 | 108;
        w[6] = 1;
        w[7] = 127;
        w[10] = 0xC0;
        w[16] = 0x0F;
        w[17] = 0x06 | 0x30;  // Midi Loop, effect bus DRY
        w[19] = 1;
        w[20] = 12;
        seqFile.trackParams[3] = unpackTrackParams(w.data());
    }
    void TearDown() override {
        closePrinterDevice();
        // The variable belongs to the whole process, so it is removed to keep later tests from
        // using this path.
        unsetenv("TS10_PRINTER");
    }
    TempDir dir;
};

const std::vector<std::string> kBlock = {
    " Prg  12   MidiProg   0   PatSel LIVE   Atk -64   Sus ON    Range  A0 / C8",
    " Bnk   1   MidiBank   0   Press  NONE   Rel -64   Sos Off   Trans  -1  -01",
    " Vol 100   MidiChan  16   Pedal  Off    Brt -64   Bnd Off   Detune     -01",
    " Pan +00   Midi Loop      VelSen -16    Tmb   0   Mod Off   Veloc    1/127",
    " MONO       EffBus DRY     ExtCtl   0    Rat -64   Rst ON    AllOff Off",
};

// Drops the first and last screen columns and the trailing blanks. In an all-blank row
// find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string trimmed(std::string row) {
    row = row.substr(1, 78);
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

TEST_F(ParamBlockTest, FiveLinesOnTheScreenInLabelAndValueColours) {
    gotoXY(1, 1);
    showTrackParams(3);
    for (int line = 0; line < 5; ++line) EXPECT_EQ(trimmed(screenRow(2 + line)), kBlock[line]);
    EXPECT_EQ(whereY(), 6);
    // Window column 1, row 1 is screen column 2, row 2; the mask keeps the foreground colour.
    auto colourAt = [](int windowColumn, int windowRow) { return cellAttr(windowColumn + 1, windowRow + 1) & 0x0F; };
    EXPECT_EQ(colourAt(2, 1), 11);   // "Prg"
    EXPECT_EQ(colourAt(8, 1), 10);   // 12
    EXPECT_EQ(colourAt(68, 1), 10);  // "A0 "
    EXPECT_EQ(colourAt(71, 1), 11);  // "/ "
    EXPECT_EQ(colourAt(73, 1), 10);  // "C8 "
    EXPECT_EQ(colourAt(71, 4), 11);  // the "/" between the velocities
    EXPECT_EQ(colourAt(72, 4), 10);
    EXPECT_EQ(colourAt(2, 5), 10);   // "MONO" is a value
}

TEST_F(ParamBlockTest, TrackZeroHasNoBlock) {
    gotoXY(5, 3);
    showTrackParams(0);
    printTrackParams(0);
    EXPECT_EQ(whereX(), 5);
    EXPECT_EQ(whereY(), 3);
    EXPECT_EQ(trimmed(screenRow(4)), "");
}

TEST_F(ParamBlockTest, TheSameLinesOnThePrinter) {
    setenv("TS10_PRINTER", dir.path("LPT1").c_str(), 1);
    printTrackParams(3);
    std::string expected;
    for (const std::string& line : kBlock) expected += line + "\r\n";
    expected.insert(expected.find("\r\n"), " ");  // "C8 " keeps its blank
    EXPECT_EQ(dir.read("LPT1"), expected);
}

TEST(ParamLines, StereoAndTheSwitchesOfTheirOwnBits) {
    TrackParams p;
    p.pan = 0x40;
    // These are the four switches the fixture leaves off, so the two sets of data together show
    // all six switches both on and off.
    p.switches = kSwitchSostenuto | kSwitchBend | kSwitchMod | kSwitchAllOff;
    const std::vector<ParamLine> lines = trackParamLines(p);
    auto text = [&](int n) {
        std::string t;
        for (const ParamPiece& piece : lines[static_cast<size_t>(n)]) t += piece.text;
        return t;
    };
    EXPECT_EQ(text(0).substr(50, 9), "Sus Off  ");
    EXPECT_EQ(text(1).substr(50, 9), "Sos ON   ");
    EXPECT_EQ(text(2).substr(50, 9), "Bnd ON   ");
    EXPECT_EQ(text(3).substr(50, 9), "Mod ON   ");
    EXPECT_EQ(text(4).substr(0, 8), " Stereo ");
    EXPECT_EQ(text(4).substr(50, 9), "Rst Off  ");
    EXPECT_EQ(text(4).substr(60), "AllOff ON ");
}

}  // namespace
