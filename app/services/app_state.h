#pragma once

// The shell's state that lasts between visits of the browsers: which main-menu function is
// running, the file picked last, and where the two file pick pages stand.

#include <cstdint>
#include <string>

// Numbers of the main-menu functions as `mainFunction` holds them (0: none or reserved).
constexpr uint8_t kFunctionListTs10 = 1;
constexpr uint8_t kFunctionListMidi = 2;
constexpr uint8_t kFunctionConvertTs10 = 3;
constexpr uint8_t kFunctionConvertMidi = 4;
constexpr uint8_t kFunctionViewTs10 = 5;
constexpr uint8_t kFunctionViewMidi = 6;
constexpr uint8_t kFunctionSetup = 7;
constexpr uint8_t kFunctionKalvor = 8;

struct ShellState {
    uint8_t mainFunction = kFunctionListTs10;  // the main-menu function chosen last
    bool kalvorPresent = false;                 // "KVR.Exe" was found at start
    std::string selectedFile;                   // picked file name stem, up to 8 characters
    std::string selectedRealName;               // the picked file's own name in its folder
    int32_t fileCount = 0;                      // names in the current file list
    int32_t pickNumber = 0;                     // the number shown in the file pick prompt
    int32_t ts10ListPage = 1;                   // remembered page of the TS-10 pick page
    int32_t midiListPage = 1;                   // remembered page of the MIDI pick page
};

inline ShellState shell;

void resetShellState();
