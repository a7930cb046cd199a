/*
 * Edits a table whose entries hold a bank and a program together, one half at a time, carrying the
 * other half over. Changes go straight into patchMap and stay there whether or not they are saved.
 * After the grid come the saving questions, then the drum channel and sound, and the file is
 * written last. lastKey links these steps: it moves the cursor, switches the view and ends the
 * grid, and an Escape from the description onwards stops the file from being written.
 */
#include "convert/setup/patch_map_editor.h"

#include <string>

#include "app/services/file_name_text.h"
#include "app/services/settings.h"
#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "convert/map_file.h"
#include "convert/patch_map.h"
#include "convert/gm_names.h"
#include "convert/setup/map_editor_files.h"
#include "convert/setup/map_grid.h"
#include "core/midi_format.h"
#include "platform/pc_keys.h"
#include "tsfile/ts10_format.h"

namespace {

// Cell 60 is in grid column 3: its number starts at 35, the colon is at 38, the bank label at 39
// and the two program digits at 42.
int cellColumn(int p) { return 2 + kGridColumnWidth * gridColumnIndex(p); }
// Where the two digits of a cell's program stand.
int entryColumn(int p) { return kGridColumnWidth * gridColumnIndex(p) + 9; }

// Bank in the high byte, program in the low one: bank 3 with program 25 is 793.
uint16_t makeEntry(int bank, int program) { return static_cast<uint16_t>(bank * 256 + program); }

// A program is shown in yellow when it is not where the default table puts it.
uint8_t programColour(int p, int program) { return program == p || program == p - kProgramsPerBank ? kTextColour : kHighlightColour; }

void drawPatchCell(int p, bool bankView) {
    const uint16_t entry = patchMap.entries[static_cast<size_t>(p)];
    gotoXY(cellColumn(p), gridRow(p));
    setColour(kHeadingColour);
    writeText(rightAligned(p, 3));
    setColour(kDimHeadingColour);
    writeText(":");
    // The half being edited is bright and the other dim; a moved program shows its highlight only
    // in the program view.
    setColour(bankView ? kTextColour : kDimHeadingColour);
    writeText(bankLabel(entryBank(entry)));
    setColour(bankView ? kDimHeadingColour : programColour(p, entryProgram(entry)));
    writeText(rightAligned(entryProgram(entry), 3));
}

void drawDrumSettings() {
    const uint16_t channel = patchMap.entries[kDrumChannelEntry];
    if (channel >= kNoDrumChannel) return;
    const uint16_t drumPatch = patchMap.entries[kDrumPatchEntry];
    // The last grid column holds cells 114 to 127 and ends on row 16, which leaves this corner
    // free.
    gotoXY(70, 18);
    writeText("Drums");
    setColour(kDimHeadingColour);
    gotoXY(69, 19);
    // Channels are stored from 0 and shown from 1, so a stored 9 appears as 10.
    writeText("Chan:" + rightAligned(channel + 1, 3));
    gotoXY(69, 20);
    writeText("Bank: " + bankLabel(entryBank(drumPatch)));
    gotoXY(69, 21);
    writeText("Prog:" + rightAligned(entryProgram(drumPatch), 3));
}

// One cell's entry; the cursor moves on by the key that ended it.
void editPatchCell(int p, bool bankView) {
    const int c = entryColumn(p);
    const int r = gridRow(p);
    const uint16_t entry = patchMap.entries[static_cast<size_t>(p)];
    setColour(kTextColour);
    gotoXY(41, kGridQuestionRow);
    writeText(gmPatchName(p));
    clearToEndOfLine();
    if (bankView) {
        int32_t bank = 0;
        do {
            gotoXY(c - 2, r);
            bank = enterNumber(1, entryBank(entry));
        } while (bank > kMaxSoundBank && lastKey != kKeyEsc);
        // Escape keeps the entry, and the cell shows what is kept, not what was typed.
        if (lastKey == kKeyEsc) bank = entryBank(entry);
        gotoXY(c - 3, r);
        setColour(kTextColour);
        writeText(bankLabel(bank));
        if (lastKey != kKeyEsc) patchMap.entries[static_cast<size_t>(p)] = makeEntry(bank, entryProgram(entry));
    } else {
        int32_t program = 0;
        do {
            gotoXY(c, r);
            program = enterNumber(2, entryProgram(entry));
        } while (program >= kProgramsPerBank && lastKey != kKeyEsc);
        if (lastKey == kKeyEsc) program = entryProgram(entry);
        gotoXY(c - 1, r);
        setColour(programColour(p, program));
        writeText(rightAligned(program, 3) + " ");
        if (lastKey != kKeyEsc) patchMap.entries[static_cast<size_t>(p)] = makeEntry(entryBank(entry), program);
    }
}

// Scan codes overlap with characters, PageUp's 49h being also the letter I, so the extended flag
// is tested too. Either key switches, in both views.
bool viewSwitchKey() { return lastKeyExtended && (lastKey == kScanPgUp || lastKey == kScanPgDn); }

void editPatchCells() {
    bool bankView = false;
    drawPatchGrid(bankView);
    int p = 0;
    do {
        editPatchCell(p, bankView);
        if (viewSwitchKey()) {
            bankView = !bankView;
            // All cells are drawn again, since the bright half changes; p stays, so the same cell
            // is edited next.
            drawPatchGrid(bankView);
        } else {
            p = moveGridCursor(p);
        }
    } while (lastKey != kKeyEsc);
}

// The drum channel as the user counts it (0 = none), then the drum sound; each entry is
// skipped once Escape has been pressed.
void askDrumSettings() {
    const uint16_t channel = patchMap.entries[kDrumChannelEntry];
    // A stored 9 is offered as 10, and a value past the last channel as 0.
    int32_t d = channel + 1 > kMidiChannelCount ? 0 : channel + 1;
    askOnQuestionRow("Drum Channel (0 = None): ");
    // lastKey may already be the Escape that ended the description; the questions are then drawn
    // but not waited for.
    if (lastKey != kKeyEsc) d = enterNumber(2, d);
    if (d == 0) {
        patchMap.entries[kDrumChannelEntry] = kNoDrumChannel;
        return;
    }
    const uint16_t drumPatch = patchMap.entries[kDrumPatchEntry];
    int32_t bank = entryBank(drumPatch);
    int32_t number = entryProgram(drumPatch);
    askOnQuestionRow("Drum Patch Bank: ");
    if (lastKey != kKeyEsc) bank = enterNumber(1, bank);
    writeText("   Drum Patch Number: ");
    if (lastKey != kKeyEsc) number = enterNumber(2, number);
    // Reached after Escape too: the table in memory takes the values, but editPatchMap skips the
    // file.
    patchMap.entries[kDrumChannelEntry] = static_cast<uint16_t>(d - 1);
    patchMap.entries[kDrumPatchEntry] = makeEntry(bank, number);
}

}  // namespace

void drawPatchGrid(bool bankView) {
    gotoXY(2, 3);
    clearToEndOfLine();
    showStatusLine(bankView ? "Enter Bank Numbers   Press PageUp for Patch Numbers"
                            : "Enter Patch Values for Conversions   Press PageDn for Banks");
    for (int p = 0; p < kGridCells; ++p) drawPatchCell(p, bankView);
    // Also the colour of "Drums", since drawDrumSettings sets its own only after that word.
    setColour(kHeadingColour);
    gotoXY(20, kGridQuestionRow);
    writeText("General Midi Patch: ");
    drawDrumSettings();
}

void editPatchMap() {
    clearWindow();
    setColour(kHeadingColour);
    resetPatchMap();
    openMapEditor(17, "S E T U P   P A T C H   C O N V E R S I O N S", "Enter Patch Conversion File Name: ",
                  settings.patchMapName, kPatchMapExtension, loadPatchMapFile);

    editPatchCells();

    MapSaving saving;
    if (askMapSaving("Enter Patch Conversion File Name: ", settings.patchMapName, kPatchMapExtension, saving)) {
        // Asked only when saving goes ahead, and before patchMapFileBytes, so that the drum
        // entries are set by then.
        askDrumSettings();
        if (lastKey != kKeyEsc)
            writeMapFile(settings.patchMapName, kPatchMapExtension, patchMapFileBytes(saving.record),
                         saving.replacing);
    }
    lastKey = kKeyBlank;
}
