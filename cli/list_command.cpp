#include "cli/list_command.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "cli/input_files.h"
#include "cli/report.h"
#include "cli/ts10_entries.h"
#include "console/listing_sink.h"
#include "console/printer.h"
#include "core/byte_reader.h"
#include "platform/pc_keys.h"
#include "platform/printer_device.h"
#include "smf/midi_listing.h"
#include "smf/selection.h"
#include "tsfile/entry_pick.h"
#include "tsfile/listing_context.h"
#include "tsfile/sequence_listing.h"

namespace {

// With several files named, each listing begins with a line that names its file, so a script
// can split the output; one file alone is listed exactly as printed.
struct ListRun {
    bool nameEachFile = false;
    std::vector<int> sequences;  // --seq: the entries of the TS-10 file to list; empty: all
};
ListRun listRun;

void nameTheFile() {
    if (!listRun.nameEachFile) return;
    // A TS-10 listing ends in a form feed, which would begin the line otherwise.
    if (!printerDevice.atLineStart) printLine();
    printLine("==> " + cliReport.subject + " <==");
}

// As the MIDI file selection hands an accepted file to the listing, sent to the printer.
void listOpenMidiFile() {
    shell.mainFunction = kFunctionListMidi;
    if (const std::string no = midiFileRefusal("listed"); !no.empty()) {
        reportFailure(no);
        return;
    }
    nameTheFile();
    readyAcceptedMidiFile();
    listMidiFile(ListingSink::Printer, cliReporter);
}

// Every sequence and song, or those of --seq, as the browser lists a pick with the printer
// chosen.
void listTs10File() {
    shell.mainFunction = kFunctionListTs10;
    const int count = readyTs10Entries();
    const std::vector<int> entries = entriesToDo(listRun.sequences, count);
    if (entries.empty()) {
        reportFailure("holds no sequences or songs");
        return;
    }
    nameTheFile();
    for (int k : entries) {
        if (!pickEntryToDo(k, count)) continue;
        startReadingEntry();
        listTs10Entry(ListingSink::Printer, cliReporter);
        reportEntryCut(pickedEntryName(k));
    }
}

void listFile(const std::string& file) {
    cliReport.subject = file;
    startPrinterListing();
    std::string why;
    const CliInput kind = openCliInput(file, why);
    if (kind == CliInput::Midi && !listRun.sequences.empty()) {
        reportFailure("a Standard MIDI File; --seq lists sequences and songs of a TS-10 file");
        closeInputFile();
        return;
    }
    switch (kind) {
        case CliInput::Midi: listOpenMidiFile(); break;
        case CliInput::Ts10Sequences: listTs10File(); break;
        default: reportFailure(noSequencesReason(kind, why)); return;
    }
    closeInputFile();
}

// Standard output that refuses a listing stops that file's listing; the next file is tried.
// The failure is standard output's, whatever file was being listed.
void reportStandardOutputFailure(const FileFailure& failure) { reportStandardOutputLost(failure.errorNumber); }

}  // namespace

void runListCommand(const CliRequest& request) {
    // The printer is standard output.
    printToDescriptor(STDOUT_FILENO, request.plain);
    printerListing.tellFailure = reportStandardOutputFailure;
    listRun = ListRun{request.files.size() > 1, request.sequences};
    for (const std::string& file : request.files) listFile(file);
}
