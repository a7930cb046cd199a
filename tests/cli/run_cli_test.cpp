/*
 * Checks the ts10conv command line from the outside: exit status, the exact text on standard
 * error, standard output, and what the run leaves in the directory. Most tests fill a TempDir with
 * writeFolder and start the program there through runTs10conv. The two tests that need a failing
 * disk call runCli in this process instead, because injectFault sets the fault here, and they
 * change the current directory for it. Status 1 stands for a file or an output that failed, status
 * 2 for a command line that cannot be run. A failure on one file must not stop the work on the
 * next.
 */
#include "cli/run_cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/services/program_version.h"
#include "platform/file_io.h"
#include "support/cli_samples.h"
#include "support/temp_dir.h"
#include "support/ts10conv_run.h"

namespace {

using Arguments = std::vector<std::string>;
using ts10::kHeaderBytes;

// A folder as a script finds it: a TS-10 file, a MIDI file, other files, and files already
// converted before.
void writeFolder(const TempDir& dir) {
    // The tests rely on entries 1 to 3 of the sample, which convert to INTRO.Mid, VERSE.Mid and
    // TUNE.Mid, and on entry 4 being empty.
    ts10::Ts10FileBuilder file = sampleSequenceFile();
    // Entry 5's event block lies beyond the end of the file.
    file.entry(5, ts10::SequenceEntry().name("LOST").measures(1), ts10::EventBlock());
    // blockOffset counts from the end of the header, so the header's size is added to get a
    // position in the file. The cut falls where entry 5's block would begin: the directory still
    // names LOST, but none of its data is left.
    file.truncate(kHeaderBytes + file.blockOffset(5));
    dir.write("SONGS.EFT", file.bytes());
    sampleMidiFile().save(dir.path("MELODY.MID"));
    SmfBuilder other;
    // This is a proper MIDI file of a format that list does not take, so its message must differ
    // from the one for NOTES.TXT, which is no MIDI file at all.
    other.format(2).track().endOfTrack();
    other.save(dir.path("FORMAT2.MID"));
    dir.write("NOTES.TXT", std::string("shopping list"));
    dir.write("PROGS.EFT", ts10::Ts10FileBuilder::programs(ts10::kTypeSixPrograms).bytes());
    dir.write("PRESETS.EFT", ts10::Ts10FileBuilder::programs(ts10::kTypeTenPresets).bytes());
    // These two names are the ones that sequence 2 and MELODY.MID convert to. The plain text
    // inside makes any replacement visible, since a real result begins differently.
    dir.write("VERSE.Mid", std::string("converted before"));
    dir.write("MELODY.EFT", std::string("converted before"));
    // Serves both as an input that is a directory and as an existing output directory with nothing
    // in it.
    std::filesystem::create_directory(dir.path("empty"));
    // The target is never made, so the link dangles. As an output directory it must be refused and
    // not created through the link.
    std::filesystem::create_symlink(dir.path("nowhere"), dir.path("gone"));
}

TEST(CliMainTest, FailuresNameTheFileAndTheReason) {
    struct Case {
        Arguments arguments;
        int status;
        const char* message;  // the whole line on standard error
    };
    // The rows up to the comment about the command line concern files and give status 1; the rows
    // after it give status 2. The sequence number shows the border: 0 lies outside 1 to 60 and is
    // wrong for any file, so it is a usage error, while 31 is a valid number that this file of 30
    // entries does not have.
    const Case cases[] = {
        {{"list", "NOPE.EFT"}, 1, "ts10conv: NOPE.EFT: no such file"},
        {{"list", "empty"}, 1, "ts10conv: empty: is a directory"},
        {{"list", "NOTES.TXT"}, 1, "ts10conv: NOTES.TXT: neither a Standard MIDI File nor a TS-10 sequence file"},
        {{"list", "PROGS.EFT"}, 1, "ts10conv: PROGS.EFT: a TS-10 program file; it holds no sequences"},
        {{"to-midi", "PROGS.EFT"}, 1, "ts10conv: PROGS.EFT: a TS-10 program file; it holds no sequences"},
        {{"to-midi", "PRESETS.EFT"}, 1, "ts10conv: PRESETS.EFT: a TS-10 preset file; it holds no sequences"},
        {{"tracks", "PROGS.EFT"}, 1, "ts10conv: PROGS.EFT: a TS-10 program file, not a Standard MIDI File"},
        {{"list", "FORMAT2.MID"}, 1, "ts10conv: FORMAT2.MID: a Standard MIDI File of format 2 is not listed (formats 0 and 1 are)"},
        {{"to-midi", "MELODY.MID"}, 1, "ts10conv: MELODY.MID: a Standard MIDI File, not a TS-10 sequence file"},
        {{"to-midi", "SONGS.EFT", "--seq", "4"}, 1, "ts10conv: SONGS.EFT: entry 4: the entry is empty"},
        {{"list", "SONGS.EFT", "--seq", "4"}, 1, "ts10conv: SONGS.EFT: entry 4: the entry is empty"},
        {{"list", "MELODY.MID", "--seq", "1"}, 1,
         "ts10conv: MELODY.MID: a Standard MIDI File; --seq lists sequences and songs of a TS-10 file"},
        {{"to-midi", "SONGS.EFT", "--seq", "31"}, 1, "ts10conv: SONGS.EFT: entry 31: the file holds 30 sequences and songs"},
        {{"to-midi", "SONGS.EFT", "--seq", "5"}, 1,
         "ts10conv: SONGS.EFT: entry 5: Error in Sequencer Data (the directory places its data where none can be)"},
        {{"to-midi", "SONGS.EFT", "--seq", "2"}, 1,
         "ts10conv: SONGS.EFT: sequence 2: VERSE.Mid exists; not replaced (--force replaces it)"},
        {{"to-midi", "SONGS.EFT", "-o", "NOTES.TXT"}, 1, "ts10conv: NOTES.TXT: exists and is not a directory"},
        {{"to-ts10", "MELODY.MID", "-o", "NOTES.TXT/sub"}, 1,
         "ts10conv: NOTES.TXT/sub: cannot create the directory: Not a directory"},
        {{"to-ts10", "MELODY.MID", "-o", "gone"}, 1, "ts10conv: gone: a symbolic link to no directory"},
        {{"to-ts10", "SONGS.EFT"}, 1, "ts10conv: SONGS.EFT: a TS-10 sequence file, not a Standard MIDI File"},
        {{"to-ts10", "MELODY.MID"}, 1, "ts10conv: MELODY.MID: MELODY.EFT exists; not replaced (--force replaces it)"},
        {{"to-ts10", "MELODY.MID", "--force", "--no-split-channels", "--tracks", "1"}, 1,
         "ts10conv: MELODY.MID: track 1 of a format 1 file holds its tempo map and no notes, and is not converted"},
        {{"to-ts10", "MELODY.MID", "--force", "--no-split-channels", "--tracks", "2,9"}, 1,
         "ts10conv: MELODY.MID: track 9 asked for, but the file has 3"},
        {{"to-ts10", "MELODY.MID", "--patch-map", "NOPE"}, 1,
         "ts10conv: NOPE.PAT: no such patch map in the current directory"},
        // The command line itself.
        {{}, 2, "ts10conv: no command given"},
        {{"convert", "SONGS.EFT"}, 2, "ts10conv: unknown command 'convert'"},
        {{"list"}, 2, "ts10conv: list: no file named"},
        {{"list", "--json", "SONGS.EFT"}, 2, "ts10conv: unknown option '--json' for list"},
        {{"list", "SONGS.EFT", "MELODY.MID", "--seq", "1"}, 2, "ts10conv: --seq: one TS-10 file at a time"},
        {{"to-midi", "SONGS.EFT", "--seq"}, 2, "ts10conv: '--seq' needs a value"},
        {{"to-midi", "SONGS.EFT", "--seq", "0"}, 2, "ts10conv: --seq: '0' is not a sequence number from 1 to 60"},
        {{"to-midi", "SONGS.EFT", "MELODY.EFT", "--seq", "1"}, 2, "ts10conv: --seq: one TS-10 file at a time"},
        {{"to-ts10", "MELODY.MID", "--drum-channel", "17"}, 2,
         "ts10conv: --drum-channel: '17' is not a MIDI channel from 1 to 16"},
        {{"to-ts10", "MELODY.MID", "--drum-channel", "10", "--drum-track", "3"}, 2,
         "ts10conv: --drum-channel and --drum-track exclude each other"},
    };
    for (const Case& c : cases) {
        // The first and last arguments are enough to tell the rows apart in a failure report. The
        // row without arguments has neither, so it is handled before they are read.
        const std::string command = c.arguments.empty() ? "" : c.arguments[0] + " " + c.arguments.back();
        SCOPED_TRACE(command);
        TempDir dir;
        writeFolder(dir);
        // Each row gets a fresh folder, so a file written by one row cannot change the outcome of
        // another.
        const std::vector<std::string> before = dir.list();
        const ProcessRun run = runTs10conv(dir.path(), c.arguments);
        EXPECT_EQ(run.status, c.status);
        // The pointer to the help follows only a usage error; after a failed file it would be of
        // no use.
        const std::string hint = c.status == 2 ? "Try 'ts10conv --help'.\n" : "";
        EXPECT_EQ(run.err, c.message + std::string("\n") + hint);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(dir.list(), before);  // nothing written, nothing replaced
        // The list compares names only, so an overwritten file would pass it. The contents are
        // checked as well, which matters for the rows that give --force and must still fail before
        // writing.
        EXPECT_EQ(dir.read("VERSE.Mid"), "converted before");
        EXPECT_EQ(dir.read("MELODY.EFT"), "converted before");
    }
}

TEST(CliMainTest, OneFailureStillDoesTheRestAndGivesStatusOne) {
    TempDir dir;
    writeFolder(dir);
    // Without --seq the whole file is converted. Entry 4 is empty and is passed over without a
    // message here, although asking for it by number is an error.
    ProcessRun run = runTs10conv(dir.path(), {"to-midi", "SONGS.EFT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "ts10conv: SONGS.EFT: sequence 2: VERSE.Mid exists; not replaced (--force replaces it)\n"
              "ts10conv: SONGS.EFT: entry 5: Error in Sequencer Data (the directory places its data where none can be)\n");
    // INTRO comes before the refused sequence 2 and TUNE after it, so the pair shows that the run
    // went on past the failure.
    EXPECT_TRUE(dir.exists("INTRO.Mid"));
    EXPECT_TRUE(dir.exists("TUNE.Mid"));
    EXPECT_EQ(dir.read("VERSE.Mid"), "converted before");

    // With --force the old file is replaced; the damaged entry still fails.
    run = runTs10conv(dir.path(), {"to-midi", "SONGS.EFT", "--force", "--seq", "2,5"});
    EXPECT_EQ(run.status, 1);
    // MThd is the chunk name that opens a Standard MIDI File, so the old text is gone.
    EXPECT_EQ(dir.read("VERSE.Mid").substr(0, 4), "MThd");
    run = runTs10conv(dir.path(), {"to-ts10", "MELODY.MID", "NOTES.TXT", "--force"});
    EXPECT_EQ(run.status, 1);
    // Two bytes stand before the eleven characters of the text in a TS-10 file, hence the start at
    // 2.
    EXPECT_EQ(dir.read("MELODY.EFT").substr(2, 11), "TS-10 File:");
    // MELODY.EFT was written by the run before, yet it may be replaced again: the protection of
    // fresh results lasts for one run only.
    run = runTs10conv(dir.path(), {"to-ts10", "MELODY.MID", "--force"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST(CliMainTest, ResultsOfOneRunAreNotReplacedByTheSameRun) {
    // Two sequences of one name give one file name; the second does not overwrite the first.
    ts10::Ts10FileBuilder file = ts10::Ts10FileBuilder::thirty(0);
    // Both entries share this block and differ only in tempo, so the tempo found in TWIN.Mid tells
    // which sequence it came from.
    const ts10::EventBlock block =
        ts10::EventBlock().track(1, ts10::TrackBuilder().longDelay(1).note(40, 90, 96, 96).endOfTrack());
    file.entry(1, ts10::SequenceEntry().name("TWIN").measures(1).tempo(90), block)
        .entry(2, ts10::SequenceEntry().name("TWIN").measures(1).tempo(150), block);
    TempDir dir;
    dir.write("TWINS.EFT", file.bytes());
    // --force is given on purpose: it permits replacing files from before the run, not those the
    // run itself has made.
    const ProcessRun run = runTs10conv(dir.path(), {"to-midi", "TWINS.EFT", "--force"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ts10conv: TWINS.EFT: sequence 2: TWIN.Mid was written by this run already; not replaced\n");
    // The file of the first: tempo 90 is 666667 microseconds per quarter note.
    EXPECT_NE(dir.read("TWIN.Mid").find(std::string("\xFF\x51\x03\x0A\x2C\x2B", 6)), std::string::npos);
}

TEST(CliMainTest, HelpAndVersion) {
    TempDir dir;
    struct Case {
        Arguments arguments;
        const char* begins;
    };
    const Case cases[] = {
        {{"--help"}, "Usage: ts10conv COMMAND [OPTION]... FILE...\n"},
        {{"list", "--help"}, "Usage: ts10conv list FILE... [OPTION]...\n"},
        {{"to-midi", "--help"}, "Usage: ts10conv to-midi FILE.EFT... [OPTION]...\n"},
        {{"to-ts10", "-h"}, "Usage: ts10conv to-ts10 FILE.MID... [OPTION]...\n"},
    };
    for (const Case& c : cases) {
        const ProcessRun run = runTs10conv(dir.path(), c.arguments);
        EXPECT_EQ(run.status, 0);
        // Only the usage line is compared, so the rest of the help can be reworded without
        // touching this table.
        EXPECT_EQ(run.out.substr(0, std::string(c.begins).size()), c.begins);
        EXPECT_EQ(run.err, "");
    }
    // Every option a command takes is in its help.
    const std::string toTs10 = runTs10conv(dir.path(), {"to-ts10", "--help"}).out;
    for (const char* option : {"--output", "--force", "--patch-map", "--drum-map", "--drum-channel", "--drum-track",
                               "--tracks", "--filters", "--no-filter"})
        EXPECT_NE(toTs10.find(option), std::string::npos) << option;
    const std::string toMidi = runTs10conv(dir.path(), {"to-midi", "--help"}).out;
    for (const char* option : {"--seq", "--output", "--force", "--merge-repeats", "--no-merge-repeats", "--describe",
                               "--filters", "--no-filter"})
        EXPECT_NE(toMidi.find(option), std::string::npos) << option;

    std::string version(kProgramVersion);
    version.pop_back();  // the screens' closing dot
    EXPECT_EQ(runTs10conv(dir.path(), {"--version"}).out, "ts10conv " + version + "\n");
}

TEST(CliMainTest, ProgressOnlyOnATerminal) {
    TempDir dir;
    writeFolder(dir);
    SmfBuilder single;
    // One track in a format 0 file brings out the singular "1 track" in the report, beside "2
    // tracks" for MELODY.MID.
    single.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    single.save(dir.path("ONE.MID"));
    const Arguments arguments = {"to-ts10", "MELODY.MID", "ONE.MID", "--force"};
    // The terminal turns each line feed into CR LF, which is why the expected text ends its lines
    // with \r\n. The [1/2] counter appears with two input files and is absent from the next run,
    // which has one.
    ProcessRun run = runTs10conv(dir.path(), arguments, {.stdoutPath = "", .stderrOnTerminal = true});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "ts10conv: [1/2] MELODY.MID -> MELODY.EFT, 2 tracks\r\nts10conv: [2/2] ONE.MID -> ONE.EFT, 1 track\r\n");
    run = runTs10conv(dir.path(), {"to-midi", "SONGS.EFT", "--seq", "1", "-o", "empty"}, {.stdoutPath = "", .stderrOnTerminal = true});
    EXPECT_EQ(run.err, "ts10conv: SONGS.EFT: sequence 1 INTRO -> empty/INTRO.Mid, 3 tracks\r\n");
    // The same arguments without a terminal must leave standard error empty, so that scripts see
    // only problems there. --force lets the run repeat over its own earlier results.
    run = runTs10conv(dir.path(), arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST(CliMainTest, AListingThatStandardOutputRefusesIsNamedOnceAndTheNextFileIsTried) {
    TempDir dir;
    writeFolder(dir);
    // Writes to /dev/full fail with "No space left on device". The message about standard output
    // comes once for two listings, and the complaint about entry 5 proves that SONGS.EFT was still
    // worked through.
    const ProcessRun run = runTs10conv(dir.path(), {"list", "MELODY.MID", "SONGS.EFT"}, {.stdoutPath = "/dev/full"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "ts10conv: standard output: No space left on device\n"
              "ts10conv: SONGS.EFT: entry 5: Error in Sequencer Data (the directory places its data where none can be)\n");
}

TEST(CliMainTest, FailedWriteKeepsTheOldFileAndTheRunGoesOn) {
    // The conversion runs in this process, with the disk failing on its first write: the
    // file is named with the operation and the reason, and sequence 3 is still converted.
    TempDir dir;
    writeFolder(dir);
    // runCli takes the relative names in argv from the current directory of this process, so it
    // has to be the test's folder while the call runs.
    ScopedCurrentDir here(dir.path());
    const char* argv[] = {"ts10conv", "to-midi", "SONGS.EFT", "--seq", "2", "--seq", "3", "--force"};
    // Only the first write fails. It belongs to sequence 2, so sequence 3 finds the disk working
    // again.
    injectFault(FaultPoint::Write, 1, ENOSPC);
    ::testing::internal::CaptureStderr();
    const int status = runCli(8, argv);
    // The fault is set for the whole process, so it is cleared before anything else writes, later
    // tests included.
    clearInjectedFaults();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ts10conv: SONGS.EFT: cannot write VERSE.Mid: No space left on device\n");
    EXPECT_EQ(status, 1);
    // --force allowed the replacement, but the old file may go only once the new one is complete,
    // so a failed write leaves it as it was.
    EXPECT_EQ(dir.read("VERSE.Mid"), "converted before");
    std::vector<std::string> expected = {"FORMAT2.MID", "MELODY.EFT", "MELODY.MID", "NOTES.TXT", "PRESETS.EFT",
                                         "PROGS.EFT",   "SONGS.EFT",  "TUNE.Mid",   "VERSE.Mid", "empty", "gone"};
    EXPECT_EQ(dir.list(), expected);  // no temporary file left
    EXPECT_EQ(dir.read("TUNE.Mid").substr(0, 4), "MThd");
}

TEST(CliMainTest, EveryFileThatCannotBeWrittenIsNamedAndTheNextOneTried) {
    // A folder without write permission, as root sees it too: every temporary file the run
    // makes is refused.
    TempDir dir;
    writeFolder(dir);
    sampleMidiFile().save(dir.path("A.MID"));
    sampleMidiFile().save(dir.path("B.MID"));
    ScopedCurrentDir here(dir.path());
    struct Case {
        std::vector<const char*> argv;
        const char* err;
    };
    const Case cases[] = {
        {{"ts10conv", "to-ts10", "A.MID", "NOTES.TXT", "B.MID", "-o", "empty"},
         "ts10conv: A.MID: cannot create empty/A.EFT: Permission denied\n"
         "ts10conv: NOTES.TXT: neither a Standard MIDI File nor a TS-10 sequence file\n"
         "ts10conv: B.MID: cannot create empty/B.EFT: Permission denied\n"},
        {{"ts10conv", "to-midi", "SONGS.EFT", "--seq", "1,2,3,5", "--force", "-o", "empty"},
         "ts10conv: SONGS.EFT: cannot create empty/INTRO.Mid: Permission denied\n"
         "ts10conv: SONGS.EFT: cannot create empty/VERSE.Mid: Permission denied\n"
         "ts10conv: SONGS.EFT: cannot create empty/TUNE.Mid: Permission denied\n"
         "ts10conv: SONGS.EFT: entry 5: Error in Sequencer Data (the directory places its data where none can be)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv[1]);
        // The fault starts at the first creation and lasts for 100 of them, far more than either
        // run attempts, so no file gets through.
        injectFault(FaultPoint::Create, 1, EACCES, 100);
        ::testing::internal::CaptureStderr();
        const int status = runCli(static_cast<int>(c.argv.size()), c.argv.data());
        clearInjectedFaults();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(status, 1);
        // The directory existed before the run, so the refusal concerns the files in it, and not
        // even a partial one may remain.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path("empty")));
    }
}

TEST(CliMainTest, OutputDirectoryIsMadeWithItsParents) {
    TempDir dir;
    writeFolder(dir);
    // Neither new nor new/ts10 exists yet. The second run starts from an existing directory and
    // ends its path with a slash, which must make no difference.
    ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "MELODY.MID", "-o", "new/ts10"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("new/ts10/MELODY.EFT").substr(2, 11), "TS-10 File:");
    run = runTs10conv(dir.path(), {"to-midi", "SONGS.EFT", "--seq", "1", "-o", "empty/a/b/"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("empty/a/b/INTRO.Mid").substr(0, 4), "MThd");
}

TEST(CliMainTest, InputThatIsNoRegularFileIsNamedForWhatItIs) {
    TempDir dir;
    writeFolder(dir);
    ASSERT_EQ(::mkfifo(dir.path("PIPE.MID").c_str(), 0644), 0);
    // Relative link targets are looked up from the link's own directory, so LOOP1 and LOOP2 lead
    // to each other without end. The first can be made before the second exists, because symlink
    // does not check its target.
    ASSERT_EQ(::symlink("LOOP2.MID", dir.path("LOOP1.MID").c_str()), 0);
    ASSERT_EQ(::symlink("LOOP1.MID", dir.path("LOOP2.MID").c_str()), 0);
    ASSERT_EQ(::symlink("GONE.MID", dir.path("DANGLING.MID").c_str()), 0);
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"PIPE.MID", "is a FIFO, not a regular file"},  // opening it would wait for a writer
        {"/dev/null", "is a device, not a regular file"},
        {"LOOP1.MID", "too many levels of symbolic links"},
        {"DANGLING.MID", "a symbolic link to no file"},
    };
    for (const Case& c : cases) {
        // The four commands expect different kinds of file, but what the name stands for is
        // settled before any format matters, so their messages are the same.
        for (const char* command : {"list", "to-ts10", "to-midi", "tracks"}) {
            SCOPED_TRACE(std::string(command) + " " + c.file);
            const ProcessRun run = runTs10conv(dir.path(), {command, c.file});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "ts10conv: " + std::string(c.file) + ": " + c.message + "\n");
        }
    }
}

TEST(CliMainTest, OutputToAFullDeviceEndsWithStatusOne) {
    TempDir dir;
    writeFolder(dir);
    const Arguments cases[] = {
        {"--help"}, {"to-ts10", "--help"}, {"--version"}, {"list", "MELODY.MID"}, {"tracks", "MELODY.MID"}};
    for (const Arguments& arguments : cases) {
        SCOPED_TRACE(arguments.front() + " " + arguments.back());
        const ProcessRun run = runTs10conv(dir.path(), arguments, {.stdoutPath = "/dev/full"});
        // Even help and version must report output that could not be written, or a script that
        // saves them to a full disk would take an incomplete text for a good one.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    }
}

// Track names in messages on standard error: UTF-8 passes, a name in the PC character set
// reaches the terminal in UTF-8, and control characters are "?".
TEST(CliMainTest, TextsFromFilesInMessagesAreUtf8WithoutControls) {
    TempDir dir;
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(96);
    // Tracks 2 to 15 give fourteen parts with a note each. The expected messages leave out 14 and
    // 15, so twelve are kept, and only the two that get mentioned need a name.
    for (int t = 2; t <= 15; ++t) {
        smf.track();
        // Byte 82 is an e with acute accent in the PC character set and comes out as C3 A9. The
        // bell after it is a control character and becomes "?".
        if (t == 14) smf.trackName(0, "Caf\x82\a");                  // PC character set
        // C3 A9 is already UTF-8 and passes unchanged. The escape character becomes "?", the
        // printable ]0;x stays, and C2 9C, a control character written in two bytes, becomes a
        // single "?".
        if (t == 15) smf.trackName(0, "Caf\xC3\xA9 \x1B]0;x\xC2\x9C");  // UTF-8, with an OSC
        smf.noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack();
    }
    smf.save(dir.path("NAMED.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "NAMED.MID"});
    // Parts left out for want of room are a warning, so the run still succeeds.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "ts10conv: NAMED.MID: Left out: Part 14 (Track 14 ch 1 'Caf\xC3\xA9?'), 1 note\n"
              "ts10conv: NAMED.MID: Left out: Part 15 (Track 15 ch 1 'Caf\xC3\xA9 ?]0;x?'), 1 note\n");
}

}  // namespace
