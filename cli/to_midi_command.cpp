#include "cli/to_midi_command.h"

#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/file_name_text.h"
#include "app/services/settings.h"
#include "cli/input_files.h"
#include "cli/output_files.h"
#include "cli/report.h"
#include "cli/ts10_entries.h"
#include "console/editor.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/reporter.h"
#include "smf/to_midi/midi_file_dialogue.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "smf/to_midi/song_to_midi.h"
#include "smf/to_midi/track_to_midi.h"
#include "tsfile/entry_pick.h"
#include "tsfile/listing_context.h"

namespace {

// --describe's texts, one for each track description in turn, as if typed into the field.
struct Descriptions {
    std::vector<std::string> texts;
    // Runs on from entry to entry: when the first entry takes two texts, the next one starts with
    // the third.
    size_t next = 0;
};
Descriptions descriptions;

std::string nextDescription(int) {
    Descriptions& d = descriptions;
    // Past the last text the answer is an empty one, so too few texts never stop a conversion.
    const std::string typed = d.next < d.texts.size() ? d.texts[d.next] : "";
    ++d.next;
    return typedIntoField(kDescriptionWidth, typed);
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// How this run names its MIDI files: as F3 offers them, or, with several TS-10 files or
// --prefix, after the TS-10 file and the sequence together ("BLUES-SEQ_1.Mid"), so that the
// sequences of one name in different files stay apart.
struct ToMidiRun {
    bool prefixed = false;
    bool force = false;
    std::string prefix;  // the TS-10 file's own name without its extension, and "-"
};
ToMidiRun toMidiRun;

// The file name the conversion offers, taken as it is offered.
std::string offeredStem() { return fileNameFromText(defaultMidiFileStem(offeredMidiName())); }

std::string outputStem() {
    const std::string stem = offeredStem();
    return toMidiRun.prefixed && !stem.empty() ? toMidiRun.prefix + stem : stem;
}

// Why the picked entry is not converted; empty when it is, and `file.replacing` is then what
// --force lets it replace.
std::string refusal(Ts10Conversion kind, MidiFileChoice& file) {
    const ListingContext& c = listingContext;
    if (kind == Ts10Conversion::ListedSong) return "a song in a one-sequence file plays none of its sequences; not converted";
    if (kind == Ts10Conversion::Sequence && c.measures == 0) return "it has no measures; nothing to convert";
    if (offeredStem().empty()) return "its name \"" + trimmed(c.name) + "\" gives no file name";
    return outputRefusal(file.path, toMidiRun.force, file.replacing);
}

DoorResult writeMidiFile(Ts10Conversion kind, const MidiFileChoice& file) {
    return kind == Ts10Conversion::Song ? writeSongMidiFile(file, nextDescription, cliReporter)
                                        : writeSequenceMidiFile(file, nextDescription, cliReporter);
}

void convertEntry(int k, int count) {
    if (!pickEntryToDo(k, count)) return;
    startReadingEntry();
    const Ts10Conversion kind = startTs10Conversion();
    const std::string what = pickedEntryName(k);
    MidiFileChoice file{midiFilePath(outputStem()), {}};
    const std::string& path = file.path;
    if (const std::string no = refusal(kind, file); !no.empty()) {
        reportEntryCut(what);
        reportFailure(what + ": " + no);
        return;
    }
    const std::string name = trimmed(listingContext.name);
    const DoorResult result = writeMidiFile(kind, file);
    reportEntryCut(what);
    if (result.outcome == DoorOutcome::NameTaken) reportFailure(what + ": " + nameTakenTrouble(path, toMidiRun.force));
    if (result.outcome == DoorOutcome::NothingToDo)
        reportFailure(what + ": its steps hold no sequences to convert; nothing written");
    // A failed write the reporter has named.
    if (result.outcome != DoorOutcome::Written) return;
    noteOutputWritten(path);
    if (const std::string replaced = replacedUnderOtherName(path, file.replacing); !replaced.empty())
        cliReporter.warning(what + ": " + replaced);
    reportProgress(cliReport.subject + ": " + what + " " + name + " -> " + path + ", " + tracksText(result.tracks));
}

void convertFile(const std::string& file, const std::vector<int>& sequences) {
    cliReport.subject = file;
    std::string why;
    const CliInput kind = openCliInput(file, why);
    if (kind != CliInput::Ts10Sequences) {
        reportFailure(noSequencesReason(kind, why));
        if (kind == CliInput::Midi) closeInputFile();
        return;
    }
    toMidiRun.prefix = ownStem(file) + "-";
    const int count = readyTs10Entries();
    const std::vector<int> entries = entriesToDo(sequences, count);
    if (entries.empty()) reportFailure("holds no sequences or songs");
    for (int k : entries) convertEntry(k, count);
    closeInputFile();
}

}  // namespace

void runToMidiCommand(const CliRequest& request) {
    shell.mainFunction = kFunctionConvertTs10;
    descriptions = Descriptions{request.descriptions, 0};
    toMidiRun = ToMidiRun{request.prefix || request.files.size() > 1, request.force, ""};
    std::string why;
    if (request.outputDirectory && !settingsDirectory(*request.outputDirectory, settings.midiDirectory, why)) {
        cliReport.subject = *request.outputDirectory;
        reportFailure(why);
        return;
    }
    if (!request.outputDirectory) settings.midiDirectory.clear();
    for (const std::string& file : request.files) convertFile(file, request.sequences);
}
