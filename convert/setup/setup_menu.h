#pragma once

// The setup menu of the main menu's F7: the five screens that shape the MIDI to TS-10
// conversion (filters, drum notes, patch changes, track configuration, directories).

// Runs until Escape is pressed on the menu; leaves `lastKey` a blank.
void setupMenu();
