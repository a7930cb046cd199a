#pragma once

#include <array>
#include <cstdint>

#include "convert/midi_to_ts10.h"

// What the main-menu functions run. Each entry runs one function to its end and returns to
// the menu; the shell sets `lastKey` to a blank afterwards so an Esc that ended the function
// does not also end the menu.
//
//   1 List TS10 Sequences     3 Convert TS10 to Midi    5 View TS10 Sequences
//   2 List Midi Sequences     4 Convert Midi to TS10    6 View Midi Sequences
//   7 Setup System Options
//
// Functions 1 to 6 build the file list of their kind and visit the TS-10 or the MIDI browser
// until the user leaves it.
using MainFunctionHandler = void (*)();

constexpr int kLastMainFunction = 8;

// The conversion of a picked MIDI file into a TS-10 file (tests put another one here).
inline void (*convertMidiFile)() = convertMidiToTs10;

void runTs10Function();   // functions 1, 3 and 5
void runMidiFunction();   // functions 2, 4 and 6
void runSetupFunction();  // function 7

// Indexed by the function number; the empty slots (0, 8) are not dispatched through here.
constexpr std::array<MainFunctionHandler, kLastMainFunction + 1> kMainFunctionHandlers = {
    nullptr,         runTs10Function, runMidiFunction,  runTs10Function, runMidiFunction,
    runTs10Function, runMidiFunction, runSetupFunction, nullptr,
};
// The handlers in use: those above, unless a test put others here (resetShell puts them back).
inline std::array<MainFunctionHandler, kLastMainFunction + 1> mainFunctionHandlers = kMainFunctionHandlers;
