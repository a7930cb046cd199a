#pragma once

// The list of TS-10 or MIDI files of the configured directory that the pick pages number and
// the browsers and conversions then use: up to 10,000 file name stems, sorted. A folder with
// more keeps the first 10,000 in sorted order and the list counts the names left out, so the
// pick page can say so. One list exists at a time; the main menu builds it afresh for each
// working function.

#include <array>
#include <cstdint>
#include <string>

#include "platform/dir_search.h"  // fileExists, for the callers of the list

constexpr int kMaxFiles = 10000;

enum class FileKind { Ts10, Midi };

// Entry 0 is always empty; entries 1 to shell.fileCount hold the stems found, ascending.
struct DosFileList {
    std::array<std::string, kMaxFiles + 1> names;
    std::array<std::string, kMaxFiles + 1> realNames;  // each file's own name, as the folder holds it
    int32_t leftOut = 0;  // names found past the first kMaxFiles in sorted order
    std::string folderTrouble;  // why the folder could not be read; "" when it could
    int32_t built = 0;    // entries the last build filled; those past it are empty
};

inline DosFileList fileList;

// The stored form of a name the search found: its first 8 characters, up to a dot.
std::string fileListStem(const std::string& dosName);
// Directory, "*" and extension of the kind: "*.EFT" in the current directory when the
// other directory is empty.
std::string filePattern(FileKind kind);
// "Can't read the folder DIR: reason" for a folder (a setting; "" is the current folder) that
// cannot be read, as one that does not exist; "" when it can.
std::string folderTrouble(const std::string& directory);
// Fills and sorts the list from the directory search; sets and returns shell.fileCount. A
// folder that cannot be read gives an empty list and says why in fileList.folderTrouble.
int32_t buildFileList(FileKind kind);
// Sorts entries 1 to count by plain character codes, a text before its continuations; each
// own name goes with its stem.
void sortFileList(int32_t count);
// "N more files not listed; a list holds 10000 names", or "" when none was left out.
std::string filesLeftOutText();

// Empties the list: the entries the last build filled, and any names set in the list one by
// one after them.
void resetFileList();
