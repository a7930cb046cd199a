#include "cli/to_midi_command.h"

#include <string>

#include "app/services/app_state.h"
#include "cli/answers.h"
#include "cli/input_files.h"
#include "cli/output_files.h"
#include "cli/report.h"
#include "cli/ts10_entries.h"
#include "app/services/file_name_text.h"
#include "app/services/settings.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "smf/to_midi/midi_file_dialogue.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "smf/to_midi/song_to_midi.h"
#include "tsfile/listing_context.h"
#include "tsfile/track_listing.h"

namespace {

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The file name the conversion offers and ts10conv takes: a song's name loses its "$" on
// the way, as the song conversion passes it to the name dialogue.
std::string offeredStem() {
    std::string name = listingContext.name;
    if (listingContext.isSong && !name.empty() && name.front() == '$') name.erase(0, 1);
    return fileNameFromText(defaultMidiFileStem(name));
}

// Why the picked entry is not handed to the conversion; empty when it is.
std::string refusal(int count, const std::string& path, bool force) {
    const ListingContext& c = listingContext;
    // A one-sequence file holds none of the sequences its song plays; the program lists it.
    if (c.isSong && count == 1) return "a song in a one-sequence file plays none of its sequences; not converted";
    if (!c.isSong && c.measures == 0) return "it has no measures; nothing to convert";
    if (offeredStem().empty()) return "its name \"" + trimmed(c.name) + "\" gives no file name";
    return outputRefusal(path, force);
}

// What went wrong in the conversion itself; empty when it wrote its file.
std::string conversionTrouble() {
    const CliAnswerState& a = cliAnswers;
    if (a.unansweredCount > 0) return "the conversion asked \"" + a.unanswered + "\", which ts10conv does not answer";
    if (a.refusedOverwrites > 0) return "the file exists; not replaced (--force replaces it)";
    if (songConversion.nothingToConvert) return "its steps hold no sequences to convert; nothing written";
    if (a.finalPauses == 0) return "the conversion ended before it wrote a file";
    if (byteWriter.output.nameTaken) return kNameTakenTrouble;
    return "";
}

void convertEntry(int k, int count, bool force) {
    std::string why;
    if (!pickTs10Entry(k, count, why)) {
        reportFailure("entry " + std::to_string(k) + ": " + why);
        return;
    }
    loadSequenceHeader();
    const std::string what = (listingContext.isSong ? "song " : "sequence ") + std::to_string(k);
    const std::string path = settings.midiDirectory + offeredStem() + settings.midiExtension;
    if (const std::string no = refusal(count, path, force); !no.empty()) {
        reportFailure(what + ": " + no);
        return;
    }
    const std::string name = trimmed(listingContext.name);
    clearAskedQuestions();
    listing.lineCounter = 4;
    cliReport.making = path;
    byteWriter.output.nameTaken = false;
    songConversion.nothingToConvert = false;
    convertSelection();
    cliReport.making.clear();
    if (const std::string trouble = conversionTrouble(); !trouble.empty()) {
        reportFailure(what + ": " + trouble);
        return;
    }
    noteOutputWritten(path);
    reportProgress(cliReport.subject + ": " + what + " " + name + " -> " + path + ", " +
                   tracksText(smfOutput.trackCount));
}

}  // namespace

void runToMidiCommand(const CliRequest& request) {
    shell.mainFunction = kFunctionConvertTs10;
    const std::string& file = request.files.front();
    std::string why;
    if (request.outputDirectory && !settingsDirectory(*request.outputDirectory, settings.midiDirectory, why)) {
        cliReport.subject = *request.outputDirectory;
        reportFailure(why);
        return;
    }
    if (!request.outputDirectory) settings.midiDirectory.clear();
    cliReport.subject = file;
    const CliInput kind = openCliInput(file, why);
    if (kind != CliInput::Ts10Sequences) {
        reportFailure(kind == CliInput::Midi ? "a Standard MIDI File, not a TS-10 sequence file" : why);
        if (kind == CliInput::Midi) closeInputFile();
        return;
    }
    const int count = prepareTs10Entries();
    const std::vector<int> entries = request.sequences.empty() ? filledEntries(count) : request.sequences;
    if (entries.empty()) reportFailure("holds no sequences or songs");
    for (int k : entries) convertEntry(k, count, request.force);
    closeInputFile();
}
