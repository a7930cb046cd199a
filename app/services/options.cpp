#include "app/services/options.h"

#include <algorithm>
#include <cstdint>

#include "app/services/settings.h"
#include "console/screen.h"
#include "core/midi_format.h"
#include "platform/dir_search.h"

namespace {

constexpr size_t kMapOpenerLength = 3;  // "PF[" and "DF["

std::string upperCased(std::string_view text) {
    std::string upper(text.substr(0, kMaxOptionTextLength));
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool contains(const std::string& text, std::string_view keyword) {
    return text.find(keyword) != std::string::npos;
}

// An off/on pair: the "+" form is looked for after the "-" form, so it wins when both occur.
void applySwitch(const std::string& text, std::string_view off, std::string_view on,
                 bool& value) {
    if (contains(text, off)) value = false;
    if (contains(text, on)) value = true;
}

// Where the name of a "PF[" or "DF[" at `at` ends: at the first "]" behind it, or the end.
size_t nameEnd(const std::string& text, size_t at) {
    const size_t close = text.find(']', at + kMapOpenerLength);
    return close == std::string::npos ? text.size() : close;
}

// The name a "PF[" or "DF[" at `at` carries: the characters up to the first "]" or the end,
// keeping the first 8.
std::string bracketedName(const std::string& text, size_t at) {
    const size_t from = at + kMapOpenerLength;
    return text.substr(from, std::min(nameEnd(text, at) - from, kMaxMapNameLength));
}

// Decimal digits right behind the keyword, while they last, in 16 bits; no digits give 0.
uint16_t digitsBehind(const std::string& text, size_t keywordAt, size_t keywordLength) {
    uint16_t value = 0;
    for (size_t i = keywordAt + keywordLength; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') break;
        value = static_cast<uint16_t>(value * 10 + (text[i] - '0'));
    }
    return value;
}

// The text in which keywords are looked for. The names that "PF[" and "DF[" carry are values,
// not keywords: they are blanked, from left to right, so that a drum map called ACME does not
// turn batch mode on and "PF[CS-]" switches nothing. Positions stay those of the text.
std::string keywordText(const std::string& text) {
    std::string keywords = text;
    size_t from = 0;
    for (;;) {
        const size_t at = std::min(keywords.find("PF[", from), keywords.find("DF[", from));
        if (at == std::string::npos) return keywords;
        const size_t end = nameEnd(keywords, at);
        std::fill(keywords.begin() + static_cast<std::ptrdiff_t>(at + kMapOpenerLength),
                  keywords.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        from = end;
    }
}

void applyPatchMapOption(const std::string& text, const std::string& keywords) {
    const size_t at = keywords.find("PF[");
    if (at != std::string::npos) usePatchMap(bracketedName(text, at));
}

void applyDrumMapOption(const std::string& text, const std::string& keywords) {
    const size_t at = keywords.find("DF[");
    if (at != std::string::npos) useDrumMap(bracketedName(text, at));
}

constexpr uint16_t kFirstChannel = 1;
constexpr uint16_t kLastChannel = kMidiChannelCount;

void applyDrumSelectorOptions(const std::string& text) {
    if (const size_t at = text.find("DT["); at != std::string::npos) useDrumTrack(digitsBehind(text, at, 3));
    if (const size_t at = text.find("DC["); at != std::string::npos) useDrumChannel(digitsBehind(text, at, 3));
}


// The map of `name` cannot be used: not found, or refused by its loader.
MapOptionFault mapFault(const std::string& name, const char* extension, const char* kind, bool found) {
    const std::string where = settings.otherDirectory.empty() ? "in the current directory" : "in " + settings.otherDirectory;
    return {settings.otherDirectory + name + extension,
            found ? std::string("cannot be read as a ") + kind : std::string("no such ") + kind + " " + where};
}

}  // namespace

void usePatchMap(const std::string& name) {
    settings.patchMapName = name.substr(0, kMaxMapNameLength);
    settings.patchMapFault = {};
    settings.patchMapActive = false;
    if (settings.patchMapName.empty()) return;  // "PF[]" names none
    // A map that does not exist, or that the loader refuses (too short, unreadable), is not
    // used; its name stays, and the fault is kept for the conversions that run on options.
    const bool found = fileExists(settings.otherDirectory + settings.patchMapName + ".PAT");
    settings.patchMapActive = found && (loadPatchMapHandler == nullptr || loadPatchMapHandler(true, settings.patchMapName));
    if (!settings.patchMapActive) settings.patchMapFault = mapFault(settings.patchMapName, ".PAT", "patch map", found);
}

void useDrumMap(const std::string& name) {
    settings.drumMapName = name.substr(0, kMaxMapNameLength);
    settings.drumMapFault = {};
    if (settings.drumMapName.empty()) return;
    // A drum map that does not exist, or that the loader refuses, is forgotten, and its fault
    // kept.
    const bool found = fileExists(settings.otherDirectory + settings.drumMapName + ".DRM");
    if (found && (loadDrumMapHandler == nullptr || loadDrumMapHandler(true))) return;
    settings.drumMapFault = mapFault(settings.drumMapName, ".DRM", "drum map", found);
    settings.drumMapName.clear();
}

void useDrumTrack(uint16_t track) {
    settings.drumSelector = track;  // a track number; no range test
    settings.drumSelectorIsChannel = false;
}

void useDrumChannel(uint16_t channel) {
    settings.drumSelector = channel >= kFirstChannel && channel <= kLastChannel ? channel : kNoDrumSelector;
    settings.drumSelectorIsChannel = true;
}

void applyOptionText(std::string_view option) {
    if (option.empty()) return;
    const std::string text = upperCased(option);
    const std::string keywords = keywordText(text);
    if (contains(keywords, "CM")) settings.batchConvert = true;  // no form turns it off
    applySwitch(keywords, "CS-", "CS+", console.checkSnow);
    applySwitch(keywords, "DV-", "DV+", console.directVideo);
    applySwitch(keywords, "RD-", "RD+", settings.mergeRepeatedNotes);
    applySwitch(keywords, "TD-", "TD+", settings.askTrackDescription);
    applySwitch(keywords, "MPMAP-", "MPMAP+", settings.patchMapPerProgram);
    applySwitch(keywords, "SC-", "SC+", settings.splitChannels);
    applyPatchMapOption(text, keywords);
    applyDrumMapOption(text, keywords);
    // The digits of "DT[" and "DC[" are no names: a keyword right behind them still counts.
    applyDrumSelectorOptions(keywords);
}

void applyCommandLine(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) applyOptionText(argv[i]);
}
