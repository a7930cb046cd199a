/*
 * Runs the listings, the track scan, the settings code and the TS-10 listing over one input. Each
 * run puts the modules back to their start values, empties the scratch folder and writes the input
 * there. Then it scripts the keys and calls the program's own functions. The reset has to come
 * first, because settings made before it would be lost. The runs share the scratch folder and the
 * modules' global state, so they cannot run side by side in one process.
 */
#include "support/fuzz_runs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/app_state.h"
#include "app/file_list.h"
#include "app/options.h"
#include "app/settings.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "convert/drum_map.h"
#include "convert/map_loading.h"
#include "convert/patch_map.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "platform/file_io.h"
#include "platform/printer_device.h"
#include "smf/event_statistics.h"
#include "smf/event_translation.h"
#include "smf/listing.h"
#include "smf/note_length.h"
#include "smf/pending_note_offs.h"
#include "smf/reader.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "smf/selection.h"
#include "smf/writer.h"
#include "support/endless_keys.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/listing.h"
#include "tsfile/program_display.h"
#include "tsfile/program_record.h"
#include "tsfile/track_listing.h"

namespace {

constexpr char kMidiInput[] = "FUZZ.MID";
constexpr char kTs10Input[] = "FUZZ.EFT";

// The MIDI file page of a main-menu function, as the main menu prepares a visit.
void visitMidiPage(uint8_t function) {
    setWorkWindow();
    shell.mainFunction = function;
    buildFileList(FileKind::Midi);
    shell.pickNumber = shell.fileCount > 0 && !settings.batchConvert ? 1 : 0;
}

// The directory and the extension are set after the reset, which would undo them. The extension
// has to match the name in kMidiInput for the MIDI page to list the file.
void startMidiRun(const uint8_t* data, size_t size) {
    resetProgramModules();
    emptyFuzzFolder();
    writeFuzzInput(kMidiInput, data, size);
    settings.midiDirectory = fuzzFolder();
    settings.midiExtension = ".MID";
}

}  // namespace

const std::string& fuzzFolder() {
    // The lambda runs on the first call only, so all later calls give the same folder. mkdtemp
    // writes the final name over the six X's, so it needs the string's own buffer and not a copy.
    static const std::string folder = [] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/ts10fuzz.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
        return pattern + "/";
    }();
    return folder;
}

// The final 1 replaces a value already in the environment, so a printer named there is not used.
void prepareFuzzRuns() {
    ::setenv("TS10_PRINTER", "/dev/null", 1);
}

void writeFuzzInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = fuzzFolder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    // An empty input skips fwrite, since its data pointer may be null; the file is still made,
    // with no bytes in it.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // fclose stands first in the condition, so the file is closed after a failed write too. A
    // failure at closing also counts, because buffered bytes may reach the disk only then.
    if (std::fclose(file) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

void emptyFuzzFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(fuzzFolder()))
        std::filesystem::remove_all(entry.path());
}

void resetProgramModules() {
    // A run may have been left midway by an exception from the fatal error handler, so whatever it
    // held open is let go before the module states are reset.
    closeInputFile();
    discardOutputFile();
    closePrinterDevice();
    clearInjectedFaults();
    resetByteReader();
    resetByteWriter();
    resetMeterTiming();
    resetShellState();
    resetSettings();
    resetFileList();
    loadPatchMapHandler = loadPatchMap;
    loadDrumMapHandler = loadDrumMap;
    resetSeqFileImage();
    resetTs10Browser();
    resetListing();
    resetProgramDisplay();
    resetSmfReader();
    resetEventStatistics();
    resetNoteLengths();
    resetScanResults();
    resetSmfListing();
    resetSmfWriter();
    resetPendingNoteOffs();
    resetTrackTransfer();
    // Lives with the conversion runs, since this file does not include the headers of all the
    // conversion modules.
    resetConversionModules();
}

void runMidiListing(const uint8_t* data, size_t size) {
    startMidiRun(data, size);
    // The pick, then "N" (the screen) or "Y" (the printer); Enter moves on at every page.
    for (const char* opening : {"{Enter}N", "{Enter}Y"}) {
        // The keys start afresh for each pass, but the modules and the input file stay as the
        // first pass left them.
        startEndlessKeys(opening);
        visitMidiPage(kFunctionListMidi);
        selectSmfFile(nullptr);
    }
}

void runMidiScan(const uint8_t* data, size_t size) {
    startMidiRun(data, size);
    startEndlessKeys("{Enter}");
    visitMidiPage(kFunctionConvertMidi);
    // The scan stands where the conversion run passes convertMidiToTs10, so the selection leads to
    // the scan alone.
    selectSmfFile(scanSmfTracks);
}

void runSettingsFile(const uint8_t* data, size_t size) {
    resetProgramModules();
    emptyFuzzFolder();
    writeFuzzInput(kSettingsFileName, data, size);
    // The maps an option line may name, so that "PF[FUZZ]" and "DF[FUZZ]" load something.
    replaceFileContents(fuzzFolder() + kFuzzMapStem + kPatchMapExtension,
                        std::string(kPatchFileSize, '\0'));
    replaceFileContents(fuzzFolder() + kFuzzMapStem + kDrumMapExtension, std::string(kDrumFileSize, '\x01'));
    startEndlessKeys("");
    // The settings file lies in the current directory.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(fuzzFolder());
    loadSettings();
    // The same lines as command-line parameters, which may be longer.
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t from = 0;
    // The "<=" also passes on the empty text behind a last line break, or of an empty input. With
    // "A\r\nB" the texts are "A", "" and "B": from goes 0, 2, 3, and then 5, past the size of 4,
    // which ends the loop. Without a further break, min turns npos into the text's end.
    while (from <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", from), text.size());
        applyOptionText(std::string_view(text).substr(from, end - from));
        from = end + 1;
    }
    // Copied after the option texts, so the comparison covers what they changed as well as what
    // the file set.
    const AppSettings saved = settings;
    saveSettings();
    // Without this reset, a value that was not saved or not read back would still be in memory and
    // pass the comparison.
    resetSettings();
    loadSettings();
    if (settings.filters.allowed != saved.filters.allowed || settings.midiDirectory != saved.midiDirectory ||
        settings.otherDirectory != saved.otherDirectory || settings.midiExtension != saved.midiExtension) {
        // Aborts instead of throwing, so a difference ends the process whatever the caller does
        // with file errors.
        std::fprintf(stderr, "the settings read back differ from those saved\n");
        std::abort();
    }
    std::filesystem::current_path(previous);
}

void runTs10Listings(const uint8_t* data, size_t size) {
    resetProgramModules();
    emptyFuzzFolder();
    writeFuzzInput(kTs10Input, data, size);
    for (ListingSink sink : {ListingSink::Screen, ListingSink::Printer}) {
        startEndlessKeys("");
        setWorkWindow();
        // The second pass opens the file again, so the image the first pass loaded has to go.
        resetSeqFileImage();
        // A file that cannot be opened as TS-10 data ends the whole run, not just this pass.
        if (!openTs10File(fuzzFolder() + kTs10Input)) return;
        const int count = sequenceEntryCount(ts10FileType());
        if (count > 1) readSequenceNames(count);
        for (int k = 1; k <= count; ++k) {
            // The reset comes before the selection is set, so that each entry is listed without
            // leftovers from the one before.
            resetTs10Browser();
            // Entries count from 1 but offsets from 0, so entry 3 lies two entry sizes in.
            ts10Browser.selectedEntryOffset = static_cast<uint32_t>(k - 1) * kEntrySize;
            // With a single entry the events are taken to start right behind the header; with
            // more, the block is looked up by entry number.
            ts10Browser.selectedBlockOffset = count > 1 ? eventBlockOffset(k) : kTs10HeaderSize;
            listingSink = sink;
            listSelection();
        }
        closeInputFile();
    }
}

std::vector<std::string> savedFuzzInputs(const std::string& dataDirectory, const std::string& target) {
    std::vector<std::string> paths;
    const std::filesystem::path folder = std::filesystem::path(dataDirectory) / "fuzz" / target;
    // A target without a folder gives an empty list, not an error.
    if (!std::filesystem::is_directory(folder)) return paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    // The directory gives its entries in no fixed order; sorting makes the tests take them in the
    // same order every time.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<uint8_t> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // istreambuf_iterator takes the bytes as they are, where istream_iterator would skip white
    // space.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
