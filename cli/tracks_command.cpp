#include "cli/tracks_command.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/input_files.h"
#include "cli/report.h"
#include "cli/script_text.h"
#include "convert/conversion_state.h"
#include "convert/part_choices.h"
#include "convert/track_selection.h"
#include "core/byte_reader.h"
#include "smf/event_statistics.h"
#include "smf/parts.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "smf/selection.h"

namespace {

// One part as the conversion numbers and starts it.
struct PartFields {
    int part = 0;
    int track = 0;
    int channel = 0;            // 1..16
    uint8_t program = kNoProgram;
    uint32_t notes = 0;
    uint32_t other = 0;
    bool drum = false;
    std::string name;           // the text of the track's first name event, as the file has it
};

PartFields partFields(int p) {
    const SmfPart& part = smfParts.parts[static_cast<size_t>(p)];
    // The program the conversion gives the part: with the split on, a part without a Program
    // Change of its own takes its channel's.
    PartFields f;
    f.part = p;
    f.track = part.track;
    f.channel = part.channel + 1;
    f.program = partStart(p).program;
    f.notes = part.noteCount;
    f.other = part.otherCount;
    f.drum = isDrumPart(p);
    f.name = smfTracks[part.track].plainName;
    return f;
}

constexpr const char* kTableHeader = "part\ttrack\tchannel\tprogram\tnotes\tother\tdrum\tname\n";

std::string tableLine(const PartFields& f) {
    const std::string program = f.program == kNoProgram ? "-" : std::to_string(f.program);
    return std::to_string(f.part) + "\t" + std::to_string(f.track) + "\t" + std::to_string(f.channel) + "\t" +
           program + "\t" + std::to_string(f.notes) + "\t" + std::to_string(f.other) + "\t" + (f.drum ? "D" : "-") +
           "\t" + tabFieldText(f.name) + "\n";
}

std::string jsonObject(const std::string& file, const PartFields& f) {
    const std::string program = f.program == kNoProgram ? "null" : std::to_string(f.program);
    return "  {\"file\": " + jsonString(file) + ", \"part\": " + std::to_string(f.part) +
           ", \"track\": " + std::to_string(f.track) + ", \"channel\": " + std::to_string(f.channel) +
           ", \"program\": " + program + ", \"notes\": " + std::to_string(f.notes) +
           ", \"other\": " + std::to_string(f.other) + ", \"drum\": " + (f.drum ? "true" : "false") +
           ", \"name\": " + jsonString(f.name) + "}";
}

// How the parts go out: tab-separated lines, with a line naming each file when there are
// several, or the objects of one JSON array over all files.
struct TracksRun {
    bool json = false;
    bool nameEachFile = false;
    int objects = 0;  // JSON objects written so far
};
TracksRun tracksRun;

void writeOut(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The open file's parts, after the scan as the conversion runs it.
void printParts(const std::string& file) {
    if (const std::string no = midiFileRefusal("converted"); !no.empty()) {
        reportFailure(no);
        return;
    }
    // The scan's warnings (damaged tracks, parts beyond the tables) go to standard error.
    scanPartsAsSettingsSay(cliReporter);
    std::string text;
    // The file's name is escaped as the names of the parts are, so that its line stays one.
    if (!tracksRun.json) text = (tracksRun.nameEachFile ? tabFieldText(file) + "\n" : "") + kTableHeader;
    for (int p = firstTransferTrack(); p <= lastTransferTrack(); ++p) {
        const PartFields fields = partFields(p);
        if (!tracksRun.json) text += tableLine(fields);
        else text += (tracksRun.objects++ == 0 ? "\n" : ",\n") + jsonObject(file, fields);
    }
    writeOut(text);
}

}  // namespace

void runTracksCommand(const CliRequest& request) {
    tracksRun = TracksRun{request.json, request.files.size() > 1, 0};
    if (tracksRun.json) writeOut("[");
    for (const std::string& file : request.files) {
        cliReport.subject = file;
        if (!openMidiInput(file)) continue;
        printParts(file);
        closeInputFile();
    }
    if (tracksRun.json) writeOut(tracksRun.objects == 0 ? "]\n" : "\n]\n");
}
