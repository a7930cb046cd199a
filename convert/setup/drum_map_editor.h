#pragma once

// The drum note editor: for each MIDI note the note a drum track's note becomes; saved as a
// ".DRM" file in the other directory.

// Starts from the identity (or the map file named), edits it note by note and saves it when
// asked to. The table stays in memory as edited.
void editDrumMap();
