#include "cli/to_ts10_command.h"

#include <algorithm>
#include <string>

#include "app/services/app_state.h"
#include "app/services/file_name_text.h"
#include "app/services/settings.h"
#include "cli/input_files.h"
#include "cli/output_files.h"
#include "cli/report.h"
#include "convert/conversion_choices.h"
#include "convert/conversion_state.h"
#include "convert/midi_to_ts10.h"
#include "convert/track_selection.h"
#include "core/byte_reader.h"
#include "core/reporter.h"
#include "platform/dos_names.h"
#include "smf/reader.h"
#include "smf/scan_results.h"
#include "smf/selection.h"
#include "tsfile/ts10_format.h"

namespace {

// Why the open file is not converted with the tracks asked for; empty when it is. Part
// numbers, and whether track 1 of a format 1 file plays, are known only after the scan; the
// conversion refuses what it cannot transfer.
std::string trackRefusal(const std::vector<int>& tracks) {
    if (settings.splitChannels) return "";
    const int last = std::min<int>(smfHeader.trackCount, kMaxScanTracks);
    for (int t : tracks)
        if (t > last) return "track " + std::to_string(t) + " asked for, but the file has " + std::to_string(last);
    return "";
}

OutputNaming outputNaming(const CliRequest& r) { return r.dosNames ? OutputNaming::Dos : OutputNaming::AsWritten; }

std::string fileRefusal(const CliRequest& r, const std::string& stem, const std::string& path, SeenTarget& replacing) {
    if (std::string no = midiFileRefusal("converted"); !no.empty()) return no;
    if (stem.empty()) return "its name gives no TS-10 file name";
    if (const std::string no = trackRefusal(r.tracks); !no.empty()) return no;
    return outputRefusal(path, r.force, replacing, outputNaming(r));
}

// Why the tracks asked for cannot be transferred, after the scan.
std::string selectionTrouble(const std::vector<int>& tracks) {
    const char* what = settings.splitChannels ? "part " : "track ";
    for (int t : tracks) {
        if (t > lastTransferTrack()) return what + std::to_string(t) + " is not in the file";
        if (t < firstTransferTrack() && !settings.splitChannels)
            return "track 1 of a format 1 file holds its tempo map and no notes, and is not converted";
        if (t < firstTransferTrack())
            return "part " + std::to_string(t) +
                   " belongs to track 1 of a format 1 file, its tempo map, which holds no notes and is not converted";
    }
    return "the tracks asked for cannot be transferred";
}

int transferredTracks() {
    int count = 0;
    for (int t = firstTransferTrack(); t <= lastTransferTrack(); ++t)
        if (conversion.tracks[static_cast<size_t>(t)].selected) ++count;
    return std::min(count, kTrackCount);
}

// The TS-10 file is named after the MIDI file's own name, "chemistry_lab.mid" as
// "chemistry_lab.EFT" holding the sequence "CHEMISTRY_L", whatever else its folder holds.
// With --dos-names it is named as batch mode names it, after the DOS name the file list gives
// the MIDI file ("CHEMIS~1.EFT" and "CHEMIS~1"), which depends on the other names there.
std::string destinationStem(const CliRequest& r, const std::string& file) {
    return r.dosNames ? listedStem(file) : ownStem(file);
}

// As the MIDI file selection hands an accepted file to the conversion, which "CM" runs
// without a question.
void convertOpenFile(const CliRequest& r, const std::string& file, const std::string& progress) {
    const std::string stem = destinationStem(r, file);
    conversionChoices.sequenceName = r.dosNames ? "" : nameCharactersOf(stem, kNameLength);
    const std::string path = ts10DestinationPath(stem);
    SeenTarget replacing;
    if (const std::string no = fileRefusal(r, stem, path, replacing); !no.empty()) {
        reportFailure(no);
        return;
    }
    readyAcceptedMidiFile();
    startMidiToTs10(stem, cliReporter);
    if (!decideUnattended()) {
        reportFailure(selectionTrouble(r.tracks));
        return;
    }
    conversion.replacing = replacing;
    const DoorResult result = writeTs10FileOfMidi(cliReporter);
    if (result.outcome == DoorOutcome::GaveUp) reportFailure("the sequence is too large for a TS-10 file; nothing written");
    if (result.outcome == DoorOutcome::NameTaken) reportFailure(nameTakenTrouble(path, r.force));
    if (result.outcome != DoorOutcome::Written) return;
    noteOutputWritten(path, outputNaming(r));
    if (const std::string replaced = replacedUnderOtherName(path, replacing); !replaced.empty())
        cliReporter.warning(replaced);
    reportProgress(progress + file + " -> " + path + ", " + tracksText(transferredTracks()));
}

// The refusals inside convertOpenFile return to here, so an opened file is closed whatever became
// of it.
void convertFile(const CliRequest& r, const std::string& file, const std::string& progress) {
    cliReport.subject = file;
    if (!openMidiInput(file)) return;
    convertOpenFile(r, file, progress);
    closeInputFile();
}

}  // namespace

void runToTs10Command(const CliRequest& request) {
    shell.mainFunction = kFunctionConvertMidi;
    resetConversionChoices();
    conversionChoices.destinationGiven = true;
    conversionChoices.linuxNames = !request.dosNames;
    conversionChoices.tracks = request.tracks;
    std::string why;
    if (request.outputDirectory &&
        !settingsDirectory(*request.outputDirectory, conversionChoices.destinationDirectory, why)) {
        cliReport.subject = *request.outputDirectory;
        reportFailure(why);
        return;
    }
    // The directory named in DOS form is looked up once; the names in it are then taken as
    // written.
    if (request.outputDirectory && !request.dosNames)
        conversionChoices.destinationDirectory = resolveDosPath(conversionChoices.destinationDirectory);
    const size_t total = request.files.size();
    for (size_t i = 0; i < total; ++i) {
        const std::string progress = "[" + std::to_string(i + 1) + "/" + std::to_string(total) + "] ";
        convertFile(request, request.files[i], progress);
    }
}
