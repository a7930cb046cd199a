// Every writer of the program made to fail at each of its file operations in turn, as a full
// or failing disk would: the making of its temporary file, the n-th write, the n-th close
// and the n-th rename, for n = 1, 2, ... until the writer gets through without reaching the
// fault. No failure ends the program: each is named (" Error - Can't write NAME: reason", or
// a note of the batch run), the screen goes back to its page, and the file that was to be
// replaced stays byte for byte as it was, with no temporary file beside it.
//
// Readers are made to fail too, at the opening of the file they read and at its n-th read:
// such a failure names the file and the reason, and the conversion writes nothing.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/batch_run.h"
#include "app/services/file_list.h"
#include "app/services/settings.h"
#include "console/screen.h"
#include "convert/setup/drum_map_editor.h"
#include "convert/midi_to_ts10.h"
#include "convert/setup/patch_map_editor.h"
#include "convert/setup/track_config_screen.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "platform/file_io.h"
#include "smf/selection.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "support/fuzz/fuzz_runs.h"
#include "support/console/headless.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "tsfile/browser.h"

namespace {

using namespace ts10;

constexpr int kInjectedError = EIO;
constexpr int kMaxOperations = 200;  // no writer here makes more operations of one kind

// How many operations of each kind were made to fail, and how many of those failures changed
// nothing: the close of a file that was only read, or a step after the new file was in place.
struct Sweep {
    int creates = 0;
    int writes = 0;
    int closes = 0;
    int renames = 0;
    int harmless = 0;
};

void startScreen(const std::string& keys) {
    startHeadless(keys);
    setWorkWindow();
}

// Batch mode, ready to convert the first MIDI file of the folder: it asks no question and
// writes only to a name that is free.
void pickFirstMidiFileInBatchMode() {
    settings.batchConvert = true;
    settings.midiExtension = ".MID";
    startScreen("");
    shell.mainFunction = kFunctionConvertMidi;
    buildFileList(FileKind::Midi);
    shell.pickNumber = 0;
}

class FaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramModules();
    }
    void TearDown() override {
        clearInjectedFaults();
        resetProgramModules();
    }

    // TUNE.MID: one track of `notes` short notes, long enough for reads and writes in parts.
    void saveTune(int notes) {
        SmfBuilder midi;
        midi.format(0).division(96).track();
        for (int i = 0; i < notes; ++i)
            midi.noteOn(0, 0, static_cast<uint8_t>(40 + i % 30), 100).noteOff(24, 0, static_cast<uint8_t>(40 + i % 30));
        midi.endOfTrack().save(dir.path("TUNE.MID"));
    }
    // Puts `old` in place as `target` (a name in the folder), or takes the target away.
    void prepare(const std::string& target, const std::optional<std::string>& old) {
        if (old) dir.write(target, *old);
        else std::filesystem::remove(dir.path(target));
        resetProgramModules();
    }
    // Runs the writer with one fault injected; true when the fault was reached. The program
    // goes on either way: the writer returns.
    bool reachesTheFault(const std::function<void()>& writer, FaultPoint point, int n) {
        injectFault(point, n, kInjectedError);
        writer();
        const bool reached = !injectedFaultPending();
        clearInjectedFaults();
        return reached;
    }

    // Runs `writer` once without a fault, then once for each fault. Before every run the
    // target holds `old` (or does not exist); `writer` starts from the program's start values
    // with its own keys, with keys to spare for the message of a failure. After a failure the
    // target must be the old file or the complete new one, no other file may have come or
    // gone, and a failure before the new file was in place must have been told (`told`).
    Sweep sweep(const std::string& target, const std::optional<std::string>& old, const std::function<void()>& writer,
                const std::function<bool()>& told) {
        prepare(target, old);
        const std::vector<std::string> before = dir.list();
        writer();
        EXPECT_FALSE(told()) << "a run without a fault told of one";
        EXPECT_TRUE(dir.exists(target)) << "the writer did not write " << target;
        const std::string written = dir.exists(target) ? dir.read(target) : "";
        EXPECT_FALSE(old && written == *old) << "the writer left " << target << " as it was";
        const std::vector<std::string> after = dir.list();

        Sweep counts;
        const struct { FaultPoint point; const char* kind; int& count; } points[] = {
            {FaultPoint::Create, "create", counts.creates}, {FaultPoint::Write, "write", counts.writes},
            {FaultPoint::Close, "close", counts.closes}, {FaultPoint::Rename, "rename", counts.renames}};
        for (const auto& p : points) {
            for (int n = 1;; ++n) {
                if (n > kMaxOperations) {
                    ADD_FAILURE() << "the " << p.kind << " faults never ran out";
                    break;
                }
                prepare(target, old);
                if (!reachesTheFault(writer, p.point, n)) {
                    // The writer makes fewer operations of this kind than n.
                    EXPECT_TRUE(dir.exists(target) && dir.read(target) == written) << p.kind << " " << n;
                    break;
                }
                ++p.count;
                const bool asBefore = old ? dir.exists(target) && dir.read(target) == *old : !dir.exists(target);
                const bool whole = dir.exists(target) && dir.read(target) == written;
                EXPECT_TRUE(asBefore || whole) << target << " damaged by a failed " << p.kind << " " << n;
                EXPECT_EQ(dir.list(), whole ? after : before) << "files after a failed " << p.kind << " " << n;
                if (whole) ++counts.harmless;
                else EXPECT_TRUE(told()) << "a failed " << p.kind << " " << n << " was not told";
            }
        }
        return counts;
    }

    // Runs `convert` once without a fault, then with the opening of its input and each of its
    // reads made to fail in turn, until the reads run out. Each failure must leave the program
    // running and be told (`told` looks for the word), and leave `target` as it was and no
    // other file. Returns how many failures there were.
    int readSweep(const std::string& target, const std::optional<std::string>& old,
                  const std::function<void()>& convert, const std::function<bool()>& told) {
        prepare(target, old);
        convert();
        EXPECT_TRUE(dir.exists(target)) << "the conversion did not write " << target;
        const std::string written = dir.exists(target) ? dir.read(target) : "";
        int failures = 0;
        for (FaultPoint point : {FaultPoint::Open, FaultPoint::Read}) {
            const char* kind = point == FaultPoint::Open ? "open" : "read";
            for (int n = 1;; ++n) {
                if (n > kMaxOperations) {
                    ADD_FAILURE() << "the " << kind << " faults never ran out";
                    break;
                }
                prepare(target, old);
                const std::vector<std::string> before = dir.list();
                injectFault(point, n, kInjectedError);
                EXPECT_NO_THROW(convert()) << kind << " " << n;
                clearInjectedFaults();
                // The conversion makes fewer operations of this kind than n.
                if (dir.exists(target) && dir.read(target) == written) break;
                ++failures;
                EXPECT_TRUE(told()) << "a failed " << kind << " " << n << " was not told";
                EXPECT_EQ(dir.list(), before) << "files after a failed " << kind << " " << n;
                if (old) {
                    EXPECT_EQ(dir.read(target), *old) << kind << " " << n;
                }
            }
        }
        return failures;
    }

    TempDir dir;
    ScopedCurrentDir here{dir.path()};
};

// A failure told in a message.
std::function<bool()> toldInAMessage(const std::string& text) {
    return [text] { return messageSeen(text); };
}

TEST_F(FaultInjectionTest, PatchAndDrumMapsAreReplacedWholeOrNotAtAll) {
    // The old map loaded, its cells left, saved under its name over the old one, with a new
    // description; a key to spare for the message of a failure.
    const Sweep patch = sweep("OLD.PAT", std::string(340, '\x01'), [] {
        startScreen("old{Enter}{Esc}y{Enter}y{CtrlBS}new text{Enter}{Enter}{Enter}{Enter}{Enter}");
        editPatchMap();
    }, toldInAMessage("Error - Can't write OLD.PAT: Input/output error"));
    EXPECT_EQ(patch.creates, 1);
    EXPECT_EQ(patch.writes, 1);
    EXPECT_EQ(patch.renames, 1);
    EXPECT_EQ(patch.closes, 2);    // the old map read, the new one written
    EXPECT_EQ(patch.harmless, 1);  // the close of the map read

    const Sweep drum = sweep("KIT.DRM", std::string(208, '\x02'), [] {
        startScreen("kit{Enter}{Esc}y{Enter}y{Enter}{Enter}");
        editDrumMap();
    }, toldInAMessage("Error - Can't write KIT.DRM: Input/output error"));
    EXPECT_EQ(drum.creates, 1);
    EXPECT_EQ(drum.writes, 1);
    EXPECT_EQ(drum.renames, 1);
    EXPECT_EQ(drum.closes, 2);
    EXPECT_EQ(drum.harmless, 1);
}

TEST_F(FaultInjectionTest, TrackConfigurationFileIsReplacedWholeOrNotAtAll) {
    std::string source(900, '\0');
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i % 251);
    source[50] = 41;  // a one-sequence file
    dir.write("SONG.EFT", source);
    // An old configuration is removed at the user's word before the new one is made, so the
    // file is made where there was none.
    const Sweep config = sweep("TsSetup.CFG", std::nullopt, [] {
        startScreen("song{Enter}{Enter}");
        createTrackConfig();
    }, toldInAMessage("Error - Can't write TsSetup.CFG: Input/output error"));
    EXPECT_EQ(config.creates, 1);
    EXPECT_EQ(config.writes, 1);
    EXPECT_EQ(config.renames, 1);
    EXPECT_EQ(config.closes, 2);    // the sequence file read, the configuration written
    EXPECT_EQ(config.harmless, 1);  // the close of the sequence file
}

// A sequence long enough that its MIDI file goes out in several blocks.
Ts10FileBuilder longSequenceAndSong() {
    TrackBuilder notes;
    notes.longDelay(1);
    for (int i = 0; i < 3000; ++i) notes.note(static_cast<uint8_t>(30 + i % 40), 100, 24, 24);
    notes.endOfTrack();
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, SequenceEntry().name("LONG").measures(188),
               EventBlock().track(0, TrackBuilder().longDelay(1).longDelay(30000).endOfTrack()).track(1, notes))
        .entry(2, SequenceEntry().name("$SONG").songSteps(1),
               EventBlock().step({1, 0, 0, 0, 1}).endOfSong().track(0, TrackBuilder().longDelay(1).endOfTrack()));
    return file;
}

void convertTs10Entry(const std::string& keys) {
    settings.midiExtension = ".MID";
    startScreen(keys);
    shell.mainFunction = kFunctionConvertTs10;
    buildFileList(FileKind::Ts10);
    shell.pickNumber = 1;
    browseTs10Files(convertSelection);
}

TEST_F(FaultInjectionTest, Ts10ToMidiConversionsReplaceTheMidiFileWholeOrNotAtAll) {
    dir.write("SET.EFT", longSequenceAndSong().bytes());
    // The file, the entry, the suggested name, "Y" to overwrite, the key after the report,
    // and Esc on the sequences page, with keys to spare for the message of a failure.
    const Sweep sequence = sweep("LONG.MID", "old sequence", [] {
        convertTs10Entry("{Enter}1{Enter}{Enter}y{Enter}{Esc}{Esc}{Esc}");
    }, toldInAMessage("Error - Can't write LONG.MID: Input/output error"));
    EXPECT_EQ(sequence.creates, 1);
    EXPECT_GE(sequence.writes, 3);
    EXPECT_EQ(sequence.renames, 1);
    EXPECT_GE(sequence.closes, 1);
    EXPECT_LE(sequence.harmless, 1);  // only the close of the input file comes after

    const Sweep song = sweep("SONG.MID", "old song", [] {
        convertTs10Entry("{Enter}2{Enter}{Enter}y{Enter}{Esc}{Esc}{Esc}");
    }, toldInAMessage("Error - Can't write SONG.MID: Input/output error"));
    EXPECT_EQ(song.creates, 1);
    EXPECT_GE(song.writes, 3);
    EXPECT_EQ(song.renames, 1);
    EXPECT_GE(song.closes, 1);
    EXPECT_LE(song.harmless, 1);  // only the close of the input file comes after
}

TEST_F(FaultInjectionTest, ATs10FileThatCannotBeReadIsNamedAndGivesNoMidiFile) {
    dir.write("SET.EFT", longSequenceAndSong().bytes());
    const auto told = [] { return messageSeen("Error - Can't read SET.EFT: Input/output error"); };
    // As in the sweep above.
    const int sequence = readSweep("LONG.MID", "old sequence", [] {
        convertTs10Entry("{Enter}1{Enter}{Enter}y{Enter}{Esc}{Esc}{Esc}");
    }, told);
    const int song = readSweep("SONG.MID", "old song", [] {
        convertTs10Entry("{Enter}2{Enter}{Enter}y{Enter}{Esc}{Esc}{Esc}");
    }, told);
    // The opening, the header, and the event block in more than one read.
    EXPECT_GE(sequence, 3);
    EXPECT_GE(song, 3);
}

// The first MIDI file of the folder converted as a batch run does it.
void convertInBatchMode() {
    pickFirstMidiFileInBatchMode();
    beginBatchRun();
    selectSmfFile(convertMidiToTs10);
    endBatchRun();
}

// The one file of the batch run was not converted, for this reason.
std::function<bool()> notedInTheBatchRun(const std::string& reason) {
    return [reason] {
        return batchRun.converted == 0 && batchRun.notConverted.size() == 1 &&
               batchRun.notConverted[0].reason == reason;
    };
}

TEST_F(FaultInjectionTest, MidiToTs10ConversionReplacesTheTs10FileWholeOrNotAtAll) {
    saveTune(3000);
    const Sweep conversion = sweep("TUNE.EFT", std::nullopt, convertInBatchMode,
                                   notedInTheBatchRun("Error - Can't write TUNE.EFT: Input/output error"));
    EXPECT_EQ(conversion.creates, 1);
    EXPECT_GE(conversion.writes, 3);
    EXPECT_EQ(conversion.renames, 1);
    EXPECT_GE(conversion.closes, 1);
    EXPECT_LE(conversion.harmless, 1);  // only the close of the input file comes after
}

TEST_F(FaultInjectionTest, AMidiFileThatCannotBeReadIsNamedInTheBatchRunAndGivesNoTs10File) {
    saveTune(9000);
    const int failures = readSweep("TUNE.EFT", std::nullopt, convertInBatchMode,
                                   notedInTheBatchRun("Error - Can't read TUNE.MID: Input/output error"));
    // The opening, the header, and a file of several blocks read by the scan and again by the
    // conversion.
    EXPECT_GE(failures, 5);
}

}  // namespace
