#pragma once

// The program's own screens, listings, readers and conversions, each run over one input file
// that may be damaged or hostile, as the fuzz targets and their regression tests run them.
// Keys never run out (see endless_keys.h), and printer output goes to a sink that discards it.
//
// Every run works in one scratch folder per process (the settings run makes it the current
// directory while it runs), and starts from the start values of every module, so that a run depends on its input only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The scratch folder (ending in "/"); made on first use.
const std::string& fuzzFolder();
// Everything a run needs besides its input: the printer sink that discards. The fuzz targets call it once at start, the tests before each run.
void prepareFuzzRuns();

// Every module of the program back to its start values, with the map loaders the shell installs.
void resetProgramModules();

// The filter and directories screens on the settings in force (part of runSettingsFile).
void showSettingsScreens();

// The stem of the map files a run writes or names.
constexpr char kFuzzMapStem[] = "FUZZ";
// Writes an input file into the scratch folder; removes everything from the folder.
void writeFuzzInput(const std::string& name, const uint8_t* data, size_t size);
void emptyFuzzFolder();

// F2: the file picked on the MIDI file page and listed, on the screen and then to the printer.
void runMidiListing(const uint8_t* data, size_t size);
// F4 as far as the track scan: the file picked and its tracks scanned and reported.
void runMidiScan(const uint8_t* data, size_t size);
// "TsFilter.Cfg" read at start with its option lines, then the same lines as command-line
// option texts; the settings saved and read back must come back as they were saved. Then
// the filter and directories screens of the setup menu show them.
void runSettingsFile(const uint8_t* data, size_t size);
// The same bytes as a patch map (".PAT"), a drum map (".DRM") and "TsSetup.CFG", each read
// as the conversion reads it; the maps also loaded into their editors, every cell visited.
void runSetupFiles(const uint8_t* data, size_t size);
// F1 on a TS-10 file: the browser opens it and shows the page of its type; every sequence
// and song is listed on the screen and to the printer, the program view and the programs
// and presets are shown one after another.
void runTs10Browser(const uint8_t* data, size_t size);
// The same on the TS-10 file that the run before left in the scratch folder ("FUZZ.EFT"),
// from the start values of every module, with every listing sent to one sink only.
void listFuzzTs10File(bool toPrinter);
// F3 on a TS-10 file: every sequence and song converted into a MIDI file; for inputs of an
// odd size with repeated notes merged and a description asked for every track.
void runTs10ToMidi(const uint8_t* data, size_t size);
// F4 on a MIDI file: converted into a TS-10 sequence file in batch mode ("CM"), without a
// question, then again with every question of the dialogue answered; then F1 lists what the
// conversion wrote, to the printer when bit 1 of the input's size is set, else on the screen.
void runMidiToTs10(const uint8_t* data, size_t size);
bool midiToTs10ListsToPrinter(size_t size);

// F6 on a MIDI file and F5 on a TS-10 file: the overview of the file (of each sequence and
// song), every key of it pressed, and the roll of every track with every key of its own; then
// the SVG of each picture, alone and drawn against itself ("FUZZ.svg", "AGAINST.svg").
void runMidiViews(const uint8_t* data, size_t size);
void runTs10Views(const uint8_t* data, size_t size);
// Both on the same bytes.
void runViews(const uint8_t* data, size_t size);

// The saved inputs of a fuzz target (tests/data/fuzz/<target>), for the regression tests.
std::vector<std::string> savedFuzzInputs(const std::string& dataDirectory, const std::string& target);
std::vector<uint8_t> readWholeFile(const std::string& path);
