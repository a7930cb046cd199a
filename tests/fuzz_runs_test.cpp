/*
 * The tests feed well-formed files to the fuzzing entry points, to prove that these runs really
 * reach the code behind them. Each run takes raw bytes from a builder, and its effect is checked
 * in the printer text, in the files left in the fuzz folder or in global results such as smfScan.
 * The environment variable TS10_PRINTER must be set before a run, so SetUp does it.
 */
#include "support/fuzz_runs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "smf/scan_results.h"
#include "support/fatal_trap.h"
#include "support/smf_builder.h"
#include "support/ts10_builder.h"
#include "tsfile/program_record.h"

namespace {

using namespace ts10;

class FuzzRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        trapFatalFileErrors();
        prepareFuzzRuns();
        // Outside the folder the runs empty, so that it survives them.
        printer = std::filesystem::temp_directory_path() / ("ts10printer" + std::to_string(::getpid()));
        ::setenv("TS10_PRINTER", printer.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(printer); }
    // A printer file that does not exist gives an empty string, so a run that printed nothing
    // fails in the text search and not here.
    std::string printerText() const {
        std::ifstream in(printer, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path printer;
};

// Entry 3 is left out, so a run has to step over a gap to reach the song in entry 4.
Ts10FileBuilder twoSequencesAndASong() {
    const EventBlock block = EventBlock()
        .track(0, TrackBuilder().longDelay(1).longDelay(767).endOfTrack())
        .track(1, TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack());
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, SequenceEntry().name("INTRO").measures(2), block)
        .entry(2, SequenceEntry().name("VERSE").measures(2), block)
        .entry(4, SequenceEntry().name("$CHORUS").songSteps(1),
               EventBlock().step({1, 0, 0, 0, 2}).endOfSong().track(0, TrackBuilder().longDelay(1).endOfTrack()));
    return file;
}

TEST_F(FuzzRunsTest, Ts10RunsVisitEverySequenceAndSong) {
    const std::vector<uint8_t> bytes = twoSequencesAndASong().bytes();
    runTs10Browser(bytes.data(), bytes.size());
    const std::string text = printerText();
    for (const char* name : {"INTRO", "VERSE", "$CHORUS"}) EXPECT_NE(text.find(name), std::string::npos) << name;

    runTs10ToMidi(bytes.data(), bytes.size());
    // The $ in front of the song's name does not appear in its file name.
    for (const char* file : {"INTRO.MID", "VERSE.MID", "CHORUS.MID"})
        EXPECT_TRUE(std::filesystem::exists(fuzzFolder() + file)) << file;
}

TEST_F(FuzzRunsTest, Ts10BrowserRunShowsThePrograms) {
    // Programs 1 and 30 are the ends of the bank. Finding the second in the display shows that the
    // run went on to the last one; its name is padded with blanks to 11 characters.
    const std::vector<uint8_t> bytes = Ts10FileBuilder::programs(kTypeThirtyPrograms)
                                           .programName(1, "PIANO").programName(30, "LAST ONE").bytes();
    runTs10Browser(bytes.data(), bytes.size());
    // The program display read the last program picked.
    EXPECT_EQ(programDisplay.record.name, "LAST ONE   ");
}

TEST_F(FuzzRunsTest, MidiRunsListScanAndConvertTheFile) {
    SmfBuilder file;
    file.format(1).division(96)
        .track().tempo(0, 500000).endOfTrack()
        .track().trackName(0, "Melody").noteOn(0, 0, 60, 100).noteOff(96, 0, 60).endOfTrack();
    const std::vector<uint8_t> bytes = file.bytes();

    runMidiListing(bytes.data(), bytes.size());
    EXPECT_NE(printerText().find("Melody"), std::string::npos);

    runMidiScan(bytes.data(), bytes.size());
    EXPECT_EQ(smfScan.scannedTracks, 2);

    // The batch conversion writes FUZZ.EFT, which the browser then lists to the printer.
    std::filesystem::remove(printer);
    // The printer file was removed first, so the text found below can come only from this run and
    // not from the listing above.
    runMidiBatchConversion(bytes.data(), bytes.size());
    EXPECT_TRUE(std::filesystem::exists(fuzzFolder() + "FUZZ.EFT"));
    EXPECT_NE(printerText().find("Sequence: FUZZ"), std::string::npos);
}

}  // namespace
