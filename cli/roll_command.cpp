/*
 * Turns input files into SVG piano rolls, on request drawn against the notes of a second file.
 * runRollCommand settles the output directory and the picture to compare with before it opens the
 * first input. midiPicture and entryPicture then build a SongPicture from the file openCliInput
 * left open, and writePicture compares it and writes it out. The input files share one reader, so
 * each is closed before the next is opened, and the picture compared with is kept in memory.
 * Messages take their file name from cliReport.subject, which therefore has to be set before a
 * file is opened.
 */
#include "cli/roll_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "cli/input_files.h"
#include "cli/output_files.h"
#include "cli/report.h"
#include "cli/ts10_entries.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "tsfile/entry_pick.h"
#include "tsfile/listing_context.h"
#include "view/midi_picture.h"
#include "view/note_compare.h"
#include "view/svg_roll.h"
#include "view/ts10_picture.h"

namespace {

struct RollRun {
    std::string directory;                // where the pictures go: "" or ending in "/"
    bool force = false;
    std::optional<SongPicture> against;   // the picture of --against
};

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name without its extension.
std::string stemOf(const std::string& path) {
    // Works on the text as given, without looking up the file: "songs/A.B.MID" gives "A.B", and
    // ".mid" stays whole because its only dot comes first.
    const std::string name = baseName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Against a second file, the line of the notes that differ goes to standard output too.
void writePicture(const SongPicture& picture, const std::string& path, const RollRun& run) {
    SeenTarget replacing;
    // Asked before the notes are compared, so a refused name costs no work. `replacing` goes on to
    // createOutputFile, as --force covers only the file seen here.
    if (const std::string no = outputRefusal(path, run.force, replacing); !no.empty()) {
        reportFailure(no);
        return;
    }
    std::optional<NoteComparison> comparison;
    if (run.against) comparison = compareNotes(picture, *run.against);
    createOutputFile(path, replacing);
    writerStart(0);
    if (comparison) {
        const RollAgainst against{*run.against, *comparison};
        writeSvgRoll(picture, &against);
    } else {
        writeSvgRoll(picture);
    }
    const DoorResult result = closeOutputFor(cliReporter, false, 0);
    if (result.outcome == DoorOutcome::NameTaken) reportFailure(nameTakenTrouble(path, run.force));
    if (result.outcome != DoorOutcome::Written) return;
    // Only a written file is noted, so a failed one does not block its name. Once BLUES.svg is
    // noted, the picture of a second BLUES.MID from another folder is refused, even with --force.
    noteOutputWritten(path);
    if (const std::string replaced = replacedUnderOtherName(path, replacing); !replaced.empty())
        cliReporter.warning(replaced);
    reportProgress(cliReport.subject + " -> " + path);
    if (comparison) std::printf("%s: %s\n", path.c_str(), differenceText(comparison->differing).c_str());
}

std::optional<SongPicture> midiPicture(const std::string& file) {
    // Expects the MIDI file to be open and leaves it so. A refusal is reported here, so callers
    // pass over the empty result in silence.
    if (const std::string no = midiFileRefusal("drawn"); !no.empty()) {
        reportFailure(no);
        return std::nullopt;
    }
    return pictureOfMidiFile(baseName(file), cliReporter);
}

// The picture of entry k of the open TS-10 file; nothing when it is not drawn.
std::optional<SongPicture> entryPicture(const std::string& file, int k, int count) {
    if (!pickEntryToDo(k, count)) return std::nullopt;
    // Clears the end mark after the pick, so that reportEntryCut sees only reads made for this
    // entry. A cut entry is reported as damage and its picture is still returned.
    startReadingEntry();
    SongPicture picture = pictureOfTs10Entry(baseName(file), cliReporter);
    reportEntryCut(pickedEntryName(k));
    return picture;
}

void rollTs10File(const std::string& file, const std::vector<int>& sequences, const RollRun& run) {
    const int count = readyTs10Entries();
    const std::vector<int> entries = entriesToDo(sequences, count);
    if (entries.empty()) reportFailure("holds no sequences or songs");
    // Entry 3 of "songs/SONGS.EFT" with the directory "out/" goes to "out/SONGS-3.svg"; the number
    // keeps the entries of one file apart.
    for (int k : entries)
        if (const std::optional<SongPicture> picture = entryPicture(file, k, count))
            writePicture(*picture, run.directory + stemOf(file) + "-" + std::to_string(k) + ".svg", run);
}

// The picture of --against: a MIDI file, or a sequence or song of a TS-10 file, the first one
// --seq names or else its first.
std::optional<SongPicture> againstPicture(const std::string& file, const std::vector<int>& sequences) {
    cliReport.subject = file;
    std::string why;
    std::optional<SongPicture> picture;
    const CliInput kind = openCliInput(file, why);
    if (kind == CliInput::Midi) {
        picture = midiPicture(file);
    } else if (kind == CliInput::Ts10Sequences) {
        const int count = readyTs10Entries();
        const std::vector<int> entries = entriesToDo(sequences, count);
        if (entries.empty()) reportFailure("holds no sequences or songs");
        else picture = entryPicture(file, entries.front(), count);
    } else {
        reportFailure(why);
    }
    closeInputFile();
    return picture;
}

}  // namespace

void runRollCommand(const CliRequest& request) {
    shell.mainFunction = kFunctionViewMidi;
    RollRun run;
    run.force = request.force;
    std::string why;
    if (request.outputDirectory && !settingsDirectory(*request.outputDirectory, run.directory, why)) {
        cliReport.subject = *request.outputDirectory;
        reportFailure(why);
        return;
    }
    if (request.against) {
        // The same --seq list serves both sides: if it names 3 and 5, a TS-10 file here gives
        // entry 3, and entries 3 and 5 of a TS-10 input are each compared with it.
        run.against = againstPicture(*request.against, request.sequences);
        // Nothing is drawn against a file that gives no picture.
        if (!run.against) return;
    }
    for (const std::string& file : request.files) {
        cliReport.subject = file;
        const CliInput kind = openCliInput(file, why);
        if (kind == CliInput::Midi) {
            if (const std::optional<SongPicture> picture = midiPicture(file))
                writePicture(*picture, run.directory + stemOf(file) + ".svg", run);
        } else if (kind == CliInput::Ts10Sequences) {
            rollTs10File(file, request.sequences, run);
        } else {
            reportFailure(why);
        }
        closeInputFile();
    }
}
