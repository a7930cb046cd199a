#include "cli/input_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/services/file_list.h"
#include "cli/report.h"
#include "core/byte_reader.h"
#include "platform/dir_search.h"
#include "platform/dos_folders.h"
#include "platform/dos_names.h"
#include "smf/reader.h"
#include "smf/selection.h"
#include "smf/time_division.h"
#include "tsfile/container.h"

namespace {

bool isDirectory(const std::string& linuxPath) {
    struct stat status {};
    return ::stat(linuxPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Why a name that cannot be followed to a file is no input.
std::string missingReason(const std::string& linuxPath, int errorNumber) {
    if (errorNumber == ELOOP) return "too many levels of symbolic links";
    if (errorNumber != ENOENT) return std::strerror(errorNumber);
    struct stat link {};
    // ENOENT comes both for a missing name and for a link whose target is missing. lstat looks at
    // the link itself and so tells the two apart.
    if (::lstat(linuxPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "a symbolic link to no file";
    return "no such file";
}

// Why a name cannot become the output directory; "" when it is one or none stands there
// yet. A symlink that leads nowhere is named for what it is, not made a directory through.
std::string directoryRefusal(const std::string& linuxPath) {
    struct stat status {};
    if (::stat(linuxPath.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? "" : "exists and is not a directory";
    if (errno == ELOOP) return "too many levels of symbolic links";
    struct stat link {};
    if (::lstat(linuxPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "a symbolic link to no directory";
    return "";
}

// What stands at a name that is followed to something other than a regular file.
std::string otherKind(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// Reasons are found before anything is opened, so an unreadable file is one message and the
// run goes on with the next file; a FIFO or a device is never opened, where reading could
// wait for ever or never end.
bool usable(const std::string& path, std::string& why) {
    const std::string real = resolveDosPath(path);
    struct stat status {};
    if (::stat(real.c_str(), &status) != 0) {
        // errno is handed over as a value, since the lstat in missingReason can change it.
        why = missingReason(real, errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        why = otherKind(status.st_mode);
        return false;
    }
    if (::access(real.c_str(), R_OK) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

// A file that could not be opened or read (a FIFO put at the name since it was looked at, a
// failing disk): nothing stays open, and `why` tells the reason.
bool readFailed(std::string& why) {
    if (!inputFailed()) return false;
    closeInputFile();
    why = errorText(inputFailure().errorNumber);
    return true;
}

// What a TS-10 file that holds no sequences is.
std::string ts10FileKind() {
    switch (ts10ContentOf(ts10FileType())) {
        case Ts10Content::Programs: return "a TS-10 program file";
        case Ts10Content::Presets: return "a TS-10 preset file";
        default: return "a TS-10 file of type " + std::to_string(ts10FileType());
    }
}

}  // namespace

CliInput openCliInput(const std::string& path, std::string& why) {
    if (!usable(path, why)) return CliInput::Unusable;
    if (openInputFile(path) && readMidiFileHeader()) return CliInput::Midi;
    if (readFailed(why)) return CliInput::Unusable;
    closeInputFile();
    const bool ts10 = openTs10File(path);
    if (ts10 && ts10ContentOf(ts10FileType()) == Ts10Content::Sequences) return CliInput::Ts10Sequences;
    if (readFailed(why)) return CliInput::Unusable;
    closeInputFile();
    if (ts10 && hasTs10HeaderMarks()) {
        why = ts10FileKind();
        return CliInput::Ts10Other;
    }
    why = "neither a Standard MIDI File nor a TS-10 sequence file";
    return CliInput::Other;
}

std::string noSequencesReason(CliInput kind, const std::string& why) {
    if (kind == CliInput::Midi) return "a Standard MIDI File, not a TS-10 sequence file";
    return kind == CliInput::Ts10Other ? why + "; it holds no sequences" : why;
}

std::string listedStem(const std::string& path) {
    const std::string real = resolveDosPath(path);
    const size_t slash = real.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : real.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? real : real.substr(slash + 1);
    const DosFolder& folder = dosFolder(directory, true);
    if (const auto found = folder.entries.find(name); found != folder.entries.end())
        return fileListStem(found->second.dosName);
    return fileListStem(dosUpperCase(name));
}

std::string ownStem(const std::string& path) {
    const std::string real = resolveDosPath(path);
    const std::string name = real.substr(real.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    // A name that begins with its only dot (".mid") is all stem.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool settingsDirectory(const std::string& directory, std::string& asSetting, std::string& why) {
    const std::string real = resolveDosPath(directory);
    why = directoryRefusal(real);
    if (!why.empty()) return false;
    std::error_code error;
    if (!isDirectory(real)) {
        if (!std::filesystem::create_directories(real, error) && error) {
            why = "cannot create the directory: " + error.message();
            return false;
        }
        forgetFolders();  // the folders made are new entries of the folders kept
    }
    asSetting = directory;
    if (asSetting.back() != '/' && asSetting.back() != '\\') asSetting += '/';
    return true;
}

void startReadingEntry() { byteReader.endReached = false; }

void reportEntryCut(const std::string& what) {
    if (!byteReader.endReached) return;
    // Cleared so that one cut is told once and does not count against the next entry.
    byteReader.endReached = false;
    cliReporter.damage(what + ": End of File before the end of its data");
}

bool openMidiInput(const std::string& path) {
    std::string why;
    const CliInput kind = openCliInput(path, why);
    if (kind == CliInput::Midi) return true;
    if (kind == CliInput::Ts10Sequences) {
        reportFailure("a TS-10 sequence file, not a Standard MIDI File");
        closeInputFile();
        return false;
    }
    reportFailure(kind == CliInput::Ts10Other ? why + ", not a Standard MIDI File" : why);
    return false;
}

// Needs the header read by openCliInput. With "listed", a file of format 2 gives "a Standard MIDI
// File of format 2 is not listed (formats 0 and 1 are)".
std::string midiFileRefusal(const std::string& done) {
    switch (midiFileUse()) {
        case MidiFileUse::UnreadableTime: return timingFaultText() + " cannot be " + done;
        case MidiFileUse::OtherFormat:
            return "a Standard MIDI File of format " + std::to_string(smfHeader.format) + " is not " + done +
                   " (formats 0 and 1 are)";
        case MidiFileUse::Usable: break;
    }
    return "";
}
