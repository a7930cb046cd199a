#include "convert/map_file.h"
#include "convert/midi_to_ts10.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/batch_run.h"
#include "app/services/settings.h"
#include "console/colours.h"
#include "console/keys.h"
#include "console/screen.h"
#include "convert/convert_reset.h"
#include "convert/drum_map.h"
#include "convert/patch_map.h"
#include "convert/ts10_writer.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/midi_format.h"
#include "platform/file_io.h"
#include "platform/terminal_headless.h"
#include "smf/reader.h"
#include "support/console/headless.h"
#include "support/convert/ts10_output.h"
#include "support/midi_samples.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"

namespace {

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class MidiToTs10Test : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadless();
        resetConvert();
        settings.otherDirectory = dir.path();
        settings.midiDirectory = dir.path();
    }
    void TearDown() override {
        resetConvert();
    }

    // Runs the conversion of the file, as the MIDI file selection hands it over, with the
    // keys of the script.
    void convert(const SmfBuilder& smf, const std::string& keys, const std::string& name = "SONG") {
        smf.save(dir.path(name + ".MID"));
        startHeadless(keys);
        setWorkWindow();
        shell.selectedFile = name;
        ASSERT_TRUE(openInputFile(dir.path(name + ".MID")));
        std::array<uint8_t, kSmfHeaderSize> header{};
        for (uint8_t& b : header) b = readByte();
        ASSERT_TRUE(checkSmfHeader(header));
        convertMidiToTs10();
        closeInputFile();
    }
    TempDir dir;
};

TEST_F(MidiToTs10Test, EscapeAtAnyQuestionWritesNothing) {
    struct Case { const char* question; SmfBuilder smf; const char* keys; };
    const Case cases[] = {
        {"Convert Program Changes?", songOfPianoAndDrums(), "{Esc}"},
        {"Enter Program Conversion File Name:", songOfPianoAndDrums(), "Y{Esc}"},
        {"Convert Drum Note Assignments?", songOfPianoAndDrums(), "N{Esc}"},
        {"Enter Drum Midi Channel #:", songOfPianoAndDrums(), "NY{Esc}"},
        {"Track #:", songOfPianoAndDrums(), "NY{Enter}{Esc}"},
        {"Enter Drum Conversion File Name:", songOfPianoAndDrums(), "NY10{Enter}{Esc}"},
        {"Enter Destination File Name:", songOfPianoAndDrums(), "NN{Esc}"},
        {"Too Many Parts", tracksOfMiddleC(13), "N{Enter}{Esc}"},
        {"Transfer Part #", tracksOfMiddleC(13), "N{Enter}N{Esc}"},
    };
    for (const Case& c : cases) {
        SetUp();
        convert(c.smf, c.keys);
        EXPECT_TRUE(seenAtAKey(c.question)) << c.question;
        EXPECT_EQ(lastKey, ' ') << c.question;
        EXPECT_EQ(dir.list(), std::vector<std::string>{"SONG.MID"}) << c.question;
    }
}

TEST_F(MidiToTs10Test, ExistingFileAnsweredNoIsUntouched) {
    for (const char* answer : {"N", "{Esc}"}) {
        SetUp();
        dir.write("SONG.EFT", std::string("the user's own sequence"));
        convert(songOfPianoAndDrums(), std::string("NN{Enter}") + answer);
        EXPECT_TRUE(seenAtAKey(" Overwrite Existing File? "));
        EXPECT_EQ(dir.read("SONG.EFT"), "the user's own sequence");
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"SONG.EFT", "SONG.MID"}));
        EXPECT_EQ(lastKey, ' ');
    }
}

TEST_F(MidiToTs10Test, WholeDialogueWithPatchAndDrumMaps) {
    patchMap.entries[40] = 4 * 256 + 12;
    patchMap.entries[41] = 5 * 256 + 13;
    dir.write("ROCK.PAT", asText(patchMapFileBytes(descriptionRecord("Rock band"))));
    drumMap.entries[38] = 40;
    dir.write("KIT.DRM", asText(drumMapFileBytes(descriptionRecord("Drum kit"))));
    // A map that is not there is asked for again.
    convert(songOfPianoAndDrums(), "YNOPE{Enter}ROCK{Enter}Y10{Enter}KIT{Enter}{CtrlBS}my tune{Enter} ");
    EXPECT_TRUE(seenAtAKey(" Can't find NOPE"));
    EXPECT_TRUE(seenAtAKey(" Rock band"));
    EXPECT_TRUE(seenAtAKey(" Drum kit"));
    EXPECT_TRUE(screenShows(" File Transfer Complete."));
    EXPECT_TRUE(screenShows(" Press any key to Exit"));
    EXPECT_EQ(lastKey, ' ');
    const std::string file = dir.read("MY_TUNE.EFT");
    ASSERT_EQ(file.size() % 512, 0u);
    EXPECT_EQ(file.substr(18, 12), std::string("MY_TUNE    ") + '\0');
    EXPECT_EQ(static_cast<uint8_t>(file[512 + 2]), 'M' | 0x80);
    EXPECT_EQ(static_cast<uint8_t>(file[512 + 4]), ' ' | 0x80);  // the underscore as a blank
    // Track 1 (the piano) starts on program 40 through the map: MIDI program 12, bank 4.
    EXPECT_EQ(static_cast<uint8_t>(file[512 + 28 + 8]), 12);
    EXPECT_EQ(static_cast<uint8_t>(file[512 + 28 + 9]), 4);
    // Its second program change is written through the map; the drum note 38 becomes 40.
    EXPECT_NE(ts10Track(file, 1).find(std::string("\xD9\x05\x0D", 3)), std::string::npos);
    EXPECT_EQ(static_cast<uint8_t>(ts10Track(file, 2).at(5)), 40 - 21);
    EXPECT_EQ(ts10Track(file, 3), "");
    EXPECT_EQ(settings.patchMapName, "ROCK");
    EXPECT_EQ(settings.drumMapName, "KIT");
}

TEST_F(MidiToTs10Test, DamagedMapFileIsRefusedAndTheConversionGoesOnWithoutIt) {
    dir.write("HALF.PAT", std::string(200, '\x01'));
    convert(songOfPianoAndDrums(), "YHALF{Enter}N{Enter} ");
    EXPECT_TRUE(seenAtAKey(" Error - Can't read HALF Conversion File!"));
    EXPECT_TRUE(screenShows(" File Transfer Complete."));
    const std::string file = dir.read("SONG.EFT");
    EXPECT_NE(ts10Track(file, 1).find(std::string("\xD9\x00\x29", 3)), std::string::npos);  // program 41
    EXPECT_FALSE(settings.patchMapActive);
}

TEST_F(MidiToTs10Test, AnsweringNoLeavesProgramsAndNotesAsTheyAre) {
    convert(songOfPianoAndDrums(), "NN{Enter} ");
    const std::string file = dir.read("SONG.EFT");
    EXPECT_NE(ts10Track(file, 1).find(std::string("\xD9\x00\x29", 3)), std::string::npos);  // program 41
    EXPECT_EQ(static_cast<uint8_t>(ts10Track(file, 2).at(5)), 38 - 21);
    EXPECT_EQ(static_cast<uint8_t>(file[512 + 28 + 8]), 40);
}

// The destination offered for a MIDI file's stem is the name that Enter then writes.
TEST_F(MidiToTs10Test, TheOfferedDestinationIsTheNameWritten) {
    const struct {
        const char* stem;
        const char* offered;
    } cases[] = {
        {"__T__", "T"}, {"A_B_", "A_B"}, {"CHEMIS~1", "CHEMIS~1"}, {"S!#$%&'(", "S!#$%&'("}, {"X", "X"},
    };
    settings.splitChannels = false;  // a format 0 file without drum questions
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        convert(smf, "{Enter} ", c.stem);
        const std::string prompt = " Enter Destination File Name: ";
        std::string row;
        for (int r = 1; r <= 25 && row.empty(); ++r)
            if (seenRow(0, r).find(prompt) != std::string::npos) row = seenRow(0, r);
        const std::string field = row.substr(row.find(prompt) + prompt.size(), 8);
        EXPECT_EQ(field.substr(0, field.find('\xF9')), c.offered);
        EXPECT_TRUE(dir.exists(std::string(c.offered) + ".EFT"));
        std::filesystem::remove(dir.path(std::string(c.offered) + ".EFT"));
    }
}

// The transfer clears the scan's report, with its line on the damage it found: the lines
// before " File Transfer Complete." name it again, with the track, among the warnings.
TEST_F(MidiToTs10Test, DamageTheScanFoundIsNamedAgainAtTheEnd) {
    SmfBuilder smf;
    smf.format(1).track().tempo(0, 500000).endOfTrack(0);
    smf.track().noteOn(0, 0, 60, 90).noteOff(96, 0, 60).noteOn(0, 0, 62, 90).noteOff(96, 0, 62).endOfTrack(0);
    smf.truncate(smf.bytes().size() - 6);
    convert(smf, "N{Enter} ");
    EXPECT_TRUE(seenAtAKey(" Convert Drum Note Assignments? "));  // the first question: no programs
    EXPECT_TRUE(dir.exists("SONG.EFT"));  // converted as far as it goes
    int row = 1;
    while (row < 25 && textAt(2, row, 25) != " File Transfer Complete. ") ++row;
    ASSERT_LT(row, 25);
    const std::string damage = " Track 2: End of File before End of Track";
    EXPECT_EQ(textAt(2, row - 2, static_cast<int>(damage.size()) + 1), damage + " ");
    EXPECT_EQ(cellAttr(3, row - 2), kWarningColour);
    // A file read whole has no such line.
    SetUp();
    convert(songOfPianoAndDrums(), "NN{Enter} ", "WHOLE");
    EXPECT_FALSE(screenShows("End of File"));
    EXPECT_TRUE(screenShows(" File Transfer Complete."));
}

TEST_F(MidiToTs10Test, FormatZeroFileHasNoDrumQuestionsAndTransfersItsTrack) {
    settings.splitChannels = false;  // with the split, a format 0 file's parts get the questions
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    convert(smf, "{Enter} ");
    EXPECT_FALSE(screenShows("Convert Program Changes?"));  // the file has no program change
    EXPECT_FALSE(screenShows("Drum"));
    const std::string file = dir.read("SONG.EFT");
    EXPECT_EQ(ts10Track(file, 1).substr(0, 8), std::string("\x80\xE6\x00\x01\xE0\x27\x40\x60", 8));
}

TEST_F(MidiToTs10Test, DrumChannelMarksTracksByTheirFirstChannel) {
    drumMap.entries[60] = 72;
    dir.write("UP.DRM", asText(drumMapFileBytes(descriptionRecord("Up an octave"))));
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(384)
        .track().noteOn(0, 9, 60, 64).noteOff(96, 9, 60).endOfTrack(288)      // channel 10
        .track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);     // channel 1
    convert(smf, "Y10{Enter}UP{Enter}{Enter} ");
    const std::string file = dir.read("SONG.EFT");
    EXPECT_EQ(static_cast<uint8_t>(ts10Track(file, 1).at(5)), 72 - 21);
    EXPECT_EQ(static_cast<uint8_t>(ts10Track(file, 2).at(5)), 60 - 21);
}

// The row above the overwrite question as the question waited for its answer, without the
// frame and the blanks behind the text.
std::string rowAboveTheQuestion() {
    for (const ScreenImage& image : headless().seenAtRead)
        for (int r = 2; r <= 25; ++r)
            if (rowOf(image, r).find(" Overwrite Existing File? ") != std::string::npos) {
                std::string above = rowOf(image, r - 1).substr(1, 78);
                return above.erase(above.find_last_not_of(' ') + 1);
            }
    return "no question";
}

// A destination typed as the alias of a file, or in another case, finds that file: the
// question is told which file it is about, and "Y" replaces that one.
TEST_F(MidiToTs10Test, TheOverwriteQuestionNamesTheFileItIsAbout) {
    dir.write("chemistry_lab.eft", std::string("the user's own sequence"));
    convert(songOfPianoAndDrums(), "NN{CtrlBS}chemis~1{Enter}y ");
    EXPECT_EQ(rowAboveTheQuestion(), " CHEMIS~1.EFT is chemistry_lab.eft");
    EXPECT_NE(dir.read("chemistry_lab.eft"), "the user's own sequence");
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"SONG.MID", "chemistry_lab.eft"}));
    // The name the file bears: the row stays empty.
    SetUp();
    dir.write("SONG.EFT", std::string("the user's own sequence"));
    convert(songOfPianoAndDrums(), "NN{Enter}n");
    EXPECT_EQ(rowAboveTheQuestion(), "");
}

TEST_F(MidiToTs10Test, BatchModeAsksNothingAndNeverReplaces) {
    settings.batchConvert = true;
    settings.drumSelector = 99;
    drumMap.entries[38] = 40;
    convert(songOfPianoAndDrums(), "");  // no key at all
    const std::string file = dir.read("SONG.EFT");
    EXPECT_EQ(file.substr(18, 12), std::string("SONG       ") + '\0');
    EXPECT_EQ(static_cast<uint8_t>(ts10Track(file, 2).at(5)), 40 - 21);
    EXPECT_TRUE(screenShows(" File Transfer Complete."));
    EXPECT_FALSE(screenShows("Press any key"));

    // A second run finds the file there and leaves it, byte for byte.
    dir.write("SONG.EFT", std::string("old"));
    convert(songOfPianoAndDrums(), "");
    EXPECT_EQ(dir.read("SONG.EFT"), "old");
    EXPECT_TRUE(screenShows("SONG.EFT exists; not replaced"));
    EXPECT_FALSE(screenShows(" File Transfer Complete."));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"SONG.EFT", "SONG.MID"}));

    // Nor does a run replace a file it wrote itself for another MIDI file of the same stem;
    // the run's notes say which it was.
    std::remove(dir.path("SONG.EFT").c_str());
    beginBatchRun();
    batchFileTaken("SONG");
    convert(songOfPianoAndDrums(), "");
    const std::string first = dir.read("SONG.EFT");
    batchFileTaken("SONG");
    convert(songOfPianoAndDrums(), "");
    endBatchRun();
    EXPECT_EQ(dir.read("SONG.EFT"), first);
    EXPECT_TRUE(screenShows("SONG.EFT was written earlier in this run; not replaced"));
    EXPECT_EQ(batchRun.converted, 1);
    ASSERT_EQ(batchRun.notConverted.size(), 1u);
    EXPECT_NE(batchRun.notConverted[0].reason.find("SONG.EFT was written earlier in this run"), std::string::npos);
}

TEST_F(MidiToTs10Test, SequenceTooLargeForTheFileWritesNothing) {
    // 4.2 million pitch bends a clock apart: each takes 4 bytes in the TS-10 track, more
    // than the 24-bit size of the event block can hold, within the 65535 measures of a
    // sequence.
    SmfBuilder smf;
    smf.format(0).runningStatus(true).track().noteOn(0, 0, 60, 64);
    for (int i = 0; i < 4200000; ++i) smf.pitchWheel(1, 0, 0, 64);
    smf.endOfTrack();
    settings.batchConvert = true;
    convert(smf, "");
    EXPECT_TRUE(screenShows(" Error - The Sequence is too large for a TS-10 File."));
    EXPECT_FALSE(screenShows(" File Transfer Complete."));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"SONG.MID"}));
}

TEST_F(MidiToTs10Test, FailedWriteIsNamedAndKeepsTheOldFile) {
    for (const FaultPoint point : {FaultPoint::Create, FaultPoint::Write, FaultPoint::Close, FaultPoint::Rename}) {
        SetUp();
        dir.write("SONG.EFT", std::string("old"));
        injectFault(point, 1, ENOSPC);
        // No programs, no drums, the offered name, yes, replace it, and the key that closes
        // the message.
        convert(songOfPianoAndDrums(), "NN{Enter}Y{Enter}");
        clearInjectedFaults();
        EXPECT_TRUE(messageSeen("Error - Can't write SONG.EFT: No space left on device"));
        EXPECT_FALSE(seenAtAKey("File Transfer Complete."));
        EXPECT_EQ(lastKey, ' ');  // back to the file selection's page
        EXPECT_EQ(dir.read("SONG.EFT"), "old");
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"SONG.EFT", "SONG.MID"}));
    }
}

TEST_F(MidiToTs10Test, TsSetupCfgGivesTheSequenceEntry) {
    std::string cfg(850, '\0');
    for (size_t i = 512; i < 850; ++i) cfg[i] = static_cast<char>(i);
    dir.write("TsSetup.CFG", cfg);
    settings.batchConvert = true;
    convert(songOfPianoAndDrums(), "");
    const std::string file = dir.read("SONG.EFT");
    EXPECT_TRUE(screenShows(" Reading Configuration File..."));
    EXPECT_EQ(file.substr(512, 334), cfg.substr(512, 334));
    const uint32_t blockLength = bigEndian(file, 1024);
    EXPECT_EQ(static_cast<uint8_t>(file[846]), (blockLength >> 8) & 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(file[847]), blockLength & 0xFF);
    EXPECT_EQ(file[849], cfg[849]);
}

}  // namespace

// The same music in ticks per quarter note and in real time (SMPTE): what the keyboard gets
// is the same, byte for byte, when the real-time ticks are the ones that sound at the same
// moments. Positions off the frame grid are rounded to the nearest real-time tick.
TEST_F(MidiToTs10Test, RealTimeFileLandsWhereTheSameMusicAt96PpqLands) {
    struct Event {
        int32_t tick;  // at 96 per quarter note
        bool note;     // a Note On, else the Note Off of the last note of that key
        uint8_t key;
    };
    const Event music[] = {{0, true, 60},   {50, true, 64},  {96, false, 60}, {97, true, 67},
                           {190, false, 64}, {200, false, 67}, {384, true, 72}, {1000, false, 72},
                           {1001, true, 48}, {5000, false, 48}};
    // The file: a tempo track (no Set Tempo when tempo is 0) and one piano track.
    auto build = [&](uint16_t division, uint32_t tempo, auto tickOf) {
        SmfBuilder smf;
        smf.format(1).division(division).track().trackName(0, "Song");
        if (tempo != 0) smf.tempo(0, tempo);
        smf.timeSignature(0, 3, 2).endOfTrack(tickOf(1152)).track().trackName(0, "Piano").controller(0, 0, 7, 100);
        int32_t last = 0;
        for (const Event& e : music) {
            const int32_t at = tickOf(e.tick);
            if (e.note) smf.noteOn(static_cast<uint32_t>(at - last), 0, e.key, 80);
            else smf.noteOff(static_cast<uint32_t>(at - last), 0, e.key);
            last = at;
        }
        smf.endOfTrack();
        return smf;
    };
    auto converted = [&](const SmfBuilder& smf) {
        SetUp();
        settings.batchConvert = true;
        convert(smf, "");
        return dir.read("SONG.EFT");
    };
    struct Case {
        const char* what;
        uint16_t division;
        uint32_t tempo;
        int64_t ticksPerQuarter;  // real-time ticks of a quarter note at the tempo
    };
    const Case cases[] = {
        // 25 fps x 40 is 1000 ticks a second; no Set Tempo is 120 per minute: 500 a quarter.
        {"25 fps x 40", 0xE728, 0, 500},
        // 29.97 fps x 80: a quarter note of 600600 microseconds is 18 frames, 1440 ticks.
        {"30 fps drop-frame x 80", 0xE350, 600600, 1440},
    };
    for (const Case& c : cases) {
        const std::string at96 = converted(build(96, c.tempo, [](int32_t t) { return t; }));
        ASSERT_FALSE(at96.empty()) << c.what;
        const std::string realTime = converted(build(c.division, c.tempo, [&](int32_t t) {
            return static_cast<int32_t>((2 * int64_t{t} * c.ticksPerQuarter + 96) / (2 * 96));  // rounded
        }));
        EXPECT_EQ(realTime, at96) << c.what;
        EXPECT_EQ(ts10Track(realTime, 1), ts10Track(at96, 1)) << c.what;  // where they differ
    }
}
