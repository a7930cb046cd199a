#include "cli/tracks_command.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/services/settings.h"
#include "cli/input_files.h"
#include "cli/report.h"
#include "convert/conversion_state.h"
#include "convert/part_choices.h"
#include "convert/track_selection.h"
#include "core/byte_reader.h"
#include "smf/event_statistics.h"
#include "smf/parts.h"
#include "smf/scan.h"
#include "smf/selection.h"

namespace {

std::string partLine(int p) {
    const SmfPart& part = smfParts.parts[static_cast<size_t>(p)];
    // The program the conversion gives the part: with the split on, a part without a Program
    // Change of its own takes its channel's.
    const uint8_t first = partStart(p).program;
    const std::string program = first == kNoProgram ? "-" : std::to_string(first);
    const bool drum = isDrumPart(p);
    return std::to_string(p) + "\t" + std::to_string(part.track) + "\t" + std::to_string(part.channel + 1) + "\t" +
           program + "\t" + std::to_string(part.noteCount) + "\t" + std::to_string(part.otherCount) + "\t" +
           (drum ? "D" : "-") + "\t" + part.name + "\n";
}

// With several files, each file's table follows a line with its name.
void printParts(const std::string& file, bool named) {
    if (const std::string no = midiFileRefusal("converted"); !no.empty()) {
        reportFailure(no);
        return;
    }
    readyAcceptedMidiFile();
    resetConversionState();
    if (settings.drumSelector < kFirstUnusedSelector) conversion.drumSelection = settings.drumSelector;
    // The scan's warnings (damaged tracks, parts beyond the tables) go to standard error.
    scanSmfTracksTo(cliReporter);
    markDrumParts();
    std::string text = named ? file + "\n" : "";
    text += "part\ttrack\tchannel\tprogram\tnotes\tother\tdrum\tname\n";
    for (int p = firstTransferTrack(); p <= lastTransferTrack(); ++p) text += partLine(p);
    std::fputs(text.c_str(), stdout);
}

}  // namespace

void runTracksCommand(const CliRequest& request) {
    for (const std::string& file : request.files) {
        cliReport.subject = file;
        if (!openMidiInput(file)) continue;
        printParts(file, request.files.size() > 1);
        closeInputFile();
    }
}
