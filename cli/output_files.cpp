#include "cli/output_files.h"

#include <set>

#include "platform/dos_names.h"

namespace {

// The real paths written so far (DOS names find files in any case, so compare those).
std::set<std::string> writtenPaths;

std::string linuxPathOf(const std::string& path, OutputNaming naming) {
    return naming == OutputNaming::Dos ? resolveDosPath(path) : path;
}

// "OUT.EFT exists"; a DOS name that finds a file under its alias (or in another case) names
// that file, as a listing of the folder shows it, so that nobody replaces a source unawares.
std::string existingText(const std::string& path, const SeenTarget& there) {
    const std::string own = ownNameWhereItDiffers(path, there);
    return own.empty() ? path + " exists" : path + " is the DOS name of " + own + ", which exists";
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

std::string replacedUnderOtherName(const std::string& path, const SeenTarget& replaced) {
    const std::string own = ownNameWhereItDiffers(path, replaced);
    return own.empty() ? "" : path + " is the DOS name of " + own + ", which was replaced";
}

std::string nameTakenTrouble(const std::string& path, bool force) {
    return path + " appeared while converting; not replaced" + (force ? "" : " (--force replaces it)");
}

void noteOutputWritten(const std::string& path, OutputNaming naming) { writtenPaths.insert(linuxPathOf(path, naming)); }

void resetCliOutputs() { writtenPaths.clear(); }
