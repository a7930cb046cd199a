#include "cli/list_command.h"

#include <unistd.h>

#include <string>

#include "app/services/app_state.h"
#include "cli/answers.h"
#include "cli/input_files.h"
#include "cli/report.h"
#include "cli/ts10_entries.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "core/byte_reader.h"
#include "platform/pc_keys.h"
#include "platform/printer_device.h"
#include "smf/event_statistics.h"
#include "smf/midi_listing.h"
#include "smf/reader.h"
#include "tsfile/sequence_listing.h"
#include "tsfile/track_listing.h"

namespace {

void reportUnanswered(const std::string& what) {
    reportFailure(what + "the listing asked \"" + cliAnswers.unanswered + "\", which ts10conv does not answer");
}

// As the MIDI file selection hands an accepted file to the listing, which asks for the
// printer first; the answer is "Y".
void listMidiFile() {
    shell.mainFunction = kFunctionListMidi;
    if (smfHeader.resolution == 0) {
        reportFailure("a resolution of 0 ticks per quarter note cannot be listed");
        return;
    }
    if (smfHeader.format > 1) {
        reportFailure("a Standard MIDI File of format " + std::to_string(smfHeader.format) +
                      " is not listed (formats 0 and 1 are)");
        return;
    }
    lastKey = kKeyEnter;
    smfListing.lineCounter = 2;
    eventStats.fileTempo = 0;
    clearAskedQuestions();
    listSmfTracks();
    if (cliAnswers.unansweredCount > 0) reportUnanswered("");
}

// Every sequence and song, as the browser lists a pick with the printer chosen.
void listTs10File() {
    shell.mainFunction = kFunctionListTs10;
    const int count = prepareTs10Entries();
    const std::vector<int> entries = filledEntries(count);
    if (entries.empty()) reportFailure("holds no sequences or songs");
    for (int k : entries) {
        std::string why;
        const std::string what = "entry " + std::to_string(k) + ": ";
        if (!pickTs10Entry(k, count, why)) {
            reportFailure(what + why);
            continue;
        }
        listing.lineCounter = 4;
        listingSink = ListingSink::Printer;
        clearAskedQuestions();
        listSelection();
        if (cliAnswers.unansweredCount > 0) reportUnanswered(what);
    }
}

void listFile(const std::string& file) {
    cliReport.subject = file;
    std::string why;
    switch (openCliInput(file, why)) {
        case CliInput::Midi: listMidiFile(); break;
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
