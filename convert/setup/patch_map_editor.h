#pragma once

// The patch map editor: for each General MIDI program the TS-10 bank and program it becomes,
// shown either as programs or as banks, with the drum channel and drum sound; saved as a
// ".PAT" file in the other directory.

// Starts from the default table (or the map file named), edits it cell by cell and saves it
// when asked to. The table stays in memory as edited; whether conversions apply it is not
// changed here.
void editPatchMap();

// The 128 cells of the table in the program view or the bank view, with the drum settings
// when there is a drum channel.
void drawPatchGrid(bool bankView);
