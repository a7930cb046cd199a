#include "cli/run_settings.h"

#include <cstring>

#include "app/services/app_state.h"
#include "cli/report.h"
#include "app/services/options.h"
#include "app/services/settings.h"
#include "convert/drum_map.h"
#include "convert/map_loading.h"
#include "convert/patch_map.h"
#include "platform/dir_search.h"

namespace {

void applyFilterChanges(const CliRequest& r) {
    if (r.filtered) {
        // A given list replaces the file's choice: 3,5 first allows every class from 1 to
        // kFilterCount, then blocks 3 and 5. An empty list blocks none.
        for (int n = 1; n <= kFilterCount; ++n) settings.filters.allowed[static_cast<size_t>(n)] = true;
        for (int n : *r.filtered) settings.filters.allowed[static_cast<size_t>(n)] = false;
    }
    // Comes last, so --no-filter 3 beats --filters 3,5 and only 5 stays blocked.
    for (int n : r.unfiltered) settings.filters.allowed[static_cast<size_t>(n)] = true;
}

// A map an option names must be there and load, whether the command line or the settings
// file names it: a script that names a map means it.
bool mapUsable(const MapOptionFault& fault) {
    if (fault.file.empty()) return true;
    cliReport.subject = fault.file;
    reportFailure(fault.reason);
    cliReport.subject.clear();
    return false;
}

bool useMapsAndDrums(const CliRequest& r) {
    if (!r.patchMap.empty()) usePatchMap(r.patchMap);
    if (!r.drumMap.empty()) useDrumMap(r.drumMap);
    if (r.drumChannel) useDrumChannel(*r.drumChannel);
    if (r.drumTrack) useDrumTrack(*r.drumTrack);
    // Only the conversion translates through the maps: the parts and the pictures of a file
    // are what the file holds, whatever map the settings file names.
    if (r.command != CliCommand::ToTs10) return true;
    const bool patchMapUsable = mapUsable(settings.patchMapFault);
    return mapUsable(settings.drumMapFault) && patchMapUsable;
}

// Warnings that leave the exit status as it is: what a settings file edited by hand was read
// as, and an other folder it names that cannot be read, where the maps are looked for.
void tellSettingsFileTrouble() {
    if (!settings.fileNote.empty()) cliReporter.warning(settings.fileNote);
    if (settings.otherDirectory.empty()) return;
    if (const int error = directoryReadError(settings.otherDirectory); error != 0)
        cliReporter.warning(std::string(kSettingsFileName) + ": cannot read the other folder " +
                            settings.otherDirectory + ": " + std::strerror(error));
}

}  // namespace

bool prepareCliSettings(const CliRequest& r) {
    resetShellState();
    resetSettings();
    resetPatchMap();
    resetDrumMap();
    // The options "PF[" and "DF[" of the settings file load their maps, as at the start of
    // ts10brisane.
    loadPatchMapHandler = loadPatchMap;
    loadDrumMapHandler = loadDrumMap;
    cliReport.subject = kSettingsFileName;
    // Settings that cannot be read would give other files than the user expects: nothing is
    // done.
    const FileFailure failure = loadSettings();
    if (failure.errorNumber != 0) reportFailure(errorText(failure.errorNumber));
    cliReport.subject.clear();
    if (failure.errorNumber != 0) return false;
    tellSettingsFileTrouble();

    applyFilterChanges(r);
    if (r.mergeRepeatedNotes) settings.mergeRepeatedNotes = *r.mergeRepeatedNotes;
    if (!r.descriptions.empty()) settings.askTrackDescription = true;
    // The commands that read MIDI files as parts, with their drum parts.
    if (r.command != CliCommand::ToTs10 && r.command != CliCommand::Tracks && r.command != CliCommand::Roll) return true;
    if (r.noSplitChannels) settings.splitChannels = false;
    settings.batchConvert = true;
    return useMapsAndDrums(r);
}
