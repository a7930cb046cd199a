#include "cli/roll_command.h"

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
#include "view/svg_roll.h"
#include "view/ts10_picture.h"

namespace {

struct RollRun {
    std::string directory;  // where the pictures go: "" or ending in "/"
    bool force = false;
};

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name without its extension.
std::string stemOf(const std::string& path) {
    const std::string name = baseName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void writePicture(const SongPicture& picture, const std::string& path, const RollRun& run) {
    SeenTarget replacing;
    if (const std::string no = outputRefusal(path, run.force, replacing); !no.empty()) {
        reportFailure(no);
        return;
    }
    createOutputFile(path, replacing);
    writerStart(0);
    writeSvgRoll(picture);
    const DoorResult result = closeOutputFor(cliReporter, false, 0);
    if (result.outcome == DoorOutcome::NameTaken) reportFailure(kNameTakenTrouble);
    if (result.outcome != DoorOutcome::Written) return;
    noteOutputWritten(path);
    reportProgress(cliReport.subject + " -> " + path);
}

void rollMidiFile(const std::string& file, const RollRun& run) {
    if (const std::string no = midiFileRefusal("drawn"); !no.empty()) {
        reportFailure(no);
        return;
    }
    const SongPicture picture = pictureOfMidiFile(baseName(file), cliReporter);
    writePicture(picture, run.directory + stemOf(file) + ".svg", run);
}

void rollTs10File(const std::string& file, const std::vector<int>& sequences, const RollRun& run) {
    const int count = readyTs10Entries();
    const std::vector<int> entries = entriesToDo(sequences, count);
    if (entries.empty()) reportFailure("holds no sequences or songs");
    for (int k : entries) {
        if (!pickEntryToDo(k, count)) continue;
        startReadingEntry();
        const SongPicture picture = pictureOfTs10Entry(baseName(file), cliReporter);
        reportEntryCut(pickedEntryName(k));
        writePicture(picture, run.directory + stemOf(file) + "-" + std::to_string(k) + ".svg", run);
    }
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
    for (const std::string& file : request.files) {
        cliReport.subject = file;
        const CliInput kind = openCliInput(file, why);
        if (kind == CliInput::Midi) rollMidiFile(file, run);
        else if (kind == CliInput::Ts10Sequences) rollTs10File(file, request.sequences, run);
        else reportFailure(why);
        closeInputFile();
    }
}
