#include "cli/output_files.h"

#include <set>

#include "platform/dos_names.h"
#include "platform/output_target.h"

namespace {

// The real paths written so far (DOS names find files in any case, so compare those).
std::set<std::string> writtenPaths;

}  // namespace

std::string outputRefusal(const std::string& path, bool force) {
    if (writtenPaths.count(resolveDosPath(path)) > 0) return path + " was written by this run already; not replaced";
    const OutputTarget there = outputTargetOf(path);
    if (there == OutputTarget::Free) return "";
    if (!replaceableTarget(there)) return path + " " + targetDescription(resolveDosPath(path)) + "; never replaced";
    if (!force) return path + " exists; not replaced (--force replaces it)";
    return "";
}

void noteOutputWritten(const std::string& path) { writtenPaths.insert(resolveDosPath(path)); }

void resetCliOutputs() { writtenPaths.clear(); }
