/*
 * Loads map files from the other directory and tells the user when that fails. Both loaders take
 * the same path: read through the map's own module, report the status, and on success show the
 * description if asked.
 */
#include "convert/map_loading.h"

#include "app/services/settings.h"
#include "console/screen.h"
#include "convert/drum_map.h"
#include "convert/map_file.h"
#include "convert/patch_map.h"

namespace {

void showDescription() {
    newLine();
    writeText(" " + mapDescriptionText());
    newLine();
}

// Silent on Loaded, so the loaders pass on every status untested; a missing file and an unreadable
// one differ only in the wording.
void reportMapFile(SetupFileStatus status, const std::string& name) {
    if (status == SetupFileStatus::Loaded) return;
    newLine();
    writeText(status == SetupFileStatus::Missing ? " Error - Can't find " : " Error - Can't read ");
    writeText(name + " Conversion File!");
    newLine();
    beep();
}

}  // namespace

bool loadPatchMap(bool show, const std::string& name) {
    const SetupFileStatus status = loadPatchMapFile(settings.otherDirectory + name + kPatchMapExtension);
    reportMapFile(status, name);
    if (status == SetupFileStatus::Loaded && show) showDescription();
    return status == SetupFileStatus::Loaded;
}

bool loadDrumMap(bool show) {
    const SetupFileStatus status = loadDrumMapFile(settings.otherDirectory + settings.drumMapName + kDrumMapExtension);
    reportMapFile(status, settings.drumMapName);
    if (status == SetupFileStatus::Loaded && show) showDescription();
    return status == SetupFileStatus::Loaded;
}
