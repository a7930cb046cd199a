#include "support/fuzz/fuzz_runs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/services/settings.h"
#include "console/screen.h"
#include "convert/map_file.h"
#include "convert/patch_map.h"
#include "smf/scan_results.h"
#include "support/console/headless.h"
#include "support/smf_builder.h"
#include "support/ts10_builder.h"
#include "tsfile/container.h"
#include "tsfile/program_record.h"
#include "tsfile/track_params.h"

namespace {

using namespace ts10;

class FuzzRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareFuzzRuns();
        // Outside the folder the runs empty, so that it survives them.
        printer = std::filesystem::temp_directory_path() / ("ts10printer" + std::to_string(::getpid()));
        ::setenv("TS10_PRINTER", printer.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(printer); }
    std::string printerText() const {
        std::ifstream in(printer, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path printer;
};

// Entry 3 stays empty between the sequences and the song, so a run has to pass over a gap. The
// delays of track 0 add up to 1 + 767 = 768 clocks, which is two measures of four quarter notes at
// 96 clocks each and agrees with measures(2).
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
    // The song's file name lacks the $ that its entry name begins with.
    for (const char* file : {"INTRO.MID", "VERSE.MID", "CHORUS.MID"})
        EXPECT_TRUE(std::filesystem::exists(fuzzFolder() + file)) << file;
}

TEST_F(FuzzRunsTest, ViewRunsDrawEveryPictureOfMidiAndTs10Files) {
    auto svg = [](const char* name) {
        std::ifstream in(fuzzFolder() + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::vector<uint8_t> ts10 = twoSequencesAndASong().bytes();
    runTs10Views(ts10.data(), ts10.size());
    // The last entry drawn is the song, against itself without a difference.
    EXPECT_NE(svg("FUZZ.svg").find("<title>FUZZ.EFT  Song 4: $CHORUS</title>"), std::string::npos);
    EXPECT_NE(svg("AGAINST.svg").find(">0 notes differ</text>"), std::string::npos);

    SmfBuilder midi;
    midi.format(0).division(96).track().trackName(0, "Melody").noteOn(0, 0, 60, 100).noteOff(96, 0, 60).endOfTrack();
    const std::vector<uint8_t> bytes = midi.bytes();
    runMidiViews(bytes.data(), bytes.size());
    EXPECT_NE(svg("FUZZ.svg").find(">1 Melody  ch 1  prg -</text>"), std::string::npos);
}

TEST_F(FuzzRunsTest, Ts10BrowserRunShowsThePrograms) {
    const std::vector<uint8_t> bytes = Ts10FileBuilder::programs(kTypeThirtyPrograms)
                                           .programName(1, "PIANO").programName(30, "LAST ONE").bytes();
    runTs10Browser(bytes.data(), bytes.size());
    // The program display read the last program picked.
    EXPECT_EQ(programDisplay.record.name, "LAST ONE   ");
}

TEST_F(FuzzRunsTest, Ts10BrowserRunShowsEveryPreset) {
    Ts10FileBuilder file = Ts10FileBuilder::presets(kTypeTwentyPresets);
    for (int k = 0; k < 20; ++k) {
        std::vector<uint8_t> preset(kPresetBytes, 0);
        // A different program in each preset makes the last one shown recognisable: k = 19 stores
        // 20.
        preset[20] = static_cast<uint8_t>(k + 1);  // the program of its first track
        file.preset(k, preset);
    }
    const std::vector<uint8_t> bytes = file.bytes();
    runTs10Browser(bytes.data(), bytes.size());
    // The track setups shown last are those of preset 19.
    EXPECT_EQ(seqFile.trackParams[1].program, 20);
}

// A MIDI file whose size sends the conversion run's listing to the printer or to the screen:
// the tempo track's marker grows until bit 1 of the size says so.
template <typename AddTracks>
std::vector<uint8_t> midiFileListedTo(bool toPrinter, AddTracks addTracks) {
    for (std::string marker = "M";; marker += "M") {
        SmfBuilder file;
        file.format(1).division(96).track().tempo(0, 500000).text(0, 6, marker).endOfTrack();
        addTracks(file);
        std::vector<uint8_t> bytes = file.bytes();
        if (midiToTs10ListsToPrinter(bytes.size()) == toPrinter) return bytes;
    }
}

TEST_F(FuzzRunsTest, MidiRunsListScanAndConvertTheFile) {
    auto melody = [](SmfBuilder& file) {
        file.track().trackName(0, "Melody").noteOn(0, 0, 60, 100).noteOff(96, 0, 60).endOfTrack();
    };
    const std::vector<uint8_t> bytes = midiFileListedTo(true, melody);

    runMidiListing(bytes.data(), bytes.size());
    EXPECT_NE(printerText().find("Melody"), std::string::npos);

    runMidiScan(bytes.data(), bytes.size());
    EXPECT_EQ(smfScan.scannedTracks, 2);

    // The batch conversion writes FUZZ.EFT, which the browser then lists to the printer, or
    // for a file of the other size on the screen.
    for (bool toPrinter : {true, false}) {
        SCOPED_TRACE(toPrinter ? "printer" : "screen");
        std::filesystem::remove(printer);
        const std::vector<uint8_t> input = midiFileListedTo(toPrinter, melody);
        runMidiToTs10(input.data(), input.size());
        EXPECT_TRUE(std::filesystem::exists(fuzzFolder() + "FUZZ.EFT"));
        EXPECT_EQ(printerText().find("Listing for Track # 1") != std::string::npos, toPrinter);
        EXPECT_EQ(screenShows("Listing for Track # 1"), !toPrinter);
    }
}

TEST_F(FuzzRunsTest, SetupFileRunLoadsTheMapsIntoTheConversionAndTheEditors) {
    resetPatchMap();
    // Must be set before the bytes are built, since patchMapFileBytes is given only the
    // description and takes the table from patchMap.
    patchMap.entries[5] = 0x0203;
    const std::vector<uint8_t> bytes = patchMapFileBytes(descriptionRecord("SHARED"));
    runSetupFiles(bytes.data(), bytes.size());
    // The drum editor read the same bytes last; the patch editor kept the table it loaded.
    EXPECT_EQ(mapDescriptionText(), "SHARED");
    EXPECT_EQ(patchMap.entries[5], 0x0203);
    EXPECT_TRUE(screenShows("S E T   D R U M   N O T E S"));
}

TEST_F(FuzzRunsTest, SettingsRunReadsTheFileAndShowsItOnTheSetupScreens) {
    std::string text;
    for (int n = 1; n <= kFilterCount; ++n) text += (n == 3 ? "Filter " : "Allow ") + std::to_string(n) + "\r\n";
    text += "\r\n\r\n.MID\r\nRD+\r\nDC[10]\r\n";
    runSettingsFile(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // As saved and read back, and as the directories screen left them.
    EXPECT_FALSE(settings.filters.allowed[3]);
    EXPECT_TRUE(settings.filters.allowed[7]);
    EXPECT_EQ(settings.midiExtension, ".MID");
    EXPECT_TRUE(screenShows("This Function selects where the files are stored"));
}

TEST_F(FuzzRunsTest, MidiToTs10RunAnswersTheWholeDialogue) {
    const std::vector<uint8_t> bytes = midiFileListedTo(true, [](SmfBuilder& file) {
        for (uint8_t t = 0; t < 13; ++t)
            file.track().program(0, t, t).noteOn(0, t, static_cast<uint8_t>(48 + t), 100)
                .noteOff(96, t, static_cast<uint8_t>(48 + t)).endOfTrack();
    });
    runMidiToTs10(bytes.data(), bytes.size());
    // The dialogue took every other one of the thirteen tracks, seven in all, and replaced
    // the twelve-track file of batch mode; F1 listed it.
    const std::string text = printerText();
    EXPECT_NE(text.find("Listing for Track # 7"), std::string::npos);
    EXPECT_EQ(text.find("Listing for Track # 8"), std::string::npos);
}

}  // namespace
