// The runs of the conversion into TS-10 form and of its setup files. They live apart from the
// other runs because the conversion's headers and the TS-10 reader's headers are not meant
// to be included together.

#include "support/fuzz/fuzz_runs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/file_list.h"
#include "app/services/settings.h"
#include "console/screen.h"
#include "convert/conversion_state.h"
#include "convert/setup/directories_screen.h"
#include "convert/drum_map.h"
#include "convert/setup/drum_map_editor.h"
#include "convert/setup/filter_screen.h"
#include "convert/map_file.h"
#include "convert/map_loading.h"
#include "convert/midi_to_ts10.h"
#include "convert/patch_map.h"
#include "convert/setup/patch_map_editor.h"
#include "convert/track_config.h"
#include "convert/track_to_ts10.h"
#include "convert/ts10_writer.h"
#include "platform/dir_search.h"
#include "smf/selection.h"
#include "support/console/endless_keys.h"

namespace {

constexpr size_t kMaxRelistedFileSize = 16 * 1024;

}  // namespace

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

namespace {

// The answers of a person who says yes to every question of the conversion dialogue: the
// patch and drum maps of the folder, drums on track 2, the offered name, the old file
// replaced, and the tracks picked one by one, every other one taken.
KeyResponder dialogueAnswers() {
    auto trackAnswers = std::make_shared<int>(0);
    return [trackAnswers](std::string_view row) -> std::string {
        if (rowHas(row, "Convert Program Changes?") || rowHas(row, "Convert Drum Note Assignments?") ||
            rowHas(row, "Overwrite Existing File?"))
            return "Y";
        if (rowHas(row, "Conversion File Name:")) return "{CtrlBS}fuzz{Enter}";
        if (rowHas(row, "Enter Drum Midi Channel #:")) return "{CtrlBS}0{Enter}";
        if (rowHas(row, "Track #:")) return "{CtrlBS}2{Enter}";
        if (rowHas(row, "Too Many Tracks") || rowHas(row, "Too Many Parts")) return "N";
        if (rowHas(row, "Transfer Track #") || rowHas(row, "Transfer Part #")) return ++*trackAnswers % 2 == 0 ? "N" : "Y";
        return "";
    };
}

void convertTheMidiFile(bool batch) {
    settings.batchConvert = batch;
    setWorkWindow();
    shell.mainFunction = kFunctionConvertMidi;
    buildFileList(FileKind::Midi);
    shell.pickNumber = batch || shell.fileCount == 0 ? 0 : 1;
    selectSmfFile(convertMidiToTs10);
}

}  // namespace

void runMidiToTs10(const uint8_t* data, size_t size) {
    resetProgramModules();
    emptyFuzzFolder();
    writeFuzzInput("FUZZ.MID", data, size);
    const std::vector<uint8_t> patchFile = patchMapFileBytes(descriptionRecord("FUZZ"));
    writeFuzzInput(std::string(kFuzzMapStem) + kPatchMapExtension, patchFile.data(), patchFile.size());
    const std::vector<uint8_t> drumFile = drumMapFileBytes(descriptionRecord("FUZZ"));
    writeFuzzInput(std::string(kFuzzMapStem) + kDrumMapExtension, drumFile.data(), drumFile.size());
    settings.midiDirectory = fuzzFolder();
    settings.otherDirectory = fuzzFolder();
    settings.midiExtension = ".MID";

    startEndlessKeys("", "{Enter}");
    convertTheMidiFile(true);
    // The same file again with every question asked; odd-sized inputs also merge repeated
    // notes and switch patch maps by program number.
    settings.mergeRepeatedNotes = size % 2 == 1;
    settings.patchMapPerProgram = size % 2 == 1;
    startEndlessKeys("", "{Enter}", dialogueAnswers());
    convertTheMidiFile(false);

    std::error_code missing;
    const uintmax_t written = std::filesystem::file_size(fuzzFolder() + "FUZZ.EFT", missing);
    // A few bytes of MIDI data with huge delta times make a sequence of thousands of
    // measures, whose Long Delays fill a long file; listing all of it on the screen takes
    // longer than a fuzz input may. Long TS-10 files are the browser target's part.
    // Listing the file back costs more than both conversions; one sink per input still
    // reaches both across the inputs, and bit 0 of the size already picks the options.
    if (!missing && written <= kMaxRelistedFileSize) listFuzzTs10File(midiToTs10ListsToPrinter(size));
}

bool midiToTs10ListsToPrinter(size_t size) { return (size & 2) != 0; }
