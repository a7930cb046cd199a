/*
 * Finds directory entries by DOS wildcards and tells whether a folder or file can be reached.
 * findDosFiles splits its pattern at the last slash, gets the folder's entries from dosDirectory
 * and keeps those whose DOS name passes matchesDosPattern. That test lays both names out in fixed
 * fields and compares them position by position.
 */
#include "platform/dir_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include <array>

#include "platform/dos_names.h"

namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// One part of a name laid out in its fixed field, blank-padded, a "*" filling the rest of the
// field with "?", as DOS lays out names before comparing them.
void layOut(std::string_view part, char* field, size_t width) {
    size_t i = 0;
    for (char c : part) {
        // Characters beyond the field are dropped, so a stem of ten counts by its first eight.
        if (i == width) break;
        if (c == '*') {
            while (i < width) field[i++] = '?';
            break;
        }
        field[i++] = upperAscii(c);
    }
    while (i < width) field[i++] = ' ';
}

std::array<char, kDosStemLength + kDosExtensionLength> fieldForm(std::string_view name) {
    std::array<char, kDosStemLength + kDosExtensionLength> form{};
    const size_t dot = name.find('.');
    layOut(name.substr(0, dot), form.data(), kDosStemLength);
    layOut(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1),
           form.data() + kDosStemLength, kDosExtensionLength);
    return form;
}

}  // namespace

bool matchesDosPattern(std::string_view pattern, std::string_view dosName) {
    const auto p = fieldForm(pattern);
    const auto n = fieldForm(dosName);
    // A "?" also accepts a blank, so "SONG?" matches "SONG".
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

std::vector<DosDirEntry> findDosFiles(std::string_view pattern, bool includeDirectories) {
    const std::string path = linuxPathText(pattern);
    const size_t slash = path.rfind('/');
    // The slash stays on the directory, so "/X.MID" searches "/" and not the current directory.
    const std::string directory =
        slash == std::string::npos ? std::string() : resolveDosPath(path.substr(0, slash + 1));
    const std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<DosDirEntry> found;
    for (DosDirEntry& e : dosDirectory(directory))
        if ((includeDirectories || !e.isDirectory) && matchesDosPattern(namePattern, e.dosName))
            found.push_back(std::move(e));
    return found;
}

int directoryReadError(std::string_view directory) {
    const std::string path = directory.empty() ? std::string(".") : resolveDosPath(directory);
    DIR* dir = ::opendir(path.c_str());
    // errno is taken at once, before another call can change it.
    if (dir == nullptr) return errno;
    ::closedir(dir);
    return 0;
}

bool fileExists(std::string_view path) {
    // Linux allows "?" and "*" in real names, so they are refused before stat() could find one.
    if (path.empty() || path.find_first_of("?*") != std::string_view::npos) return false;
    struct stat info {};
    return ::stat(resolveDosPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
