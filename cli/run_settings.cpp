#include "cli/run_settings.h"

#include "app/services/app_state.h"
#include "cli/report.h"
#include "app/services/options.h"
#include "app/services/settings.h"
#include "convert/drum_map.h"
#include "convert/map_file.h"
#include "convert/map_loading.h"
#include "convert/patch_map.h"
#include "platform/dir_search.h"

namespace {

void applyFilterChanges(const CliRequest& r) {
    if (r.filtered) {
        for (int n = 1; n <= kFilterCount; ++n) settings.filters.allowed[static_cast<size_t>(n)] = true;
        for (int n : *r.filtered) settings.filters.allowed[static_cast<size_t>(n)] = false;
    }
    for (int n : r.unfiltered) settings.filters.allowed[static_cast<size_t>(n)] = true;
}

std::string inOtherDirectory() {
    return settings.otherDirectory.empty() ? "in the current directory" : "in " + settings.otherDirectory;
}

// A map the command line names must be there and load; the option texts pass a missing one
// over, but a script that names a map means it.
bool mapUsable(const std::string& name, const char* extension, const char* kind, bool loaded) {
    if (loaded) return true;
    cliReport.subject = settings.otherDirectory + name + extension;
    reportFailure(fileExists(cliReport.subject) ? std::string("cannot be read as a ") + kind
                                                : std::string("no such ") + kind + " " + inOtherDirectory());
    cliReport.subject.clear();
    return false;
}

bool useMapsAndDrums(const CliRequest& r) {
    if (!r.patchMap.empty()) {
        usePatchMap(r.patchMap);
        if (!mapUsable(r.patchMap, kPatchMapExtension, "patch map", settings.patchMapActive)) return false;
    }
    if (!r.drumMap.empty()) {
        useDrumMap(r.drumMap);
        if (!mapUsable(r.drumMap, kDrumMapExtension, "drum map", !settings.drumMapName.empty())) return false;
    }
    if (r.drumChannel) useDrumChannel(*r.drumChannel);
    if (r.drumTrack) useDrumTrack(*r.drumTrack);
    return true;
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

    applyFilterChanges(r);
    if (r.mergeRepeatedNotes) settings.mergeRepeatedNotes = *r.mergeRepeatedNotes;
    if (!r.descriptions.empty()) settings.askTrackDescription = true;
    if (r.command != CliCommand::ToTs10 && r.command != CliCommand::Tracks) return true;
    if (r.noSplitChannels) settings.splitChannels = false;
    settings.batchConvert = true;
    return useMapsAndDrums(r);
}
