#include "platform/dos_names.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dos_folders.h"

namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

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

// The alias numbers of d digits: 1 to 9, 10 to 99, ...; past 7 digits no letter is left.
constexpr int kMaxAliasDigits = static_cast<int>(kDosStemLength) - 1;

int firstNumberOf(int digits) {
    int n = 1;
    for (int d = 1; d < digits; ++d) n *= 10;
    return n;
}

// "FIRSTL~n.EXT": the stem gives way to the "~" and the number, so the alias keeps 8. An alias
// of d digits is its first 7 - d letters, the tail and the extension; names that share those
// letters and the extension compete for the same aliases of d digits.
std::string aliasPrefix(const AliasParts& parts, int digits) {
    return parts.stem.substr(0, kDosStemLength - 1 - static_cast<size_t>(digits));
}

std::string aliasName(const std::string& prefix, const AliasParts& parts, int number) {
    std::string alias = prefix + "~" + std::to_string(number);
    if (!parts.extension.empty()) alias += "." + parts.extension;
    return alias;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The real name in a directory of a name given in DOS form: the entry with that DOS name,
// else the entry whose real name matches without regard to case. A name without "~" can only
// be the DOS name of an entry whose real name reads so in capitals, so the aliases are needed
// only for a name with one.
std::string findRealName(const std::string& directory, const std::string& name) {
    const bool alias = name.find('~') != std::string::npos;
    const DosFolder& folder = dosFolder(directory, alias);
    const std::string upper = dosUpperCase(name);
    if (alias)
        if (const auto found = folder.realByDosName.find(upper); found != folder.realByDosName.end())
            return found->second;
    if (const auto found = folder.realByUpperName.find(upper); found != folder.realByUpperName.end())
        return found->second;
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

std::string dosUpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upperAscii(c);
    return upper;
}

std::string takeAlias(DosNameAssignment& assignment, std::string_view realName) {
    const AliasParts parts = aliasParts(realName);
    for (int digits = 1; digits <= kMaxAliasDigits; ++digits) {
        const std::string prefix = aliasPrefix(parts, digits);
        const int last = firstNumberOf(digits + 1) - 1;
        // Every number of these digits below the one kept for the prefix is taken already.
        int& next = assignment.nextAliasNumber[std::to_string(digits) + prefix + "." + parts.extension];
        for (int number = std::max(next, firstNumberOf(digits)); number <= last; ++number) {
            std::string alias = aliasName(prefix, parts, number);
            if (assignment.taken.insert(alias).second) {
                next = number + 1;
                return alias;
            }
        }
        next = last + 1;
    }
    // Ten million names of one extension: none is left, and the last one is given again.
    return aliasName("", parts, firstNumberOf(kMaxAliasDigits + 1) - 1);
}

void assignDosNames(std::vector<DosDirEntry>& entries, DosNameAssignment& assignment) {
    // Names that fit keep them (the first in order, when two differ only in case)...
    for (DosDirEntry& e : entries)
        if (fitsDosName(e.realName) && assignment.taken.insert(dosUpperCase(e.realName)).second)
            e.dosName = dosUpperCase(e.realName);
    // ... and every other entry gets an alias, in order.
    for (DosDirEntry& e : entries)
        if (e.dosName.empty()) e.dosName = takeAlias(assignment, e.realName);
}

std::vector<DosDirEntry> dosDirectory(const std::string& directory) {
    std::vector<DosDirEntry> entries;
    for (const auto& [name, entry] : dosFolder(directory, true).entries) entries.push_back(entry);
    return entries;
}

std::string resolveDosPath(std::string_view dosPath) {
    const std::string path = linuxPathText(dosPath);
    if (path.empty() || pathExists(path)) return path;
    // Most often the directory exists as written and only the file's name is new or in
    // another case: every part before it would be kept as it is.
    const size_t lastSlash = path.rfind('/');
    if (lastSlash != std::string::npos && lastSlash + 1 < path.size()) {
        const std::string directory = path.substr(0, lastSlash + 1);
        if (pathExists(directory)) return directory + findRealName(directory, path.substr(lastSlash + 1));
    }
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
