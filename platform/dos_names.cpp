#include "platform/dos_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <strings.h>

namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upperAscii(c);
    return upper;
}

// Characters DOS accepts in a name besides letters and digits. Bytes above 127 are refused
// here: a Linux name holds them as UTF-8, which the PC character set of the screen cannot
// show as the name's letters.
bool isDosNameCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 128) return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

bool allDosCharacters(std::string_view part) {
    return std::all_of(part.begin(), part.end(), isDosNameCharacter);
}

// The letters of a long name that its alias is made from, as DOS does it: capitals, blanks
// and dots left out of the stem (leading dots left out entirely), every other character DOS
// refuses replaced by "_"; the extension is what follows the last dot.
struct AliasParts {
    std::string stem;
    std::string extension;
};

std::string aliasLetters(std::string_view part, size_t limit) {
    std::string letters;
    for (char c : part) {
        if (letters.size() == limit) break;
        if (c == ' ' || c == '.') continue;
        letters.push_back(isDosNameCharacter(c) ? upperAscii(c) : '_');
    }
    return letters;
}

AliasParts aliasParts(std::string_view realName) {
    const size_t first = realName.find_first_not_of('.');
    const std::string_view name =
        first == std::string_view::npos ? std::string_view() : realName.substr(first);
    const size_t dot = name.rfind('.');
    AliasParts parts;
    parts.stem = aliasLetters(name.substr(0, dot), kDosStemLength);
    if (dot != std::string_view::npos)
        parts.extension = aliasLetters(name.substr(dot + 1), kDosExtensionLength);
    if (parts.stem.empty()) parts.stem = "_";
    return parts;
}

// "FIRSTL~n.EXT": the stem gives way to the "~" and the number, so the alias keeps 8.
std::string aliasName(const AliasParts& parts, int number) {
    const std::string tail = "~" + std::to_string(number);
    std::string alias = parts.stem.substr(0, kDosStemLength - tail.size()) + tail;
    if (!parts.extension.empty()) alias += "." + parts.extension;
    return alias;
}

// Only regular files and directories take part; devices, pipes and sockets are no DOS files.
bool readEntryKind(int directoryFd, const char* name, bool& isDirectory) {
    struct stat info {};
    if (::fstatat(directoryFd, name, &info, 0) != 0) return false;
    isDirectory = S_ISDIR(info.st_mode);
    return isDirectory || S_ISREG(info.st_mode);
}

std::vector<DosDirEntry> readEntries(const std::string& directory) {
    std::vector<DosDirEntry> entries;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        DosDirEntry found;
        if (!readEntryKind(::dirfd(dir), entry->d_name, found.isDirectory)) continue;
        found.realName = name;
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const DosDirEntry& a, const DosDirEntry& b) { return a.realName < b.realName; });
    return entries;
}

// Names that fit keep them (the first in order, when two differ only in case); every other
// entry gets the alias with the lowest number not yet taken in the directory.
void assignDosNames(std::vector<DosDirEntry>& entries) {
    std::set<std::string> taken;
    for (DosDirEntry& e : entries)
        if (fitsDosName(e.realName) && taken.insert(upperCased(e.realName)).second)
            e.dosName = upperCased(e.realName);
    for (DosDirEntry& e : entries) {
        if (!e.dosName.empty()) continue;
        const AliasParts parts = aliasParts(e.realName);
        int number = 1;
        while (taken.count(aliasName(parts, number)) != 0) ++number;
        e.dosName = aliasName(parts, number);
        taken.insert(e.dosName);
    }
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The real name in a directory of a name given in DOS form: the entry with that DOS name,
// else the entry whose real name matches without regard to case.
std::string findRealName(const std::string& directory, const std::string& name) {
    const std::vector<DosDirEntry> entries = dosDirectory(directory);
    const std::string upper = upperCased(name);
    for (const DosDirEntry& e : entries)
        if (e.dosName == upper) return e.realName;
    for (const DosDirEntry& e : entries)
        if (::strcasecmp(e.realName.c_str(), name.c_str()) == 0) return e.realName;
    return name;
}

}  // namespace

std::string linuxPathText(std::string_view dosPath) {
    std::string path(dosPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool fitsDosName(std::string_view name) {
    const size_t dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    if (stem.empty() || stem.size() > kDosStemLength || !allDosCharacters(stem)) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view extension = name.substr(dot + 1);
    return !extension.empty() && extension.size() <= kDosExtensionLength &&
           allDosCharacters(extension);
}

std::vector<DosDirEntry> dosDirectory(const std::string& directory) {
    std::vector<DosDirEntry> entries = readEntries(directory);
    assignDosNames(entries);
    return entries;
}

std::string resolveDosPath(std::string_view dosPath) {
    const std::string path = linuxPathText(dosPath);
    if (path.empty() || pathExists(path)) return path;
    // Part by part; "resolved" is the Linux path so far, ending in "/" (or empty).
    std::string resolved;
    size_t from = 0;
    if (path[0] == '/') {
        resolved = "/";
        from = 1;
    }
    while (from <= path.size()) {
        const size_t slash = path.find('/', from);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string part = path.substr(from, end - from);
        if (part.empty() || part == "." || part == ".." || pathExists(resolved + part))
            resolved += part;
        else
            resolved += findRealName(resolved, part);
        if (slash == std::string::npos) break;
        resolved += "/";
        from = slash + 1;
    }
    return resolved;
}
