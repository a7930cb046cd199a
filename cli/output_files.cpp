#include "cli/output_files.h"

#include <set>

#include "platform/dos_names.h"

namespace {

// The real paths written so far (DOS names find files in any case, so compare those).
std::set<std::string> writtenPaths;

}  // namespace

std::string outputRefusal(const std::string& path, bool force, SeenTarget& replacing) {
    replacing = SeenTarget{};
    if (writtenPaths.count(resolveDosPath(path)) > 0) return path + " was written by this run already; not replaced";
    const SeenTarget there = seenOutputName(path);
    if (there.kind == OutputTarget::Free) return "";
    if (!replaceableTarget(there.kind)) return path + " " + targetDescription(there.path) + "; never replaced";
    if (!force) return path + " exists; not replaced (--force replaces it)";
    replacing = there;
    return "";
}

void noteOutputWritten(const std::string& path) { writtenPaths.insert(resolveDosPath(path)); }

void resetCliOutputs() { writtenPaths.clear(); }
