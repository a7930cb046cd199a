#pragma once

// The lasting settings of the program and the settings file "TsFilter.Cfg" in the current
// directory: twenty MIDI filter switches, the two working directories and the MIDI file
// extension, one value per line, CR LF. Lines 24 and on may carry option texts the user
// added: they are applied when the file is read and written back as they were read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "platform/file_io.h"

constexpr int kFilterCount = 20;
constexpr size_t kMaxDirectoryLength = 255;  // a path, as long as any text may be
constexpr size_t kMaxOptionLineLength = 80;  // option lines of the settings file
constexpr size_t kMaxKeptLineLength = 4096;   // of an option line, kept to be written back
constexpr size_t kMaxExtensionLength = 1 + kDosExtensionLength;  // with the dot
constexpr size_t kMaxMapNameLength = kDosStemLength;           // a map is named by its file stem
constexpr uint16_t kNoDrumSelector = 255;
constexpr int kSettingsLineCount = 23;      // lines written by saveSettings

inline constexpr const char* kSettingsFileName = "TsFilter.Cfg";

// One switch per MIDI event class, numbered 1 to 20 (allowed[0] is unused); true = "Allow".
struct FilterSet {
    std::array<bool, kFilterCount + 1> allowed = startFilters();

    // All classes allowed except number 7, the other controllers.
    static constexpr std::array<bool, kFilterCount + 1> startFilters() {
        std::array<bool, kFilterCount + 1> a{};
        for (int n = 1; n <= kFilterCount; ++n) a[n] = n != 7;
        return a;
    }
};

// The extension of every TS-10 file, and the one a converted file always gets.
constexpr char kTs10FileExtension[] = ".EFT";

// A map an option names that cannot be used: the file looked for and why ("no such drum map
// in the current directory"). A conversion that runs on the options alone (batch mode,
// ts10conv) does not start without it.
struct MapOptionFault {
    std::string file;    // empty: the map loaded, or none was named
    std::string reason;
};

struct AppSettings {
    // Stored in the settings file
    FilterSet filters;
    std::string midiDirectory;          // empty: the current directory; else ends in "/" (or "\")
    std::string otherDirectory;         // TS-10 files, maps, configuration; same rules
    std::string midiExtension = ".Mid";
    std::string ts10Extension = kTs10FileExtension;  // fixed, never stored
    std::vector<std::string> optionLines;  // lines 24 and on, as read; written back unchanged
    int unreadError = 0;                   // the file could not be read through (the error
                                           // number): it is not written over
    std::string fileNote;  // what a file edited by hand was read as, said once at start; "" if plain

    // Set by option texts only
    bool batchConvert = false;         // "CM": convert every MIDI file without questions
    bool mergeRepeatedNotes = false;   // "RD": a restarted sounding note is lengthened
    bool askTrackDescription = false;  // "TD": ask a description for each converted track
    bool patchMapPerProgram = false;   // "MPMAP": programs above 122 choose a PATCH map file
    std::string patchMapName;          // "PF[": up to 8 characters
    bool patchMapActive = false;       // a patch map is loaded and applies
    std::string drumMapName;           // "DF[": up to 8 characters
    MapOptionFault patchMapFault;      // what the last "PF[" named, when it cannot be used
    MapOptionFault drumMapFault;       // the same for "DF["
    uint16_t drumSelector = kNoDrumSelector;  // "DT[" or "DC["; 255 = none
    bool drumSelectorIsChannel = false;       // true after "DC[", false after "DT["
    // "SC": a MIDI track that plays on several channels becomes one TS-10 track per channel,
    // and a channel-10 part is a drum part when no drum selection was made. "SC-" converts
    // each MIDI track into one TS-10 track on its first channel.
    bool splitChannels = true;
};

inline AppSettings settings;

void resetSettings();

// Reads "TsFilter.Cfg" when it exists and applies its option lines; no file, no change. A
// file that cannot be opened or read through does not end the program: what was read before
// the failure stays in force, as if the file ended there, and the failure is given back
// (errorNumber 0: none) for the caller to tell. Such a file is never written over in this
// run, since what could not be read would be lost. A folder line without its closing "/" gets
// it. A short file, or a filter line that is no "Allow" or "Filter" line, is read as ever and
// leaves a note in settings.fileNote.
FileFailure loadSettings();
// Writes the 23 lines of "TsFilter.Cfg" and the option lines it held when it was read. The
// old file stays whole until the new one is complete. A failure is given back (errorNumber 0:
// none), the old file stays and the settings stay in force for this run. Callers write only
// after a real change.
FileFailure saveSettings();
