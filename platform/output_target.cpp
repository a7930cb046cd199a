/*
 * Tells what stands at an output name and places a finished temporary file there without replacing
 * anything. Both looks use lstat, so a symlink is judged itself, not its target. Placing relies on
 * the system refusing a taken name in the same step, so an earlier look need not still be true.
 * The test settings last until they are changed or resetOutputTarget clears them.
 */
#include "platform/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/dos_names.h"

namespace {

PlacingHook beforePlacing = nullptr;
bool renameWithoutReplaceMissing = false;

int renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameWithoutReplaceMissing) {
        // EINVAL is what a file system without this flag reports, so the simulated failure takes
        // the hard-link way in placeWithoutReplacing.
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

}  // namespace

OutputTarget outputTargetAt(const std::string& linuxPath) {
    struct stat info {};
    // An empty path and any failed lstat count as Free, not only a missing file.
    if (linuxPath.empty() || ::lstat(linuxPath.c_str(), &info) != 0) return OutputTarget::Free;
    if (S_ISREG(info.st_mode)) return OutputTarget::RegularFile;
    if (S_ISLNK(info.st_mode)) return OutputTarget::Symlink;
    if (S_ISDIR(info.st_mode)) return OutputTarget::Directory;
    return OutputTarget::Special;
}

OutputTarget outputTargetOf(const std::string& dosPath) { return outputTargetAt(resolveDosPath(dosPath)); }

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
    if (renameWithoutReplacing(temporary, destination) == 0) return 0;
    // EEXIST and other failures go straight back; only EINVAL (flag not supported) and ENOSYS (no
    // such call) lead to the hard link.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // No rename that refuses to replace here: a hard link refuses an existing name too.
    if (::link(temporary.c_str(), destination.c_str()) != 0) return errno;
    ::unlink(temporary.c_str());
    return 0;
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void setBeforePlacingHook(PlacingHook hook) { beforePlacing = hook; }

void simulateNoRenameWithoutReplace(bool missing) { renameWithoutReplaceMissing = missing; }

void resetOutputTarget() {
    beforePlacing = nullptr;
    renameWithoutReplaceMissing = false;
}
