#include "support/fuzz/fuzz_runs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/services/app_state.h"
#include "app/services/file_list.h"
#include "app/services/options.h"
#include "app/services/settings.h"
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
#include "smf/to_midi/event_to_midi.h"
#include "smf/midi_listing.h"
#include "smf/note_length.h"
#include "smf/to_midi/pending_note_offs.h"
#include "smf/reader.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "smf/selection.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "smf/to_midi/song_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "support/console/endless_keys.h"
#include "tsfile/browser.h"
#include "tsfile/browser_state.h"
#include "tsfile/presets.h"
#include "tsfile/container.h"
#include "tsfile/sequence_listing.h"
#include "tsfile/program_display.h"
#include "tsfile/program_record.h"
#include "tsfile/entry_pick.h"
#include "tsfile/track_listing.h"
#include "view/midi_picture.h"
#include "view/note_compare.h"
#include "view/svg_roll.h"
#include "view/ts10_picture.h"
#include "view/view_pages.h"
#include "view/view_state.h"
#include "view/view_reset.h"

namespace {

constexpr char kMidiInput[] = "FUZZ.MID";
constexpr char kTs10Input[] = "FUZZ.EFT";

// The MIDI file page of a main-menu function, as the main menu prepares a visit.
void visitMidiPage(uint8_t function) {
    setWorkWindow();
    shell.mainFunction = function;
    buildFileList(FileKind::Midi);
    // Picks the first file, or none when the list is empty or files are converted as a batch.
    shell.pickNumber = shell.fileCount > 0 && !settings.batchConvert ? 1 : 0;
}

// The answers a person gives who visits every sequence, song, program and preset of a TS-10
// file: the file, each number in turn, the program view and its banks, then Esc; listings go
// to the screen or to the printer.
struct Ts10Walk {
    bool toPrinter = false;
    bool filePicked = false;
    int numbersEntered = 0;
    int bankChanges = 0;
    bool programViewSeen = false;
};

std::string numberKeys(int number) { return "{CtrlBS}" + std::to_string(number) + "{Enter}"; }

KeyResponder ts10Answers(bool toPrinter) {
    auto walk = std::make_shared<Ts10Walk>();
    walk->toPrinter = toPrinter;
    return [walk](std::string_view row) -> std::string {
        Ts10Walk& w = *walk;
        if (rowHas(row, "Select A File to")) {
            if (w.filePicked) return "{Esc}";
            w.filePicked = true;
            return "{Enter}";
        }
        if (rowHas(row, "Enter Seq/Song Number to")) {
            if (!w.programViewSeen && screenRow(kScreenRows).find("PageDn to View Programs") != std::string::npos) {
                w.programViewSeen = true;
                return "{PgDn}";
            }
            const int number = ++w.numbersEntered;
            return number > kMaxNames ? "{Esc}" : numberKeys(number);
        }
        if (rowHas(row, " User Bank")) return w.bankChanges++ < 2 ? "{PgDn}" : "{Esc}";
        if (rowHas(row, "Enter Program Number:")) {
            const int number = w.numbersEntered++ + 1;
            return number > kMaxNames + 1 ? "{Esc}" : numberKeys(number);
        }
        if (rowHas(row, "Select a Preset")) {
            const int number = w.numbersEntered++;
            return number >= kMaxPresets ? "{Esc}" : numberKeys(number);
        }
        if (rowHas(row, "Send Listing to Printer?")) return w.toPrinter ? "Y" : "N";
        if (rowHas(row, "Overwrite Existing File?")) return "Y";
        if (rowHas(row, "Enter Track Description:")) return "{CtrlBS}fuzz track{Enter}";
        return "";
    };
}

// The modules at their start values, the TS-10 input in the scratch folder.
void startTs10Modules() {
    resetProgramModules();
    settings.otherDirectory = fuzzFolder();
    settings.midiDirectory = fuzzFolder();
    settings.midiExtension = ".MID";
    // What the shell installs: programs picked on a page are shown by the program display.
    programListing = showProgram;
}

void startTs10Run(const uint8_t* data, size_t size) {
    emptyFuzzFolder();
    writeFuzzInput(kTs10Input, data, size);
    startTs10Modules();
}

void visitTs10Page(uint8_t function) {
    setWorkWindow();
    shell.mainFunction = function;
    buildFileList(FileKind::Ts10);
    shell.pickNumber = shell.fileCount > 0 ? 1 : 0;
}

// The keys of a person who looks at every track of a picture: on the overview every key of
// the page and then Enter on each track in turn; on each roll every key of the roll, then Esc.
// Other screens get the answers of `others`.
struct ViewWalk {
    bool overviewMoved = false;
    size_t rollsOpened = 0;
};

KeyResponder viewAnswers(KeyResponder others) {
    auto walk = std::make_shared<ViewWalk>();
    return [walk, others](std::string_view cursorRow) -> std::string {
        ViewWalk& w = *walk;
        const std::string status = screenRow(kScreenRows);
        if (status.find("Enter Roll") != std::string::npos) {
            std::string keys;
            if (!w.overviewMoved) keys = "{End}{Left}{PgUp}{PgDn}{Home}+-+{Right}{Up}";
            w.overviewMoved = true;
            if (w.rollsOpened >= viewState.picture.tracks.size()) {
                w = ViewWalk{};  // the next picture starts afresh
                return keys + "{Esc}";
            }
            return keys + (w.rollsOpened++ > 0 ? "{Down}" : "") + "{Enter}";
        }
        if (status.find("Esc Back to the Tracks") != std::string::npos)
            return "{Up}{Up}{Down}{PgDn}{End}{Right}{Left}{PgUp}{Home}{Esc}";
        return others ? others(cursorRow) : "";
    };
}

// The picture's SVG, alone and against itself, into the scratch folder, in place of those of
// the picture before.
void drawPictures(const SongPicture& picture) {
    std::filesystem::remove(fuzzFolder() + "FUZZ.svg");
    std::filesystem::remove(fuzzFolder() + "AGAINST.svg");
    createOutputFile(fuzzFolder() + "FUZZ.svg");
    writerStart(0);
    writeSvgRoll(picture);
    writerClose(false);
    const NoteComparison itself = compareNotes(picture, picture);
    const RollAgainst against{picture, itself};
    createOutputFile(fuzzFolder() + "AGAINST.svg");
    writerStart(0);
    writeSvgRoll(picture, &against);
    writerClose(false);
}

void startMidiRun(const uint8_t* data, size_t size) {
    resetProgramModules();
    emptyFuzzFolder();
    writeFuzzInput(kMidiInput, data, size);
    settings.midiDirectory = fuzzFolder();
    settings.midiExtension = ".MID";
}

}  // namespace

namespace {

// Every run writes, renames and removes a few files, which on a disk's file system costs
// more than the rest of the run; the folder lies in memory where the system has a place
// for it, unless TMPDIR names another.
std::string scratchParent() {
    const char* chosen = std::getenv("TMPDIR");
    if ((chosen == nullptr || *chosen == '\0') && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path().string();
}

// Made on first use, removed with everything in it when the process ends normally.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string pattern = scratchParent() + "/ts10fuzz.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
        path = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& fuzzFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

void prepareFuzzRuns() {
    ::setenv("TS10_PRINTER", "/dev/null", 1);
}

void writeFuzzInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = fuzzFolder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    // An empty input skips fwrite, so data may be null, and leaves an empty file. fclose runs in
    // either case, and its result counts because buffered bytes may fail to reach the disk only
    // then.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

void emptyFuzzFolder() {
    // remove_all would first try each file as a folder: a wasted call per file and run.
    for (const auto& entry : std::filesystem::directory_iterator(fuzzFolder())) {
        if (entry.is_directory()) std::filesystem::remove_all(entry.path());
        else std::filesystem::remove(entry.path());
    }
}

void resetProgramModules() {
    // The view's reset takes every library below it back to its start values, the
    // conversion's among them, which is also the whole reset of the setup screens (they keep
    // no state of their own): resetting them too would do the conversion's once more.
    resetView();
    // What the shell installs at start: the options "PF[" and "DF[" load their maps.
    loadPatchMapHandler = loadPatchMap;
    loadDrumMapHandler = loadDrumMap;
}

void runMidiListing(const uint8_t* data, size_t size) {
    startMidiRun(data, size);
    // The pick, then "N" (the screen) or "Y" (the printer); Enter moves on at every page.
    for (const char* opening : {"{Enter}N", "{Enter}Y"}) {
        // Both passes read the same input file, but get a new terminal and a newly prepared page.
        startEndlessKeys(opening);
        visitMidiPage(kFunctionListMidi);
        selectSmfFile(nullptr);
    }
}

void runMidiScan(const uint8_t* data, size_t size) {
    startMidiRun(data, size);
    startEndlessKeys("{Enter}");
    visitMidiPage(kFunctionConvertMidi);
    selectSmfFile(scanSmfTracks);
}

void runSettingsFile(const uint8_t* data, size_t size) {
    resetProgramModules();
    emptyFuzzFolder();
    writeFuzzInput(kSettingsFileName, data, size);
    // The maps an option line may name, so that "PF[FUZZ]" and "DF[FUZZ]" load something; the
    // folder has just been emptied.
    replaceFileContents(fuzzFolder() + kFuzzMapStem + kPatchMapExtension, std::string(kPatchFileSize, '\0'), {});
    replaceFileContents(fuzzFolder() + kFuzzMapStem + kDrumMapExtension, std::string(kDrumFileSize, '\x01'), {});
    startEndlessKeys("");
    // The settings file lies in the current directory.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(fuzzFolder());
    loadSettings();
    // The same lines as command-line parameters, which may be longer.
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", from), text.size());
        applyOptionText(std::string_view(text).substr(from, end - from));
        from = end + 1;
    }
    const AppSettings saved = settings;
    saveSettings();
    resetSettings();
    loadSettings();
    if (settings.filters.allowed != saved.filters.allowed || settings.midiDirectory != saved.midiDirectory ||
        settings.otherDirectory != saved.otherDirectory || settings.midiExtension != saved.midiExtension) {
        std::fprintf(stderr, "the settings read back differ from those saved\n");
        std::abort();
    }
    showSettingsScreens();
    std::filesystem::current_path(previous);
}

namespace {

void browseTs10Input(bool toPrinter) {
    startEndlessKeys("", "{Enter}", ts10Answers(toPrinter));
    visitTs10Page(kFunctionListTs10);
    browseTs10Files(nullptr);
}

}  // namespace

void runTs10Browser(const uint8_t* data, size_t size) {
    startTs10Run(data, size);
    for (bool toPrinter : {false, true}) browseTs10Input(toPrinter);
}

void listFuzzTs10File(bool toPrinter) {
    startTs10Modules();
    browseTs10Input(toPrinter);
}

void runTs10ToMidi(const uint8_t* data, size_t size) {
    startTs10Run(data, size);
    // Odd-sized inputs also merge repeated notes and name every track.
    settings.mergeRepeatedNotes = size % 2 == 1;
    settings.askTrackDescription = size % 2 == 1;
    startEndlessKeys("", "{Enter}", ts10Answers(false));
    visitTs10Page(kFunctionConvertTs10);
    // The same browser as in the listing run, but with a callback that converts what is picked.
    browseTs10Files(convertSelection);
}

void runMidiViews(const uint8_t* data, size_t size) {
    startMidiRun(data, size);
    startEndlessKeys("{Enter}", "{Esc}", viewAnswers(nullptr));
    visitMidiPage(kFunctionViewMidi);
    selectSmfFile(viewMidiFile);
    if (openInputFile(fuzzFolder() + kMidiInput) && readMidiFileHeader() && midiFileUse() == MidiFileUse::Usable) {
        readyAcceptedMidiFile();
        drawPictures(pictureOfMidiFile(kMidiInput, menuReporter));
    }
    closeInputFile();
}

void runTs10Views(const uint8_t* data, size_t size) {
    startTs10Run(data, size);
    startEndlessKeys("", "{Esc}", viewAnswers(ts10Answers(false)));
    visitTs10Page(kFunctionViewTs10);
    browseTs10Files(viewTs10Selection);
    if (openTs10File(fuzzFolder() + kTs10Input)) {
        const int count = readyTs10Entries();
        for (int k : filledEntries(count))
            if (pickTs10Entry(k, count).inDirectory && !isDamagedBlock(count, ts10Browser.selectedBlockOffset))
                drawPictures(pictureOfTs10Entry(kTs10Input, menuReporter));
    }
    closeInputFile();
}

void runViews(const uint8_t* data, size_t size) {
    runMidiViews(data, size);
    runTs10Views(data, size);
}

std::vector<std::string> savedFuzzInputs(const std::string& dataDirectory, const std::string& target) {
    std::vector<std::string> paths;
    const std::filesystem::path folder = std::filesystem::path(dataDirectory) / "fuzz" / target;
    // A target without saved inputs gives an empty list, not an error.
    if (!std::filesystem::is_directory(folder)) return paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes the runs repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<uint8_t> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot read " + path);
    return bytes;
}
