#include "app/services/file_list.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "console/messages.h"
#include "console/screen.h"
#include "platform/dir_search.h"
#include "platform/dos_folders.h"
#include "platform/dos_names.h"

namespace {

// Pending ranges of the sort. Working on the smaller part first keeps the stack within
// log2 of the number of names, far below this for any folder.
constexpr int kSortStackSize = 30;
static_assert((int64_t{1} << kSortStackSize) > kMaxFiles, "the sort stack holds every pending range");

struct SortRange {
    int32_t low;
    int32_t high;
};

int32_t randomBetween(int32_t low, int32_t high) {
    static std::minstd_rand generator{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(low, high)(generator);
}

// One entry of the list while it is sorted: its stem and its own name.
struct ListedFile {
    std::string stem;
    std::string realName;
};

// Splits low..high around a randomly chosen pivot; afterwards every entry of low..j is at most
// the pivot and every entry of i..high at least the pivot.
void partition(ListedFile* files, int32_t low, int32_t high, int32_t& i, int32_t& j) {
    const std::string pivot = files[randomBetween(low, high)].stem;
    i = low;
    j = high;
    while (i <= j) {
        while (files[i].stem < pivot) ++i;
        while (pivot < files[j].stem) --j;
        if (i <= j) std::swap(files[i++], files[j--]);
    }
}

// Sorts files[0] to files[count - 1] by their stems.
void sortListedFiles(ListedFile* files, int32_t count) {
    if (count < 2) return;
    std::array<SortRange, kSortStackSize> pending{};
    int depth = 0;
    SortRange range{0, count - 1};
    for (;;) {
        while (range.low < range.high) {
            int32_t i = 0;
            int32_t j = 0;
            partition(files, range.low, range.high, i, j);
            // The larger part waits on the stack; the smaller one is worked on at once.
            SortRange larger{i, range.high};
            SortRange smaller{range.low, j};
            if (j - range.low > range.high - i) std::swap(larger, smaller);
            if (larger.low < larger.high && depth < kSortStackSize) pending[depth++] = larger;
            range = smaller;
        }
        if (depth == 0) return;
        range = pending[--depth];
    }
}

// Entries 1 to files.size() of the list, at most kMaxFiles.
void storeListedFiles(std::vector<ListedFile>& files) {
    const size_t count = std::min(files.size(), size_t{kMaxFiles});
    for (size_t n = 0; n < count; ++n) {
        fileList.names[n + 1] = std::move(files[n].stem);
        fileList.realNames[n + 1] = std::move(files[n].realName);
    }
}

void tellSlowFolderRead(const std::string& directory) {
    showStatusLine("Reading " + (directory.empty() ? std::string("the current folder") : directory) + " ...");
    presentScreen();
}

}  // namespace

std::string fileListStem(const std::string& dosName) {
    const std::string first = dosName.substr(0, kDosStemLength);
    return first.substr(0, first.find('.'));
}

std::string filePattern(FileKind kind) {
    return kind == FileKind::Ts10 ? settings.otherDirectory + "*" + settings.ts10Extension
                                  : settings.midiDirectory + "*" + settings.midiExtension;
}

std::string folderTrouble(const std::string& directory) {
    const int error = directoryReadError(directory);
    if (error == 0) return "";
    return (directory.empty() ? std::string("Can't read the current folder") : "Can't read the folder " + directory) +
           ": " + std::strerror(error);
}

int32_t buildFileList(FileKind kind) {
    resetFileList();
    // A folder that takes long to read says so on the status row while it is read.
    const SlowFolderReadNotice before = dosFolders.slowReadNotice;
    dosFolders.slowReadNotice = tellSlowFolderRead;
    fileList.folderTrouble = folderTrouble(kind == FileKind::Ts10 ? settings.otherDirectory : settings.midiDirectory);
    // Every name is sorted first, so a folder of more than 10,000 keeps the first ones in
    // order, not the ones the search happened to find first.
    std::vector<ListedFile> files;
    for (DosDirEntry& found : findDosFiles(filePattern(kind)))
        files.push_back({fileListStem(found.dosName), std::move(found.realName)});
    sortListedFiles(files.data(), static_cast<int32_t>(files.size()));
    const int32_t count = std::min(static_cast<int32_t>(files.size()), int32_t{kMaxFiles});
    storeListedFiles(files);
    fileList.leftOut = static_cast<int32_t>(files.size()) - count;
    fileList.built = count;
    shell.fileCount = count;
    dosFolders.slowReadNotice = before;
    return count;
}

void sortFileList(int32_t count) {
    std::vector<ListedFile> files(static_cast<size_t>(std::clamp(count, 0, kMaxFiles)));
    for (size_t n = 0; n < files.size(); ++n)
        files[n] = {std::move(fileList.names[n + 1]), std::move(fileList.realNames[n + 1])};
    sortListedFiles(files.data(), static_cast<int32_t>(files.size()));
    storeListedFiles(files);
}

std::string filesLeftOutText() {
    if (fileList.leftOut == 0) return "";
    return std::to_string(fileList.leftOut) + (fileList.leftOut == 1 ? " more file" : " more files") +
           " not listed; a list holds " + std::to_string(kMaxFiles) +
           " names";
}

// Every reset and every build empties the list, and most folders hold a few names of the
// 10,000 a list has room for: clearing all of them each time cost more than the build.
void resetFileList() {
    int32_t last = fileList.built;
    while (last < kMaxFiles && (!fileList.names[last + 1].empty() || !fileList.realNames[last + 1].empty())) ++last;
    for (int32_t n = 0; n <= last; ++n) {
        fileList.names[n].clear();
        fileList.realNames[n].clear();
    }
    fileList.leftOut = 0;
    fileList.folderTrouble.clear();
    fileList.built = 0;
}
