#pragma once

// The event listing of a Standard MIDI File: every event of every track with its position in
// the file's own measures and in TS-10 measures, on the screen in pages or on the printer,
// and after each track the number of measures (bars) it spans.

#include <cstdint>
#include <string>

#include "console/listing_sink.h"
#include "core/reporter.h"

constexpr int kLinesPerScreenPage = 20;   // a pause comes after more lines than this
constexpr int kLineCounterAfterNextKey = 12;
constexpr int kPrinterLinesPerKeyPoll = 64;  // the printer listing looks for a key this often
constexpr int kLinesBeforeListing = 2;       // the header line the file selection has shown

struct SmfListingState {
    int lineCounter = 0;         // lines since the last pause; the file selection reads it
    bool noteOnFlag = true;      // the last note message listed had a Note On status
    uint8_t lastVelocity = 0;    // velocity of the last note message listed
    int32_t smfMeasures = 0;     // longest track so far, in measures
    bool printer = false;        // this listing goes to the printer
    int linesSincePoll = 0;      // printer lines since the keyboard was last looked at
    std::string line;            // the event line being built
    std::string printBuffer;     // printer lines not yet handed to the device
    Reporter* reporter = &menuReporter;  // the listing's caller, told of damage found
};
inline SmfListingState smfListing;

// The menus' listing of the open file, whose header has been accepted: asks for the printer
// first; Esc there lists nothing. On return lastKey is a blank.
void listSmfTracks();
// The door of the listing: every track of the open file, whose header has been accepted (of
// format 0 or 1, its resolution above 0), to the screen in pages or to the printer. Each
// place where the file is damaged is a line of the listing and a warning to the reporter.
// Esc, read between lines, stops it. On return lastKey is a blank.
void listMidiFile(ListingSink sink, Reporter& reporter);
// A length in TS-10 clocks as measures, quarter notes and clocks, counted from 0:
// "  1. 0.16" for 400 clocks in 4/4.
std::string lengthText(int32_t clocks);
// The measure that holds the last tick before `tick`, in the measure state in force: the
// number of measures a track ending there spans.
int32_t endMeasureOf(int32_t tick);

void resetSmfListing();
