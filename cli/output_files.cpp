#include "cli/output_files.h"

#include <set>

#include "platform/dos_names.h"

namespace {

// The real paths written so far (DOS names find files in any case, so compare those).
std::set<std::string> writtenPaths;

std::string linuxPathOf(const std::string& path, OutputNaming naming) {
    return naming == OutputNaming::Dos ? resolveDosPath(path) : path;
}

}  // namespace

std::string outputRefusal(const std::string& path, bool force, SeenTarget& replacing, OutputNaming naming) {
    replacing = SeenTarget{};
    if (writtenPaths.count(linuxPathOf(path, naming)) > 0)
        return path + " was written by this run already; not replaced";
    const SeenTarget there = naming == OutputNaming::Dos ? seenOutputName(path) : seenTargetAt(path);
    if (there.kind == OutputTarget::Free) return "";
    if (!replaceableTarget(there.kind)) return path + " " + targetDescription(there.path) + "; never replaced";
    if (!force) return path + " exists; not replaced (--force replaces it)";
    replacing = there;
    return "";
}

void noteOutputWritten(const std::string& path, OutputNaming naming) { writtenPaths.insert(linuxPathOf(path, naming)); }

void resetCliOutputs() { writtenPaths.clear(); }
