#include "platform/dos_folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

namespace {

enum class EntryKind { File, Directory, Other };

// Only regular files and directories, also behind a symlink, are DOS files; what else stands
// in a folder still takes its name. The kind the folder gives is taken where it can be, so a
// folder of thousands of files costs no look at each of them.
EntryKind kindOf(int directoryFd, const dirent& entry) {
    if (entry.d_type == DT_REG) return EntryKind::File;
    if (entry.d_type == DT_DIR) return EntryKind::Directory;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return EntryKind::Other;
    struct stat info {};
    if (::fstatat(directoryFd, entry.d_name, &info, 0) != 0) return EntryKind::Other;
    if (S_ISREG(info.st_mode)) return EntryKind::File;
    return S_ISDIR(info.st_mode) ? EntryKind::Directory : EntryKind::Other;
}

// The first name in order that reads so in capitals is the one found.
void indexUpperName(std::unordered_map<std::string, std::string>& index, const std::string& name) {
    auto [at, added] = index.emplace(dosUpperCase(name), name);
    if (!added && name < at->second) at->second = name;
}

void addNamedEntry(DosFolder& folder, const DosDirEntry& entry) {
    folder.entries[entry.realName] = entry;
    folder.realByDosName[entry.dosName] = entry.realName;
    indexUpperName(folder.realByUpperName, entry.realName);
}

// Tells the listener once when the read of a folder has taken long, so the user learns what
// the program is doing; looked at every so many entries.
constexpr int kEntriesBetweenLooks = 256;

class SlowReadWatch {
public:
    explicit SlowReadWatch(const std::string& directory) : directory_(directory) {}
    void look() {
        if (told_ || dosFolders.slowReadNotice == nullptr) return;
        const auto spent = std::chrono::steady_clock::now() - start_;
        if (std::chrono::duration_cast<std::chrono::milliseconds>(spent).count() < dosFolders.slowReadMs) return;
        told_ = true;
        dosFolders.slowReadNotice(directory_);
    }

private:
    const std::string& directory_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool told_ = false;
};

DosFolder readFolder(const std::string& directory) {
    ++dosFolders.reads;
    SlowReadWatch watch(directory);
    DosFolder folder;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return folder;
    folder.readable = true;
    std::vector<DosDirEntry> entries;
    for (int seen = 0; const dirent* entry = ::readdir(dir); ++seen) {
        if (seen % kEntriesBetweenLooks == 0) watch.look();
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const EntryKind kind = kindOf(::dirfd(dir), *entry);
        if (kind == EntryKind::Other) indexUpperName(folder.otherByUpperName, name);
        else entries.push_back(DosDirEntry{"", name, kind == EntryKind::Directory});
    }
    ::closedir(dir);
    watch.look();
    std::sort(entries.begin(), entries.end(),
              [](const DosDirEntry& a, const DosDirEntry& b) { return a.realName < b.realName; });
    assignDosNames(entries, folder.assignment);
    for (const DosDirEntry& entry : entries) {
        addNamedEntry(folder, entry);
        if (entry.dosName != dosUpperCase(entry.realName)) folder.lastAliased = entry.realName;
    }
    return folder;
}

bool folderIdentity(const std::string& directory, std::pair<uint64_t, uint64_t>& id) {
    struct stat info {};
    if (::stat(directory.empty() ? "." : directory.c_str(), &info) != 0) return false;
    id = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    return true;
}

// The kept folder that holds a path, or nullptr.
DosFolder* keptFolderOf(const std::string& path, std::string& name) {
    if (dosFolders.openScopes == 0 || dosFolders.kept.empty()) return nullptr;
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::pair<uint64_t, uint64_t> id;
    if (name.empty() || !folderIdentity(directory, id)) return nullptr;
    const auto found = dosFolders.kept.find(id);
    return found == dosFolders.kept.end() ? nullptr : &found->second;
}

bool knownInFolder(const DosFolder& folder, const std::string& name) {
    return folder.entries.count(name) != 0 || folder.otherByUpperName.count(dosUpperCase(name)) != 0;
}

// A file or directory the program placed, named as a fresh read would name it. A name that
// fits and is free keeps it; a long name that comes after every name with an alias gets the
// next alias. Anything else would renumber aliases that are given out already: those are
// read again when next asked for.
void addPlacedEntry(DosFolder& folder, const std::string& name, bool isDirectory) {
    DosDirEntry entry{"", name, isDirectory};
    if (fitsDosName(name)) {
        if (folder.assignment.taken.insert(dosUpperCase(name)).second) entry.dosName = dosUpperCase(name);
        else folder.aliasesStale = true;
    } else if (name > folder.lastAliased && !folder.aliasesStale) {
        entry.dosName = takeAlias(folder.assignment, name);
        folder.lastAliased = name;
    } else {
        folder.aliasesStale = true;
    }
    if (entry.dosName.empty()) {
        folder.entries[name] = entry;
        indexUpperName(folder.realByUpperName, name);
    } else {
        addNamedEntry(folder, entry);
    }
}

}  // namespace

FolderReadScope::FolderReadScope() { ++dosFolders.openScopes; }

FolderReadScope::~FolderReadScope() {
    if (--dosFolders.openScopes == 0) dosFolders.kept.clear();
}

const DosFolder& dosFolder(const std::string& directory, bool needAliases) {
    std::pair<uint64_t, uint64_t> id;
    if (dosFolders.openScopes == 0 || !folderIdentity(directory, id)) {
        dosFolders.unkept = readFolder(directory);
        return dosFolders.unkept;
    }
    auto found = dosFolders.kept.find(id);
    if (found == dosFolders.kept.end()) found = dosFolders.kept.emplace(id, readFolder(directory)).first;
    else if (needAliases && found->second.aliasesStale) found->second = readFolder(directory);
    return found->second;
}

std::string entryNameInAnyCase(const std::string& directory, const std::string& name) {
    const DosFolder& folder = dosFolder(directory, false);
    const std::string upper = dosUpperCase(name);
    if (const auto found = folder.realByUpperName.find(upper); found != folder.realByUpperName.end())
        return found->second;
    if (const auto found = folder.otherByUpperName.find(upper); found != folder.otherByUpperName.end())
        return found->second;
    return "";
}

void noteEntryPlaced(const std::string& path) {
    std::string name;
    DosFolder* folder = keptFolderOf(path, name);
    if (folder == nullptr || folder->entries.count(name) != 0) return;
    struct stat info {};
    const bool isFile = ::stat(path.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
    // What took the place of another kind of entry, or is no DOS file itself, is rare enough
    // to read the folder again.
    if (!isFile || knownInFolder(*folder, name)) {
        forgetFolders();
        return;
    }
    addPlacedEntry(*folder, name, S_ISDIR(info.st_mode));
}

void noteEntryRemoved(const std::string& path) {
    std::string name;
    if (const DosFolder* folder = keptFolderOf(path, name); folder != nullptr && knownInFolder(*folder, name))
        forgetFolders();
}

void forgetFolders() { dosFolders.kept.clear(); }

void resetDosFolders() {
    dosFolders.kept.clear();
    dosFolders.unkept = DosFolder{};
    dosFolders.reads = 0;
    dosFolders.slowReadNotice = nullptr;
    dosFolders.slowReadMs = kSlowFolderReadMs;
}
