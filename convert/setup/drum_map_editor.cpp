/*
 * Lets the user change, note by note, which MIDI note each of the 128 notes becomes. The table
 * drumMap is edited in place, so the changes hold even when the user declines to save. Each entry
 * leaves its ending key in lastKey, and both the cursor movement and the end of the loop go by
 * that key.
 */
#include "convert/setup/drum_map_editor.h"

#include <string>

#include "app/services/file_name_text.h"
#include "app/services/settings.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "convert/drum_map.h"
#include "convert/map_file.h"
#include "convert/setup/map_editor_files.h"
#include "convert/setup/map_grid.h"
#include "core/midi_format.h"
#include "platform/pc_keys.h"
#include "smf/midi_event_text.h"

namespace {


// Note 60 stands in grid column 3: its label starts at 36 and, after three digits and a colon, its
// value at 40.
int cellColumn(int n) { return 3 + kGridColumnWidth * gridColumnIndex(n); }
int entryColumn(int n) { return kGridColumnWidth * gridColumnIndex(n) + 7; }

// A note that is moved elsewhere is shown in yellow.
uint8_t noteColour(int n, int value) { return value == n ? kTextColour : kHighlightColour; }

void drawDrumGrid() {
    for (int n = 0; n < kGridCells; ++n) {
        const int value = drumMap.entries[static_cast<size_t>(n)];
        gotoXY(cellColumn(n), gridRow(n));
        setColour(kHeadingColour);
        writeText(rightAligned(n, 3) + ":");
        setColour(noteColour(n, value));
        writeText(rightAligned(value, 3));
    }
}

// One note's entry; the cursor moves on by the key that ended it.
void editDrumCell(int p) {
    const int c = entryColumn(p);
    const int r = gridRow(p);
    // Taken once before the loop, so a refused number is asked again with the stored value
    // offered.
    const int entry = drumMap.entries[static_cast<size_t>(p)];
    setColour(kTextColour);
    gotoXY(41, kGridQuestionRow);
    writeText(noteName(static_cast<uint8_t>(p)) + " ");
    int32_t value = 0;
    do {
        gotoXY(c, r);
        value = enterNumber(3, entry);
    } while ((value < 0 || value > kHighestMidiKey) && lastKey != kKeyEsc);
    // Escape keeps the entry, and the cell shows what is kept, not what was typed.
    if (lastKey == kKeyEsc) value = entry;
    gotoXY(c, r);
    if (value != p) setColour(kHighlightColour);
    writeText(rightAligned(value, 3));
    // The loop let only 0 to kHighestMidiKey through, so the cast loses nothing.
    if (lastKey != kKeyEsc) drumMap.entries[static_cast<size_t>(p)] = static_cast<uint8_t>(value);
}

void editDrumCells() {
    drawDrumGrid();
    setColour(kHeadingColour);
    gotoXY(30, kGridQuestionRow);
    writeText("Midi Note:");
    int p = 0;
    do {
        editDrumCell(p);
        p = moveGridCursor(p);
    } while (lastKey != kKeyEsc);
}

}  // namespace

void editDrumMap() {
    clearWindow();
    setColour(kHeadingColour);
    // The default must be in place first, as openMapEditor leaves the table alone when there is no
    // file of that name.
    resetDrumMap();
    openMapEditor(27, "S E T   D R U M   N O T E S", "Enter Drum Conversion File Name: ", settings.drumMapName,
                  kDrumMapExtension, loadDrumMapFile);
    // Row 3 held the name question and is also the top row of the grid.
    gotoXY(2, 3);
    clearToEndOfLine();
    showStatusLine("Enter Midi Note Values for Conversions");

    editDrumCells();

    // The map is written whatever key ended the description, Escape included.
    MapSaving saving;
    if (askMapSaving("Enter Drum Conversion File Name: ", settings.drumMapName, kDrumMapExtension, saving))
        writeMapFile(settings.drumMapName, kDrumMapExtension, drumMapFileBytes(saving.record), saving.replacing);
    // Otherwise the Escape that ended the grid could also leave the setup menu.
    lastKey = kKeyBlank;
}
