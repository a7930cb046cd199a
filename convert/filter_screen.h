#pragma once

// The MIDI filter screen: each of the twenty event classes of the filter set is switched
// between Allowed and FILTERED by its number; the settings file is written when the screen
// is left, changed or not.

#include <string_view>

void editFilters();

// The caption of filter class n (1..20) as the screen shows it, "7) Other Controllers".
std::string_view filterCaption(int n);
