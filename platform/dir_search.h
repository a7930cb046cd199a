#pragma once

// The DOS directory search on Linux: a pattern of a directory and a name with "*" and "?"
// finds the entries whose DOS names match, without regard to case, in the way DOS matches:
// the stem and the extension are matched apart, "*" stands for the rest of its part, "?" for
// one character or none at the end of a part. So "*.Mid" finds SONG.MID, song.mid and the
// alias of a long "Song Book.midi", but "*" alone finds only names without an extension.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"

// True when a DOS name (8.3, no directory) matches a DOS pattern.
bool matchesDosPattern(std::string_view pattern, std::string_view dosName);

// The files of the pattern's directory that match its name part, ordered by real name;
// directories only when asked for. A directory that does not exist gives no entries.
std::vector<DosDirEntry> findDosFiles(std::string_view pattern, bool includeDirectories = false);

// 0 when a directory (a DOS path; "" is the current directory) can be read, else the system's
// reason: ENOENT for one that does not exist, ENOTDIR for a file, EACCES, ...
int directoryReadError(std::string_view directory);

// True when the path names an existing file (not a directory) by its DOS name, alias or real
// name in any case, and holds no "?" or "*".
bool fileExists(std::string_view path);
