// The runs of the conversion into TS-10 form and of its setup files. They live apart from the
// other runs because the conversion's headers and the TS-10 reader's headers are not meant
// to be included together.

#include "support/fuzz_runs.h"

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/file_list.h"
#include "app/settings.h"
#include "console/screen.h"
#include "convert/conversion_state.h"
#include "convert/directories_screen.h"
#include "convert/drum_map.h"
#include "convert/drum_map_editor.h"
#include "convert/filter_screen.h"
#include "convert/map_file.h"
#include "convert/map_loading.h"
#include "convert/midi_to_ts10.h"
#include "convert/patch_map.h"
#include "convert/patch_map_editor.h"
#include "convert/track_config.h"
#include "convert/track_transfer.h"
#include "convert/ts10_writer.h"
#include "platform/dir_search.h"
#include "smf/selection.h"
#include "support/endless_keys.h"

namespace {

constexpr size_t kMaxRelistedFileSize = 64 * 1024;

}  // namespace

void resetConversionModules() {
    resetConversionState();
    resetDrumMap();
    resetPatchMap();
    resetMapDescription();
    resetTsTrackSetup();
    trackConfig = TrackConfig{};
    resetTs10Writer();
    trackTransfer = TrackTransferState{};
}

void runSetupFiles(const uint8_t* data, size_t size) {
    resetProgramModules();
    emptyFuzzFolder();
    writeFuzzInput(std::string(kFuzzMapStem) + kPatchMapExtension, data, size);
    writeFuzzInput(std::string(kFuzzMapStem) + kDrumMapExtension, data, size);
    writeFuzzInput(kTrackConfigFileName, data, size);
    startEndlessKeys("");
    setWorkWindow();
    settings.otherDirectory = fuzzFolder();
    settings.drumMapName = kFuzzMapStem;
    loadPatchMap(true, kFuzzMapStem);
    loadDrumMap(true);
    readTrackConfig(PresetSource{});

    // The editors: the name, Enter through every cell, Esc, and no saving.
    std::string everyCell;
    for (int cell = 0; cell <= kDrumMapEntries; ++cell) everyCell += "{Enter}";
    startEndlessKeys(std::string("fuzz{Enter}") + everyCell + "{Esc}n", "{Esc}");
    setWorkWindow();
    editPatchMap();
    startEndlessKeys(std::string("fuzz{Enter}") + everyCell + "{Esc}n", "{Esc}");
    setWorkWindow();
    editDrumMap();
}

void showSettingsScreens() {
    startEndlessKeys("", "{Esc}");
    setWorkWindow();
    editFilters();
    startEndlessKeys("", "{Esc}");
    setWorkWindow();
    editDirectories();
}

void runMidiBatchConversion(const uint8_t* data, size_t size) {
    resetProgramModules();
    emptyFuzzFolder();
    writeFuzzInput("FUZZ.MID", data, size);
    settings.midiDirectory = fuzzFolder();
    settings.otherDirectory = fuzzFolder();
    settings.midiExtension = ".MID";
    settings.batchConvert = true;
    startEndlessKeys("", "{Enter}");
    setWorkWindow();
    shell.mainFunction = kFunctionConvertMidi;
    buildFileList(FileKind::Midi);
    shell.pickNumber = 0;
    selectSmfFile(convertMidiToTs10);
    const std::string written = fuzzFolder() + "FUZZ.EFT";
    if (!fileExists(written)) return;
    const std::vector<uint8_t> ts10File = readWholeFile(written);
    // A few bytes of MIDI data with huge delta times make a sequence of thousands of
    // measures, whose Long Delays fill a long file; listing all of it on the screen takes
    // longer than a fuzz input may. Long TS-10 files are the browser target's part.
    if (ts10File.size() <= kMaxRelistedFileSize) runTs10Browser(ts10File.data(), ts10File.size());
}
