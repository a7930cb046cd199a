#pragma once

// DOS file names on Linux. The program's screens, settings and lists work with DOS names:
// "\" or "/" as separator, any case, a stem of at most 8 characters and an extension of at
// most 3. A Linux directory is seen as DOS would show it: a name that fits those rules is
// shown in capitals; a name that does not (too long, several dots, characters DOS refuses,
// bytes of a UTF-8 name) is shown under a short alias made as DOS makes them for long names:
// its first letters, "~" and a number, unique in the directory ("SONGBO~1.MID"). Opening a
// DOS name, in any case, or an alias opens the real file.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

constexpr size_t kDosStemLength = 8;
constexpr size_t kDosExtensionLength = 3;  // after the dot

// One file or directory as a DOS listing shows it.
struct DosDirEntry {
    std::string dosName;   // 8.3 name in capitals, or the alias
    std::string realName;  // the name on the Linux file system
    bool isDirectory = false;
};

// The path with every "\" turned into "/".
std::string linuxPathText(std::string_view dosPath);

// True when a Linux name can stand as a DOS name as it is (apart from case).
bool fitsDosName(std::string_view name);

// The text in capitals, as DOS names are compared.
std::string dosUpperCase(std::string_view text);

// The DOS names of a folder's entries, given out in the order of their real names: a name
// that fits keeps it in capitals while no other entry has it, every other entry gets the
// alias with the lowest number not taken. The numbers tried are kept for each alias prefix
// (the letters before "~" and the extension), so thousands of names of one prefix are named
// in one pass, and a name added later is named as a fresh look would name it.
struct DosNameAssignment {
    std::unordered_set<std::string> taken;                // DOS names given out
    // By the digits, letters and extension of an alias: the numbers below it are all taken.
    std::unordered_map<std::string, int> nextAliasNumber;
};
// Names the entries (ordered by real name): first the names that fit, then the aliases.
void assignDosNames(std::vector<DosDirEntry>& entries, DosNameAssignment& assignment);
// The alias with the lowest number free for a real name, taken.
std::string takeAlias(DosNameAssignment& assignment, std::string_view realName);

// Regular files and directories of a directory (a Linux path; "" is the current directory)
// under their DOS names, ordered by real name. Empty when the directory cannot be read.
std::vector<DosDirEntry> dosDirectory(const std::string& directory);

// The Linux path of the file a DOS-style path names. Each part of the path that does not
// exist as written is looked up in its directory by DOS name or alias and by real name
// without regard to case. A part that matches nothing stays as written, so a new file can be
// created under the name given.
std::string resolveDosPath(std::string_view dosPath);
