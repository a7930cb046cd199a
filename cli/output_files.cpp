#include "cli/output_files.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/dos_names.h"

namespace {

// The real paths written so far (DOS names find files in any case, so compare those).
std::set<std::string> writtenPaths;

std::string linuxPathOf(const std::string& path, OutputNaming naming) {
    return naming == OutputNaming::Dos ? resolveDosPath(path) : path;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameInAnyCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// "OUT.EFT exists"; a DOS name that is the alias of a file with a long name names that file,
// which a listing of the folder shows, so that nobody replaces a source unawares.
std::string existingText(const std::string& path, const SeenTarget& there) {
    const std::string real = baseName(there.path);
    if (sameInAnyCase(real, baseName(path))) return path + " exists";
    return path + " is the DOS name of " + real + ", which exists";
}

}  // namespace

std::string outputRefusal(const std::string& path, bool force, SeenTarget& replacing, OutputNaming naming) {
    replacing = SeenTarget{};
    if (writtenPaths.count(linuxPathOf(path, naming)) > 0)
        return path + " was written by this run already; not replaced";
    const SeenTarget there = naming == OutputNaming::Dos ? seenOutputName(path) : seenTargetAt(path);
    if (there.kind == OutputTarget::Free) return "";
    if (!replaceableTarget(there.kind)) return path + " " + targetDescription(there.path) + "; never replaced";
    if (!force) return existingText(path, there) + "; not replaced (--force replaces it)";
    replacing = there;
    return "";
}

void noteOutputWritten(const std::string& path, OutputNaming naming) { writtenPaths.insert(linuxPathOf(path, naming)); }

void resetCliOutputs() { writtenPaths.clear(); }
