#pragma once

// The MIDI filter screen: each of the twenty event classes of the filter set is switched
// between Allowed and FILTERED by its number; the settings file is written when the screen
// is left, changed or not.

void editFilters();
