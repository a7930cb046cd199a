#include "cli/input_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/services/file_list.h"
#include "core/byte_reader.h"
#include "platform/dir_search.h"
#include "platform/dos_names.h"
#include "smf/selection.h"
#include "tsfile/container.h"

namespace {

bool isDirectory(const std::string& linuxPath) {
    struct stat status {};
    return ::stat(linuxPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Reasons are found before anything is opened, so an unreadable file is one message and the
// run goes on with the next file.
bool usable(const std::string& path, std::string& why) {
    const std::string real = resolveDosPath(path);
    if (isDirectory(real)) {
        why = "is a directory";
        return false;
    }
    if (!fileExists(path)) {
        why = "no such file";
        return false;
    }
    if (::access(real.c_str(), R_OK) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

std::string upperCased(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

CliInput openCliInput(const std::string& path, std::string& why) {
    if (!usable(path, why)) return CliInput::Unusable;
    if (openInputFile(path) && readMidiFileHeader()) return CliInput::Midi;
    closeInputFile();
    if (openTs10File(path) && sequenceEntryCount(ts10FileType()) > 0) return CliInput::Ts10Sequences;
    closeInputFile();
    why = "neither a Standard MIDI File nor a TS-10 sequence file";
    return CliInput::Other;
}

std::string listedStem(const std::string& path) {
    const std::string real = resolveDosPath(path);
    const size_t slash = real.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : real.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? real : real.substr(slash + 1);
    for (const DosDirEntry& entry : dosDirectory(directory))
        if (entry.realName == name) return fileListStem(entry.dosName);
    return fileListStem(upperCased(name));
}

bool settingsDirectory(const std::string& directory, std::string& asSetting, std::string& why) {
    if (!isDirectory(resolveDosPath(directory))) {
        why = "no such directory";
        return false;
    }
    asSetting = directory;
    if (asSetting.back() != '/' && asSetting.back() != '\\') asSetting += '/';
    return true;
}
