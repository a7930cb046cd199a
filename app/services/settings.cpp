#include "app/services/settings.h"

#include "app/services/options.h"
#include "app/services/settings_file_note.h"
#include "platform/dir_search.h"
#include "platform/dos_names.h"
#include "platform/file_io.h"
#include "platform/text_file.h"

namespace {

// A folder line written by hand may lack its closing "/"; the folder is meant all the same.
// A line cut at the longest path a setting holds is left as it is.
std::string withClosingSeparator(std::string directory) {
    const bool closed = directory.empty() || directory.back() == '/' || directory.back() == '\\';
    if (!closed && directory.size() < kMaxDirectoryLength) directory += '/';
    return directory;
}

// The next line of the file, counted when it is there.
std::string readCountedLine(TextInput& input, size_t maxLength, SettingsFileShape& shape) {
    if (!textAtEnd(input)) ++shape.lines;
    return readTextLine(input, maxLength);
}

// Lines 1 to 23 and the option lines. A read that fails ends the file there.
void readSettingsFile(TextInput& input) {
    SettingsFileShape shape;
    // Filter n allows only when its line starts with the capital "A"; a missing line (the
    // reader gives "" at the end, and after a failed read) filters.
    for (int n = 1; n <= kFilterCount; ++n) {
        const std::string line = readCountedLine(input, kMaxOptionLineLength, shape);
        settings.filters.allowed[n] = !line.empty() && line[0] == 'A';
        noteFilterLine(shape, n, line);
    }
    if (!textAtEnd(input)) {
        settings.midiDirectory = withClosingSeparator(readCountedLine(input, kMaxDirectoryLength, shape));
        settings.otherDirectory = withClosingSeparator(readCountedLine(input, kMaxDirectoryLength, shape));
        settings.midiExtension = readCountedLine(input, kMaxExtensionLength, shape);
    }
    settings.fileNote = settingsFileNote(shape, kSettingsFileName);
    while (!textAtEnd(input)) {
        // Only the first 80 characters of a line are options; the line is kept whole.
        settings.optionLines.push_back(readTextLine(input, kMaxKeptLineLength));
        applyOptionText(settings.optionLines.back().substr(0, kMaxOptionLineLength));
    }
}

}  // namespace

void resetSettings() { settings = AppSettings{}; }

FileFailure loadSettings() {
    if (!fileExists(kSettingsFileName)) return {};
    TextInput input;
    // A file that cannot be opened leaves the start values in force.
    if (openTextInput(input, resolveDosPath(kSettingsFileName))) readSettingsFile(input);
    closeTextInput(input);
    settings.unreadError = input.failure.errorNumber;
    // A file not read through is named for that; what its lines were is not known.
    if (settings.unreadError != 0) settings.fileNote.clear();
    input.failure.path = kSettingsFileName;
    return input.failure;
}

FileFailure saveSettings() {
    // What could not be read would be lost with the old file.
    if (settings.unreadError != 0) return {kSettingsFileName, FileOperation::Write, settings.unreadError};
    std::string text;
    for (int n = 1; n <= kFilterCount; ++n)
        text += (settings.filters.allowed[n] ? "Allow " : "Filter ") + std::to_string(n) + "\r\n";
    text += settings.midiDirectory + "\r\n";
    text += settings.otherDirectory + "\r\n";
    text += settings.midiExtension + "\r\n";
    for (const std::string& line : settings.optionLines) text += line + "\r\n";
    // Written beside the old file and put in its place when complete: a full disk or any
    // other failure leaves the old settings whole. The file is the program's own, replaced
    // as it stands now, but never when a FIFO or a directory has taken its name.
    const std::string path = resolveDosPath(kSettingsFileName);
    FileFailure failure = replaceFileContents(path, text, seenTargetAt(path));
    failure.path = kSettingsFileName;
    return failure;
}
