/*
 * Moves a finished temporary file to its final name with renames whose flags join the check and
 * the move in one step. A caller records what stands at a name as device and inode, and hands that
 * record back when placing, where it is compared with what the exchange brought out. When the
 * flags are refused, a hard link or a look followed by a plain rename takes over. The test hooks
 * and the simulated lack of flags are process-wide and last until resetOutputTarget.
 */
#include "platform/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos_folders.h"
#include "platform/dos_names.h"

namespace {

PlacingHook beforePlacing = nullptr;
PlacingHook afterExchanging = nullptr;
bool renameFlagsMissing = false;

// The simulated refusal sets EINVAL because flagsUnsupported accepts it, so a test runs the same
// fallback branches as a real refusal.
int renameWithFlags(const std::string& from, const std::string& to, unsigned int flags) {
    if (renameFlagsMissing) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

bool flagsUnsupported(int errorNumber) { return errorNumber == EINVAL || errorNumber == ENOSYS; }

// Gives 0 or the errno of the step that failed. After the link both names stand for one inode, so
// unlinking the temporary name leaves the content at the destination.
int placeOnFreeName(const std::string& temporary, const std::string& destination) {
    if (renameWithFlags(temporary, destination, RENAME_NOREPLACE) == 0) return 0;
    // A taken name gives EEXIST and returns here; the link is tried only when the flag itself was
    // refused.
    if (!flagsUnsupported(errno)) return errno;
    // No rename that refuses to replace here: a hard link refuses an existing name too.
    if (::link(temporary.c_str(), destination.c_str()) != 0) return errno;
    ::unlink(temporary.c_str());
    return 0;
}

// Two Free records both carry device 0 and inode 0, so without the test for Free they would count
// as the same file.
bool sameFile(const SeenTarget& a, const SeenTarget& b) {
    return a.kind != OutputTarget::Free && a.kind == b.kind && a.device == b.device && a.inode == b.inode;
}

// The file system cannot exchange: today's look and rename.
int replaceAfterLooking(const std::string& temporary, const std::string& destination, const SeenTarget& replacing) {
    const SeenTarget there = seenTargetAt(destination);
    // The name became free after the caller looked, so placing goes through the refusing way again
    // and a file that appears now is kept.
    if (there.kind == OutputTarget::Free) return placeOnFreeName(temporary, destination);
    if (!sameFile(there, replacing) || !replaceableTarget(there.kind)) return EEXIST;
    return ::rename(temporary.c_str(), destination.c_str()) == 0 ? 0 : errno;
}

std::string lastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ownNameWhereItDiffers(const std::string& outputPath, const SeenTarget& seen) {
    if (seen.kind == OutputTarget::Free) return "";
    const std::string own = lastPart(seen.path);
    return own == lastPart(outputPath) ? "" : own;
}

SeenTarget seenTargetAt(const std::string& linuxPath) {
    SeenTarget seen;
    seen.path = linuxPath;
    struct stat info {};
    // On an empty path or a failed lstat the record stays Free with zero device and inode, but
    // still carries the path.
    if (linuxPath.empty() || ::lstat(linuxPath.c_str(), &info) != 0) return seen;
    seen.device = info.st_dev;
    seen.inode = info.st_ino;
    if (S_ISREG(info.st_mode)) seen.kind = OutputTarget::RegularFile;
    else if (S_ISLNK(info.st_mode)) seen.kind = OutputTarget::Symlink;
    else if (S_ISDIR(info.st_mode)) seen.kind = OutputTarget::Directory;
    else seen.kind = OutputTarget::Special;
    return seen;
}

SeenTarget seenOutputName(const std::string& dosPath) {
    const std::string path = resolveDosPath(dosPath);
    const SeenTarget seen = seenTargetAt(path);
    if (seen.kind != OutputTarget::Free) return seen;
    // The DOS names of a directory are those of its files and directories; a FIFO, a
    // device or a dangling symlink has none, so it is looked for by its name in any case.
    const size_t slash = path.rfind('/');
    // The slash stays with the directory so that the found name can be appended directly:
    // "/out/a.mid" splits into "/out/" and "a.mid".
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string other = entryNameInAnyCase(directory, path.substr(slash == std::string::npos ? 0 : slash + 1));
    return other.empty() ? seen : seenTargetAt(directory + other);
}

bool replaceableTarget(OutputTarget target) {
    return target == OutputTarget::RegularFile || target == OutputTarget::Symlink;
}

std::string targetDescription(const std::string& linuxPath) {
    struct stat info {};
    if (::lstat(linuxPath.c_str(), &info) != 0) return "is missing";
    if (S_ISDIR(info.st_mode)) return "is a directory";
    if (S_ISFIFO(info.st_mode)) return "is a FIFO";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device";
    if (S_ISSOCK(info.st_mode)) return "is a socket";
    if (S_ISLNK(info.st_mode)) return "is a symbolic link";
    return "is a file";
}

int placeWithoutReplacing(const std::string& temporary, const std::string& destination) {
    if (beforePlacing != nullptr) beforePlacing(destination);
    return placeOnFreeName(temporary, destination);
}

int placeInsteadOf(const std::string& temporary, const std::string& destination, const SeenTarget& replacing,
                   bool& theirsAtTemporary) {
    theirsAtTemporary = false;
    if (beforePlacing != nullptr) beforePlacing(destination);
    if (renameWithFlags(temporary, destination, RENAME_EXCHANGE) != 0) {
        // An exchange needs both names to exist. If it is the temporary file that is missing,
        // placeOnFreeName fails in its turn and reports that.
        if (errno == ENOENT) return placeOnFreeName(temporary, destination);
        if (flagsUnsupported(errno)) return replaceAfterLooking(temporary, destination, replacing);
        return errno;
    }
    // What stood at the name now stands at the temporary name.
    if (afterExchanging != nullptr) afterExchanging(destination);
    const SeenTarget out = seenTargetAt(temporary);
    // The temporary name now holds the old file, so this unlink deletes the old one; for a symlink
    // it removes the link and not its target.
    if (sameFile(out, replacing) && replaceableTarget(out.kind)) {
        ::unlink(temporary.c_str());
        return 0;
    }
    // Swapping back returns the new file to the temporary name. If that fails, the temporary name
    // holds someone else's file, and the flag warns the caller before it removes anything there.
    if (renameWithFlags(temporary, destination, RENAME_EXCHANGE) != 0) {
        theirsAtTemporary = true;
        return errno;
    }
    return EEXIST;
}

void setBeforePlacingHook(PlacingHook hook) { beforePlacing = hook; }

void setAfterExchangingHook(PlacingHook hook) { afterExchanging = hook; }

void simulateRenameWithoutFlags(bool missing) { renameFlagsMissing = missing; }

void resetOutputTarget() {
    beforePlacing = nullptr;
    afterExchanging = nullptr;
    renameFlagsMissing = false;
}
