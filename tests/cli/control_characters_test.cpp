// Text from a file never drives the terminal. Whatever a track name, a text event or a
// sequence name holds, what the programs write shows its control characters (C0 but TAB, and
// C1 written in UTF-8) as "?": ts10conv's listings and part table on standard output, its
// warnings on standard error, the printer file of the menus and the warning lines of the
// conversion screen. The listings' own CR LF line ends and form feeds stay.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "cli/cli_reset.h"
#include "console/editor.h"
#include "platform/terminal.h"
#include "platform/printer_device.h"
#include "support/console/headless.h"
#include "support/shell/menu_function.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "support/ts10conv_run.h"

namespace {

// ESC, BEL, CR and U+009B (the one-character CSI): a new window title, a cleared screen, a
// jump back to the start of the line and a colour, if a terminal were given them.
const std::string kHostile = "\x1b]0;PWNED\x07\x1b[2J\rX\xC2\x9B" "31m";
const std::string kHostileShown = "?]0;PWNED??[2J?X?31m";
// A TS-10 name has 11 characters of 7-bit text.
const std::string kHostileName = "\x1b[2J\x07\rSEQ\x1b]";
const std::string kHostileNameShown = "?[2J??SEQ?]";

// The bytes of an output that a terminal acts on, in hex: C0 but TAB, and C1 in UTF-8. The
// line ends are the program's own: "\n" of messages and tables, and in a listing CR LF and
// the form feed (which are taken out first, so that a CR of the file's own stands out).
std::string terminalControls(std::string out, bool listing) {
    if (listing) {
        for (const std::string own : {"\r\n", "\f"})
            for (size_t at = out.find(own); at != std::string::npos; at = out.find(own, at)) out.erase(at, own.size());
    }
    std::string found;
    for (size_t at = 0; at < out.size(); ++at) {
        const auto byte = static_cast<uint8_t>(out[at]);
        const bool c0 = byte < 0x20 && byte != '\t' && (listing || byte != '\n');
        const bool c1 = byte == 0xC2 && at + 1 < out.size() && (static_cast<uint8_t>(out[at + 1]) & 0xE0) == 0x80;
        if (!c0 && !c1) continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X ", byte);
        found += hex;
    }
    return found;
}

// A tempo track and thirteen tracks of one note each, every one named by the hostile text
// and holding it as a text and a lyric: the thirteenth part is more than a sequence holds,
// so the warning names it.
SmfBuilder hostileMidiFile() {
    SmfBuilder smf;
    smf.format(1).track().trackName(0, kHostile).text(0, 0x01, kHostile).tempo(0, 500000).endOfTrack(96);
    for (int t = 1; t <= 13; ++t)
        smf.track().trackName(0, kHostile).text(0, 0x05, kHostile).noteOn(0, 0, 60, 90).noteOff(96, 0, 60).endOfTrack();
    return smf;
}

ts10::Ts10FileBuilder hostileTs10File() {
    ts10::Ts10FileBuilder file = ts10::Ts10FileBuilder::oneSequence();
    file.entry(1, ts10::SequenceEntry().name(kHostileName).measures(1),
               ts10::EventBlock().track(1, ts10::TrackBuilder().longDelay(1).note(40, 90, 96, 96).endOfTrack()));
    return file;
}

class ControlCharactersTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCli();
        hostileMidiFile().save(dir.path("HOSTILE.MID"));
        dir.write("NAMES.EFT", hostileTs10File().bytes());
        settings.midiDirectory = dir.path() + "/";
        settings.otherDirectory = dir.path() + "/";
        settings.midiExtension = ".MID";
        ::setenv("TS10_PRINTER", printer.path("LPT1").c_str(), 1);
    }
    void TearDown() override {
        closePrinterDevice();
        ::unsetenv("TS10_PRINTER");
    }
    // The characters of the cells, one row a line.
    static std::string cellsText(const ScreenImage& image) {
        std::string text;
        for (const auto& row : image.cells) {
            for (const ScreenCell& cell : row) text += static_cast<char>(cell.character);
            text += '\n';
        }
        return text;
    }
    TempDir dir;
    TempDir printer;
};

TEST_F(ControlCharactersTest, NoControlCharacterOfAFileReachesWhatTheProgramsWrite) {
    // F1 and F2 to the printer.
    runMenuFunction(kFunctionListTs10, "{Enter}Y{wait 100}{Esc}");
    runMenuFunction(kFunctionListMidi, "{Enter}Y{wait 100}{Esc}");
    closePrinterDevice();
    // F4: the file, no maps, the name offered, the first twelve parts; the report stays in
    // view until a key is pressed.
    runMenuFunction(kFunctionConvertMidi, "{Enter}{Enter}{Enter}{Enter}Y{Enter}{Esc}");
    std::string screens;
    for (const ScreenImage& seen : headless().seenAtRead) screens += cellsText(seen);
    // The marks that a path on the status row is cut are the screen's own characters.
    std::erase_if(screens, [](char c) { return c == kFieldCutBefore || c == kFieldCutAfter; });

    const struct {
        const char* what;
        std::string output;
        bool listing;          // CR LF and form feeds are the output's own
        std::string shown;     // the hostile text as it must appear
    } cases[] = {
        {"list of a MIDI file", runTs10conv(dir.path(), {"list", "HOSTILE.MID"}).out, true, kHostileShown},
        {"list of a TS-10 file", runTs10conv(dir.path(), {"list", "NAMES.EFT"}).out, true, kHostileNameShown},
        {"tracks", runTs10conv(dir.path(), {"tracks", "HOSTILE.MID"}).out, false, kHostileShown},
        {"a warning of to-ts10", runTs10conv(dir.path(), {"to-ts10", "HOSTILE.MID", "-o", "out"}).err, false,
         "Left out: Part 14 (Track 14 ch 1 '" + kHostileShown + "'), 1 note"},
        {"the printer file, F1", printer.read("LPT1"), true, kHostileNameShown},
        {"the printer file, F2", printer.read("LPT1"), true, "Seq/Track Name:  " + kHostileShown},
        {"the screens of F4 with their warning line", screens, false,
         "Left out: Part 14 (Track 14 ch 1 '" + kHostileShown + "'), 1 note"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(terminalControls(c.output, c.listing), "") << c.what << ":\n" << c.output;
        EXPECT_NE(c.output.find(c.shown), std::string::npos) << c.what << ":\n" << c.output;
    }
}

}  // namespace
