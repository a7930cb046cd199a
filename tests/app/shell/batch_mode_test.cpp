// Batch mode ("CM"): the main menu's F4 takes the MIDI files of the MIDI directory one after
// another, without a question, and converts each.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "app/shell/main_functions.h"
#include "app/shell/startup.h"
#include "app/shell/shell_reset.h"
#include "console/keys.h"
#include "console/screen.h"
#include "convert/drum_map.h"
#include "convert/map_file.h"
#include "convert/ts10_writer.h"
#include "core/byte_reader.h"
#include "platform/file_io.h"
#include "smf/reader.h"
#include "support/console/headless.h"
#include "support/convert/ts10_output.h"
#include "support/midi_samples.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"

namespace {

// The conversion as the selection hands the open file on; it notes what it got.
std::vector<std::string> converted;
// Stands in for the real conversion. The track count tells which file was handed over, and the
// reader's position shows how far the file had been read by then.
void noteConversion() {
    converted.push_back(std::to_string(smfHeader.trackCount) + " tracks at " + std::to_string(byteReader.position));
}

// Each track holds nothing but its end-of-track event, so files built here differ only in their
// track count.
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
    // The stem gives the track count: 'C' - 'A' + 1 = 3, so A has 1 track, B 2 and C 3. Saving
    // them as C, A, B makes the expected order 1, 2, 3 depend on sorting by name, not on creation
    // order.
    for (const char* stem : {"C", "A", "B"}) addFile(stem, emptyTracks(static_cast<uint16_t>(stem[0] - 'A' + 1)));
    convertMidiFile = noteConversion;
    runMidiFunction();  // the main menu's F4 with "CM": the browser until it ends
    // Position 14 is the end of the header chunk: 4 bytes of identifier, 4 of length and 6 of
    // data. The conversion thus receives an open file whose header is read and whose first track
    // comes next.
    EXPECT_EQ(converted, (std::vector<std::string>{"1 tracks at 14", "2 tracks at 14", "3 tracks at 14"}));
    EXPECT_TRUE(headless().seenAtRead.empty());
    // The run ends as if Esc had been pressed, although no key was read; a caller sees the same
    // value in lastKey either way.
    EXPECT_EQ(lastKey, kKeyEsc);
    // One past the last of the three files.
    EXPECT_EQ(shell.pickNumber, 4);
}

TEST_F(BatchModeTest, AnEmptyDirectoryShowsTheEmptyPageAndEnds) {
    runMidiFunction();
    EXPECT_TRUE(screenShows("No Midi Files Found in " + dir.path()));
    EXPECT_TRUE(screenShows("Select another Directory or Copy Midi Files using MS-DOS."));
    EXPECT_TRUE(converted.empty());
    // With nothing to pick, the browser still ends with Esc instead of waiting on the page.
    EXPECT_EQ(lastKey, kKeyEsc);
}

TEST_F(BatchModeTest, EveryFileOfTheMidiDirectoryBecomesATs10File) {
    // The trailing slash matters: file names are appended to these settings directly, as the save
    // calls below do.
    settings.midiDirectory = dir.path("midi/");
    settings.otherDirectory = dir.path("ts10/");
    std::filesystem::create_directory(settings.midiDirectory);
    std::filesystem::create_directory(settings.otherDirectory);
    songOfPianoAndDrums().save(settings.midiDirectory + "SONG.MID");
    // The three files spell their extension .MID, .mid and .Mid while the setting is .MID, so the
    // search has to ignore case. The results are looked up under upper-case names.
    tracksOfMiddleC(14).save(settings.midiDirectory + "many.mid");
    SmfBuilder single;
    // One note from tick 0 to tick 96 on a single track. Outside batch mode a format 0 file brings
    // up a question about drums; here no key exists to answer one.
    single.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    single.save(settings.midiDirectory + "Single.Mid");
    runMidiFunction();
    EXPECT_EQ(lastKey, kKeyEsc);
    for (const char* name : {"MANY", "SINGLE", "SONG"}) {
        const std::string file = dir.read(std::string("ts10/") + name + ".EFT");
        // The sequence name starts at byte 18; only as many characters as the name has are
        // compared, so any padding after it is not checked.
        EXPECT_EQ(file.substr(18, std::string(name).size()), name);
        // The file has to fill whole 512-byte blocks.
        EXPECT_EQ(file.size() % 512, 0u) << name;
    }
    // The first twelve of the 14 tracks that qualify.
    const std::string many = dir.read("ts10/MANY.EFT");
    EXPECT_NE(ts10Track(many, 12), "");
    // The entry read lies 4 + 4 * 13 = 56 bytes past kEventBlockStart; zero there means that no
    // thirteenth track was stored.
    EXPECT_EQ(bigEndian(many, kEventBlockStart + 4 + 4 * 13), 0u);
    EXPECT_EQ(ts10Track(dir.read("ts10/SINGLE.EFT"), 2), "");
}

// The whole program started with "CM" in a folder of MIDI files; what it prints after the
// exit screen, and its exit status.
struct BatchRunResult {
    int status = 0;
    std::string summary;
};

BatchRunResult runBatch(const std::string& folder, const std::vector<const char*>& options = {}) {
    ScopedCurrentDir here(folder);
    startHeadless();
    std::vector<const char*> argv{"ts10brisane", "CM"};
    argv.insert(argv.end(), options.begin(), options.end());
    ::testing::internal::CaptureStdout();
    BatchRunResult result;
    result.status = runProgram(static_cast<int>(argv.size()), argv.data());
    result.summary = ::testing::internal::GetCapturedStdout();
    return result;
}

TEST(BatchRunTest, AnExistingTs10FileIsKeptAndNamedInTheSummary) {
    resetShell();
    TempDir dir;
    // BLUES.EFT came from the keyboard: 30 sequences, of which the first holds a note.
    ts10::Ts10FileBuilder blues = ts10::Ts10FileBuilder::thirty(0);
    blues.entry(1, ts10::SequenceEntry().name("BLUES").measures(2),
                ts10::EventBlock().track(1, ts10::TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack()));
    const auto bluesBytes = blues.bytes();
    const std::string original(bluesBytes.begin(), bluesBytes.end());
    dir.write("BLUES.EFT", original);
    songOfPianoAndDrums().save(dir.path("BLUES.MID"));
    songOfPianoAndDrums().save(dir.path("WALTZ.MID"));
    dir.write("JUNK.MID", std::string("This is a text file, not music.\r\n"));
    SmfBuilder patterns;
    patterns.format(2).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    patterns.save(dir.path("PATTERNS.MID"));
    SmfBuilder timeless = songOfPianoAndDrums();
    timeless.division(0);
    timeless.save(dir.path("TIMELESS.MID"));

    const BatchRunResult run = runBatch(dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(dir.read("BLUES.EFT"), original);
    EXPECT_TRUE(dir.exists("WALTZ.EFT"));
    for (const char* name : {"JUNK.EFT", "PATTERNS.EFT", "TIMELESS.EFT"}) EXPECT_FALSE(dir.exists(name)) << name;
    EXPECT_EQ(run.summary,
              "1 file converted, 4 not converted\n"
              "  BLUES: BLUES.EFT exists; not replaced\n"
              "  JUNK: Error - JUNK.Mid is not a Standard Midi File\n"
              "  PATTERNS: a Standard Midi File of type 2 is not converted\n"
              "  TIMELESS: A Resolution of 0 cannot be read: the File is not listed or converted.\n");
    // Nothing waited for a key: the run had none to read.
    EXPECT_TRUE(headless().seenAtRead.empty());
}

TEST(BatchRunTest, EveryFileConvertedEndsWithStatusZero) {
    resetShell();
    TempDir dir;
    songOfPianoAndDrums().save(dir.path("A.MID"));
    songOfPianoAndDrums().save(dir.path("B.MID"));
    const BatchRunResult run = runBatch(dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.summary, "2 files converted\n");
    EXPECT_TRUE(dir.exists("A.EFT") && dir.exists("B.EFT"));
}

// A map an option names, on the command line or in the settings file, that cannot be found
// or read: the run converts nothing and says which map and why.
TEST(BatchRunTest, AMapThatCannotBeUsedStopsTheRunBeforeAnyFile) {
    const struct {
        const char* what;
        std::vector<const char*> options;
        std::string settingsLine;  // an option line of TsFilter.Cfg; "" for none
        std::string summary;
    } cases[] = {
        {"missing drum map", {"DF[ACME]"}, "",
         "0 files converted\n  ACME.DRM: no such drum map in the current directory; no file is converted\n"},
        {"missing patch map in the settings", {}, "PF[ROCK]",
         "0 files converted\n  ROCK.PAT: no such patch map in the current directory; no file is converted\n"},
        {"unreadable patch map", {"PF[SHORT]"}, "",
         "0 files converted\n  SHORT.PAT: cannot be read as a patch map; no file is converted\n"},
        {"both", {"PF[ROCK]", "DF[ACME]"}, "",
         "0 files converted\n  ROCK.PAT: no such patch map in the current directory; no file is converted\n"
         "  ACME.DRM: no such drum map in the current directory; no file is converted\n"},
        // A later option names another map, which is there: the first one no longer counts.
        {"named again", {"DF[ACME]", "DF[KIT]"}, "", "1 file converted\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetShell();
        TempDir dir;
        songOfPianoAndDrums().save(dir.path("A.MID"));
        dir.write("SHORT.PAT", "too short");
        const std::vector<uint8_t> kit = drumMapFileBytes(descriptionRecord("Kit"));
        dir.write("KIT.DRM", std::string(kit.begin(), kit.end()));
        if (!c.settingsLine.empty()) {
            std::string text;
            for (int n = 1; n <= 20; ++n) text += "Allow " + std::to_string(n) + "\r\n";
            dir.write("TsFilter.Cfg", text + "\r\n\r\n.MID\r\n" + c.settingsLine + "\r\n");
        }
        const BatchRunResult run = runBatch(dir.path(), c.options);
        EXPECT_EQ(run.summary, c.summary);
        EXPECT_EQ(run.status, c.summary == "1 file converted\n" ? 0 : 1);
        EXPECT_EQ(dir.exists("A.EFT"), run.status == 0);
    }
}

// A file whose timing runs past what a sequence holds, or that ends inside a track, is
// converted up to there, and named in the summary with what was left out.
TEST(BatchRunTest, ATrackCutShortIsNamedInTheSummary) {
    resetShell();
    TempDir dir;
    songOfPianoAndDrums().save(dir.path("A.MID"));
    SmfBuilder late;
    late.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).noteOn(65535u * 384u, 0, 62, 64).endOfTrack();
    late.save(dir.path("LATE.MID"));
    // A file that ends inside a track is converted as far as it can be read, as ts10conv does.
    const std::vector<uint8_t> whole = songOfPianoAndDrums().bytes();
    dir.write("SHORT.MID", std::string(whole.begin(), whole.end() - 10));
    const BatchRunResult run = runBatch(dir.path());
    EXPECT_EQ(run.summary, "3 files converted\n"
                           "  LATE: converted, but track 1: Events from Tick 25165536 on are past what a TS-10 "
                           "Sequence holds: left out\n"
                           "  SHORT: converted, but track 3: End of File before End of Track\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(dir.exists("A.EFT") && dir.exists("LATE.EFT") && dir.exists("SHORT.EFT"));
}

// A MIDI folder that cannot be read is named in the summary and ends the run with status 1;
// what a settings file written by hand was read as is named there too, and leaves it 0.
TEST(BatchRunTest, AMissingMidiFolderAndAShortSettingsFileAreNamedInTheSummary) {
    resetShell();
    TempDir dir;
    std::string filters;
    for (int n = 1; n <= 20; ++n) filters += "Allow " + std::to_string(n) + "\r\n";
    dir.write("TsFilter.Cfg", filters + "gone\r\n\r\n.MID\r\n");
    BatchRunResult run = runBatch(dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.summary, "0 files converted\n  Can't read the folder gone/: No such file or directory\n");

    resetShell();
    dir.write("TsFilter.Cfg", "SC-\r\n");
    songOfPianoAndDrums().save(dir.path("A.MID"));
    run = runBatch(dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.summary, "1 file converted\n  TsFilter.Cfg has 1 line: line 1 \"SC-\" is read as \"Filter 1\"; "
                           "option lines begin at line 24\n");
    EXPECT_TRUE(headless().seenAtRead.empty());
}

TEST(BatchRunTest, AFailedWriteIsNamedInTheSummaryAndTheRunGoesOn) {
    resetShell();
    TempDir dir;
    songOfPianoAndDrums().save(dir.path("A.MID"));
    songOfPianoAndDrums().save(dir.path("B.MID"));
    injectFault(FaultPoint::Write, 1, ENOSPC);
    const BatchRunResult run = runBatch(dir.path());
    clearInjectedFaults();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.summary,
              "1 file converted, 1 not converted\n"
              "  A: Error - Can't write A.EFT: No space left on device\n");
    // No TS-10 file of A and no temporary file; B converted.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"A.MID", "B.EFT", "B.MID"}));
}

// What a sequence cannot hold is said in the summary for each file converted, as ts10conv
// says it on standard error: the first warning, and how many more there are.
TEST(BatchRunTest, TheWarningsOfEachFileAreNamedInTheSummary) {
    resetShell();
    TempDir dir;
    SmfBuilder faster;
    faster.format(1).track().tempo(0, 500000).tempo(192, 400000).endOfTrack(192)
        .track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    faster.save(dir.path("FASTER.MID"));
    tracksOfMiddleC(14).save(dir.path("MANY.MID"));
    songOfPianoAndDrums().save(dir.path("PLAIN.MID"));
    const BatchRunResult run = runBatch(dir.path());
    // Warnings leave the run whole.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.summary,
              "3 files converted\n"
              "  FASTER: converted; 1 Tempo change dropped: the sequence keeps Tempo 120\n"
              "  MANY: converted; Left out: Part 14 (Track 14 ch 1), 1 note (and 1 more)\n");
}

// The summary goes to the terminal the menus ran in, which speaks UTF-8: a track name it
// quotes is made UTF-8 as ts10conv's messages make it (an old name's bytes taken from the PC
// character set), with its control characters as "?", and so is a line of a settings file.
TEST(BatchRunTest, ANameQuotedInTheSummaryReachesTheTerminalAsUtf8) {
    resetShell();
    TempDir dir;
    std::string settingsText;
    for (int n = 1; n <= 19; ++n) settingsText += "Allow " + std::to_string(n) + "\r\n";
    dir.write("TsFilter.Cfg", settingsText + "\x1b]0;X\x07\r\n\r\n\r\n.MID\r\n");
    SmfBuilder file;
    file.format(1).track().endOfTrack()
        .track().trackName(0, "Sp\xe5r\x1b[2J").controller(0, 1, 7, 100).endOfTrack()
        .track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    file.save(dir.path("OLD.MID"));
    const BatchRunResult run = runBatch(dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.summary,
              "1 file converted\n"
              "  OLD: converted; Left out: Part 2 (Track 2 ch 2 'Sp\xcf\x83r?[2J'), 0 notes, 1 other event\n"
              "  TsFilter.Cfg: line 20 \"?]0;X?\" is read as \"Filter 20\"; option lines begin at line 24\n");
}

}  // namespace
