#include "cli/list_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "platform/printer_device.h"
#include "support/cli_samples.h"
#include "support/shell/menu_function.h"
#include "support/temp_dir.h"
#include "support/ts10conv_run.h"
#include "cli/cli_reset.h"

namespace {

class CliListTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCli();
        settings.otherDirectory = dir.path();
        settings.midiDirectory = dir.path();
        ::setenv("TS10_PRINTER", printer.path("LPT1").c_str(), 1);
    }
    void TearDown() override {
        closePrinterDevice();
        ::unsetenv("TS10_PRINTER");
    }
    TempDir dir;
    TempDir printer;
};

TEST_F(CliListTest, PrintsWhatF1AndF2Print) {
    dir.write("SONGS.EFT", sampleSequenceFile().bytes());
    sampleMidiFile().save(dir.path("TUNE.MID"));
    // F1: the file, then entries 1, 2 and 3 to the printer; F2: the MIDI file to the printer.
    // The printer listings look for a key between tracks, so the keys after each come later.
    runMenuFunction(kFunctionListTs10,
                    "{Enter}{Enter}Y{wait 100}{CtrlBS}2{Enter}Y{wait 100}{CtrlBS}3{Enter}Y{wait 100}{Esc}{Esc}");
    runMenuFunction(kFunctionListMidi, "{Enter}Y{wait 100}{Esc}");
    closePrinterDevice();
    const std::string printed = printer.read("LPT1");
    ASSERT_NE(printed.find("Sequence: INTRO"), std::string::npos);
    ASSERT_NE(printed.find("Sequence: VERSE"), std::string::npos);
    ASSERT_NE(printed.find("Song: $TUNE"), std::string::npos);
    ASSERT_NE(printed.find("Seq/Track Name:  Lead"), std::string::npos);

    // One file alone is listed as printed; with several, each listing begins with a line
    // that names its file, also behind the form feed that ends a TS-10 listing.
    const std::string ts10 = runTs10conv(dir.path(), {"list", "SONGS.EFT"}).out;
    const std::string midi = runTs10conv(dir.path(), {"list", "TUNE.MID"}).out;
    EXPECT_EQ(ts10 + midi, printed);
    const ProcessRun run = runTs10conv(dir.path(), {"list", "SONGS.EFT", "NOPE.MID", "TUNE.MID"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ts10conv: NOPE.MID: no such file\n");
    EXPECT_EQ(run.out, "==> SONGS.EFT <==\r\n" + ts10 + "\r\n==> TUNE.MID <==\r\n" + midi);
}

// The lines of a text that begin with `start`, as grep -c '^start' counts them.
int linesBeginningWith(const std::string& text, const std::string& start) {
    int count = 0;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (text.compare(at, start.size(), start) == 0) ++count;
        if (text.find('\n', at) == std::string::npos) break;
    }
    return count;
}

TEST_F(CliListTest, ListingsForScripts) {
    dir.write("SONGS.EFT", sampleSequenceFile().bytes());
    dir.write("OTHER.EFT", sampleSequenceFile().bytes());
    sampleMidiFile().save(dir.path("TUNE.MID"));
    const ProcessRun mixed = runTs10conv(dir.path(), {"list", "SONGS.EFT", "TUNE.MID", "OTHER.EFT", "SONGS.EFT"});
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_EQ(linesBeginningWith(mixed.out, "==> "), 4);

    // --plain: what is printed, with LF line ends and no form feeds.
    for (const char* file : {"SONGS.EFT", "TUNE.MID"}) {
        std::string expected;
        for (char c : runTs10conv(dir.path(), {"list", file}).out)
            if (c != '\r' && c != '\f') expected += c;
        EXPECT_EQ(runTs10conv(dir.path(), {"list", "--plain", file}).out, expected);
    }
    const ProcessRun plain =
        runTs10conv(dir.path(), {"list", "--plain", "SONGS.EFT", "TUNE.MID", "OTHER.EFT", "SONGS.EFT"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find_first_of("\r\f"), std::string::npos);
    EXPECT_EQ(linesBeginningWith(plain.out, "==> "), 4);
    EXPECT_NE(plain.out.find("\n==> TUNE.MID <==\n\n Track 1\n"), std::string::npos);

    // --seq: one sequence or song, as a listing of the whole file holds it.
    const std::string whole = runTs10conv(dir.path(), {"list", "SONGS.EFT"}).out;
    const ProcessRun second = runTs10conv(dir.path(), {"list", "SONGS.EFT", "--seq", "2"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out.rfind("Sequence: VERSE", 0), 0u) << second.out;
    EXPECT_EQ(second.out.back(), '\f');
    EXPECT_EQ(second.out.find('\f'), second.out.size() - 1);
    EXPECT_NE(whole.find(second.out), std::string::npos);
    const ProcessRun song = runTs10conv(dir.path(), {"list", "SONGS.EFT", "--seq", "3,1"});
    EXPECT_EQ(song.out.rfind(" Song: $TUNE", 0), 0u) << song.out;
    EXPECT_NE(song.out.find("\fSequence: INTRO"), std::string::npos);
    EXPECT_EQ(song.out.find("Sequence: VERSE"), std::string::npos);
}

TEST_F(CliListTest, OneSequenceFileIsListedWhole) {
    // With a single sequence the keys go from the file straight to the printer question; no entry
    // is picked first as in the test above.
    ts10::Ts10FileBuilder file = ts10::Ts10FileBuilder::oneSequence();
    file.entry(1, ts10::SequenceEntry().name("ALONE").measures(1),
               ts10::EventBlock().track(1, ts10::TrackBuilder().longDelay(1).note(40, 90, 96, 96).endOfTrack()));
    dir.write("ALONE.EFT", file.bytes());
    runMenuFunction(kFunctionListTs10, "{Enter}Y{wait 100}{Esc}");
    closePrinterDevice();
    const ProcessRun run = runTs10conv(dir.path(), {"list", "ALONE.EFT"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, printer.read("LPT1"));
    EXPECT_NE(run.out.find("Sequence: ALONE"), std::string::npos);
}

}  // namespace
