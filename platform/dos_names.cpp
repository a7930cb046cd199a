#include "platform/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <strings.h>

namespace {

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string resolveDosPath(std::string_view dosPath) {
    std::string path(dosPath);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || pathExists(path)) return path;

    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return path;
    std::string found = path;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = (slash == std::string::npos ? std::string() : directory) + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}
