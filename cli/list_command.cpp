#include "cli/list_command.h"

#include <unistd.h>

#include <string>

#include "app/services/app_state.h"
#include "cli/input_files.h"
#include "cli/report.h"
#include "console/listing_sink.h"
#include "core/byte_reader.h"
#include "platform/pc_keys.h"
#include "platform/printer_device.h"
#include "smf/midi_listing.h"
#include "smf/reader.h"
#include "smf/selection.h"
#include "smf/time_division.h"
#include "tsfile/entry_pick.h"
#include "tsfile/sequence_listing.h"

namespace {

// As the MIDI file selection hands an accepted file to the listing, sent to the printer.
void listOpenMidiFile() {
    shell.mainFunction = kFunctionListMidi;
    switch (midiFileUse()) {
        case MidiFileUse::UnreadableTime:
            reportFailure(timingFaultText() + " cannot be listed");
            return;
        case MidiFileUse::OtherFormat:
            reportFailure("a Standard MIDI File of format " + std::to_string(smfHeader.format) +
                          " is not listed (formats 0 and 1 are)");
            return;
        case MidiFileUse::Usable: break;
    }
    readyAcceptedMidiFile();
    listMidiFile(ListingSink::Printer, cliReporter);
}

// Every sequence and song, as the browser lists a pick with the printer chosen.
void listTs10File() {
    shell.mainFunction = kFunctionListTs10;
    const int count = readyTs10Entries();
    const std::vector<int> entries = filledEntries(count);
    if (entries.empty()) reportFailure("holds no sequences or songs");
    for (int k : entries) {
        if (pickTs10Entry(k, count).damaged) {
            reportFailure("entry " + std::to_string(k) +
                          ": Error in Sequencer Data (the directory places its data where none can be)");
            continue;
        }
        listTs10Entry(ListingSink::Printer, cliReporter);
    }
}

void listFile(const std::string& file) {
    cliReport.subject = file;
    std::string why;
    switch (openCliInput(file, why)) {
        case CliInput::Midi: listOpenMidiFile(); break;
        case CliInput::Ts10Sequences: listTs10File(); break;
        default: reportFailure(why); return;
    }
    closeInputFile();
}

}  // namespace

void runListCommand(const CliRequest& request) {
    // The printer is standard output.
    printToDescriptor(STDOUT_FILENO);
    for (const std::string& file : request.files) listFile(file);
}
