// Batch mode ("CM"): the main menu's F4 takes the MIDI files of the MIDI directory one after
// another, without a question, and converts each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "app/shell/main_functions.h"
#include "app/shell/shell_reset.h"
#include "console/keys.h"
#include "console/screen.h"
#include "convert/ts10_writer.h"
#include "core/byte_reader.h"
#include "smf/reader.h"
#include "support/console/headless.h"
#include "support/convert/ts10_output.h"
#include "support/fatal_trap.h"
#include "support/midi_samples.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"

namespace {

bool screenShows(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (screenRow(row).find(text) != std::string::npos) return true;
    return false;
}

// The conversion as the selection hands the open file on; it notes what it got.
std::vector<std::string> converted;
void noteConversion() {
    converted.push_back(std::to_string(smfHeader.trackCount) + " tracks at " + std::to_string(byteReader.position));
}

SmfBuilder emptyTracks(uint16_t tracks) {
    SmfBuilder file;
    file.format(1).division(120);
    for (uint16_t t = 0; t < tracks; ++t) file.track().endOfTrack();
    return file;
}

class BatchModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetShell();
        trapFatalFileErrors();
        converted.clear();
        startHeadless();  // no key at all
        setWorkWindow();
        settings.midiDirectory = dir.path();
        settings.otherDirectory = dir.path();
        settings.midiExtension = ".MID";
        settings.batchConvert = true;
        shell.mainFunction = kFunctionConvertMidi;
    }
    void TearDown() override { resetShell(); }

    void addFile(const std::string& stem, const SmfBuilder& file) { file.save(dir.path(stem + ".MID")); }
    TempDir dir;
};

TEST_F(BatchModeTest, EveryFileIsHandedToTheConversionWithoutAQuestion) {
    for (const char* stem : {"C", "A", "B"}) addFile(stem, emptyTracks(static_cast<uint16_t>(stem[0] - 'A' + 1)));
    convertMidiFile = noteConversion;
    runMidiFunction();  // the main menu's F4 with "CM": the browser until it ends
    EXPECT_EQ(converted, (std::vector<std::string>{"1 tracks at 14", "2 tracks at 14", "3 tracks at 14"}));
    EXPECT_TRUE(headless().seenAtRead.empty());
    EXPECT_EQ(lastKey, kKeyEsc);
    EXPECT_EQ(shell.pickNumber, 4);
}

TEST_F(BatchModeTest, AnEmptyDirectoryShowsTheEmptyPageAndEnds) {
    runMidiFunction();
    EXPECT_TRUE(screenShows("No Midi Files Found in " + dir.path()));
    EXPECT_TRUE(screenShows("Select another Directory or Copy Midi Files using MS-DOS."));
    EXPECT_TRUE(converted.empty());
    EXPECT_EQ(lastKey, kKeyEsc);
}

TEST_F(BatchModeTest, EveryFileOfTheMidiDirectoryBecomesATs10File) {
    settings.midiDirectory = dir.path("midi/");
    settings.otherDirectory = dir.path("ts10/");
    std::filesystem::create_directory(settings.midiDirectory);
    std::filesystem::create_directory(settings.otherDirectory);
    songOfPianoAndDrums().save(settings.midiDirectory + "SONG.MID");
    tracksOfMiddleC(14).save(settings.midiDirectory + "many.mid");
    SmfBuilder single;
    single.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    single.save(settings.midiDirectory + "Single.Mid");
    dir.write("ts10/SINGLE.EFT", std::string("old"));
    runMidiFunction();
    EXPECT_EQ(lastKey, kKeyEsc);
    for (const char* name : {"MANY", "SINGLE", "SONG"}) {
        const std::string file = dir.read(std::string("ts10/") + name + ".EFT");
        EXPECT_EQ(file.substr(18, std::string(name).size()), name);
        EXPECT_EQ(file.size() % 512, 0u) << name;
    }
    // The first twelve of the 14 tracks that qualify.
    const std::string many = dir.read("ts10/MANY.EFT");
    EXPECT_NE(ts10Track(many, 12), "");
    EXPECT_EQ(bigEndian(many, kEventBlockStart + 4 + 4 * 13), 0u);
    EXPECT_EQ(ts10Track(dir.read("ts10/SINGLE.EFT"), 2), "");
}

}  // namespace
