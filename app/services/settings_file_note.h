#pragma once

// What the reading of a settings file edited by hand may have taken otherwise than meant. A
// file of fewer than 23 lines leaves the later values at what a missing line gives, and a
// filter line that is neither an "Allow" nor a "Filter" line filters; an option typed as the
// first line ("SC-") is read as filter 1. Both readings stay, and are said once at start.

#include <string>
#include <string_view>

// How the lines 1 to 23 of the file looked.
struct SettingsFileShape {
    int lines = 0;           // lines the file holds, counted up to 23
    int oddLine = 0;         // first of the lines 1 to 20 that is no filter line; 0: none
    std::string oddText;     // that line, cut to a few words
    bool oddAllows = false;  // and it was read as "Allow" (it begins with the capital "A")
};

// A line as "Allow n" or "Filter n" begins.
bool isFilterLine(std::string_view line);
// Notes line n (1 to 20) when it is the first that is no filter line.
void noteFilterLine(SettingsFileShape& shape, int n, const std::string& line);
// One sentence that names the file, the first line read otherwise than it may be meant and
// what it was taken as, and where the option lines begin; "" for a file of 23 lines or more
// whose lines 1 to 20 are all filter lines.
std::string settingsFileNote(const SettingsFileShape& shape, std::string_view fileName);
