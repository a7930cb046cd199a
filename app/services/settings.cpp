#include "app/services/settings.h"

#include "app/services/options.h"
#include "platform/dir_search.h"
#include "platform/dos_names.h"
#include "platform/file_io.h"
#include "platform/text_file.h"

void resetSettings() { settings = AppSettings{}; }

void loadSettings() {
    if (!fileExists(kSettingsFileName)) return;
    TextInput input;
    openTextInput(input, resolveDosPath(kSettingsFileName));
    // Filter n allows only when its line starts with the capital "A"; a missing line (the
    // reader gives "" at the end) filters.
    for (int n = 1; n <= kFilterCount; ++n) {
        const std::string line = readTextLine(input, 1);
        settings.filters.allowed[n] = line == "A";
    }
    if (!textAtEnd(input)) {
        settings.midiDirectory = readTextLine(input, kMaxDirectoryLength);
        settings.otherDirectory = readTextLine(input, kMaxDirectoryLength);
        settings.midiExtension = readTextLine(input, kMaxExtensionLength);
    }
    while (!textAtEnd(input)) {
        // Only the first 80 characters of a line are options; the line is kept whole.
        settings.optionLines.push_back(readTextLine(input, kMaxKeptLineLength));
        applyOptionText(settings.optionLines.back().substr(0, kMaxOptionLineLength));
    }
    closeTextInput(input);
}

void saveSettings() {
    std::string text;
    for (int n = 1; n <= kFilterCount; ++n)
        text += (settings.filters.allowed[n] ? "Allow " : "Filter ") + std::to_string(n) + "\r\n";
    text += settings.midiDirectory + "\r\n";
    text += settings.otherDirectory + "\r\n";
    text += settings.midiExtension + "\r\n";
    for (const std::string& line : settings.optionLines) text += line + "\r\n";
    // Written beside the old file and renamed over it when complete: a full disk or any other
    // failure leaves the old settings whole.
    replaceFileContents(resolveDosPath(kSettingsFileName), text);
}
