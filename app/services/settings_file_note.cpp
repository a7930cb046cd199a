/*
 * Turns what was noticed while the first 23 lines of a settings file were read into one sentence
 * for the user. noteFilterLine must run after its line is counted and keeps the first odd one;
 * settingsFileNote then words that line or, failing one, the missing lines.
 */
#include "app/services/settings_file_note.h"

#include "app/services/settings.h"

namespace {

constexpr size_t kMaxQuotedLength = 20;  // of an odd line in the note
constexpr int kFirstOptionLine = kSettingsLineCount + 1;

std::string linesText(int count) {
    if (count == 0) return "no lines";
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

// What the missing lines from `first` on were taken as.
std::string missingLinesText(int first) {
    const std::string from = std::to_string(first);
    if (first < kFilterCount) return "lines " + from + " to 20 are missing and read as \"Filter\"";
    if (first == kFilterCount) return "line 20 is missing and read as \"Filter 20\"";
    // With exactly 20 lines the reader skips the folders and extension, so their start values
    // stay; from 21 lines on, missing ones are read as empty.
    if (first == kFilterCount + 1)
        return "lines 21 to 23 are missing: both folders are the current folder and the MIDI extension \".Mid\"";
    if (first == kFilterCount + 2)
        return "lines 22 and 23 are missing and read as empty: the other folder is the current folder and "
               "there is no MIDI extension";
    return "line 23 is missing and read as empty: there is no MIDI extension";
}

}  // namespace

bool isFilterLine(std::string_view line) { return line.starts_with("Allow") || line.starts_with("Filter"); }

void noteFilterLine(SettingsFileShape& shape, int n, const std::string& line) {
    // A missing line is told by the count of lines, not here.
    if (shape.oddLine != 0 || n > shape.lines || isFilterLine(line)) return;
    shape.oddLine = n;
    shape.oddText = line.size() > kMaxQuotedLength ? line.substr(0, kMaxQuotedLength) + "..." : line;
    // The reader's own test for the switch: "All 3" is odd, yet allows.
    shape.oddAllows = !line.empty() && line[0] == 'A';
}

std::string settingsFileNote(const SettingsFileShape& shape, std::string_view fileName) {
    const bool isShort = shape.lines < kSettingsLineCount;
    if (!isShort && shape.oddLine == 0) return "";
    std::string note(fileName);
    note += isShort ? " has " + linesText(shape.lines) + ": " : ": ";
    if (shape.oddLine != 0) {
        const std::string n = std::to_string(shape.oddLine);
        note += "line " + n + " \"" + shape.oddText + "\" is read as \"" + (shape.oddAllows ? "Allow " : "Filter ") +
                n + "\"";
    } else {
        // Reached only for a short file, so the argument is 1 to 23.
        note += missingLinesText(shape.lines + 1);
    }
    return note + "; option lines begin at line " + std::to_string(kFirstOptionLine);
}
