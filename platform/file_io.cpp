#include "platform/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/dos_folders.h"

namespace {

struct InjectedFault {
    int countdown = 0;  // 0: none pending
    int times = 0;      // operations that fail in a row once the countdown has run out
    int errorNumber = 0;
};

std::array<InjectedFault, 6> injectedFaults;  // one per FaultPoint
NameHook beforeOpening = nullptr;
NameHook beforeCreating = nullptr;

// True when the operation of this kind that is about to run is meant to fail.
bool faultDue(FaultPoint point, int& errorNumber) {
    InjectedFault& fault = injectedFaults[static_cast<size_t>(point)];
    if (fault.countdown == 0) return false;
    if (fault.countdown > 1) {
        --fault.countdown;
        return false;
    }
    if (--fault.times == 0) fault.countdown = 0;
    errorNumber = fault.errorNumber;
    return true;
}

// The replacements whose temporary files exist right now; at most a few at a time
// (one converted file, one settings or map file).
std::vector<ReplacementFile*> pendingReplacements;

// The names of the pending temporary files again, in plain memory that a signal handler may
// read while the program is anywhere: an interrupted run leaves no temporary file behind.
constexpr size_t kMaxSignalSafeTemporaries = 4;
constexpr size_t kMaxTemporaryPath = 4096;
// The first byte of a slot marks it as in use, and the zero-terminated path starts at the second.
char signalSafeTemporaries[kMaxSignalSafeTemporaries][kMaxTemporaryPath];

// When no slot is free the path is left out here, but the replacement is still in
// pendingReplacements.
void rememberTemporaryForSignals(const std::string& path) {
    if (path.size() >= kMaxTemporaryPath) return;
    for (auto& slot : signalSafeTemporaries) {
        if (slot[0] != '\0') continue;
        path.copy(slot + 1, path.size());
        slot[path.size() + 1] = '\0';
        slot[0] = '+';  // the slot is written before it is marked in use
        return;
    }
}

void forgetTemporaryForSignals(const std::string& path) {
    for (auto& slot : signalSafeTemporaries)
        if (slot[0] != '\0' && path == slot + 1) slot[0] = '\0';
}

// Finds the slot by the temporary's name, so it has to run before that name is cleared. A
// replacement that is not listed is no error.
void forgetReplacement(ReplacementFile* replacement) {
    forgetTemporaryForSignals(replacement->temporary);
    std::erase(pendingReplacements, replacement);
}

// The temporary name is no longer the program's to remove: the file went into place, or
// holds what stood at the destination.
void releaseTemporary(ReplacementFile& replacement) {
    forgetReplacement(&replacement);
    replacement.temporary.clear();
}

// A replaced regular file keeps its permission bits, never setuid, setgid or sticky; a new
// file, and one that replaces a symlink, gets the usual mode. A symlink's target is never
// looked at, so a link to a device lends the new file nothing.
mode_t newFileMode(const std::string& destination) {
    struct stat existing {};
    if (::lstat(destination.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 0777;
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Keeps the final slash, so a file name can be appended directly: "/music/A.EFT" gives "/music/",
// and a bare name gives "".
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file of a destination: hidden and with a suffix of its own, so no file list
// ever shows it, and beside it, so that it can be renamed to it. The destination's name is cut
// so that the temporary's fits the folder's limit of NAME_MAX bytes as the destination's does.
std::string temporaryPattern(const std::string& destination) {
    constexpr std::string_view kSuffix = ".XXXXXX";
    const std::string name = baseNameOf(destination).substr(0, NAME_MAX - 1 - kSuffix.size());
    return directoryOf(destination) + "." + name + std::string(kSuffix);
}

}  // namespace

const char* fileOperationName(FileOperation operation) {
    switch (operation) {
    case FileOperation::Create: return "create";
    case FileOperation::Write: return "write";
    case FileOperation::Read: return "read";
    case FileOperation::Seek: return "seek";
    case FileOperation::Size: return "size";
    case FileOperation::Truncate: return "truncate";
    case FileOperation::Flush: return "flush";
    case FileOperation::Close: return "close";
    case FileOperation::Rename: return "rename";
    case FileOperation::Open: return "open";
    case FileOperation::Remove: return "remove";
    }
    // Reached only by a value outside the cases above.
    return "use";
}

std::string errorText(int errorNumber) {
    return errorNumber == kNotARegularFile ? "not a regular file" : std::strerror(errorNumber);
}

std::string fileFailureText(const FileFailure& failure, bool nameOnly) {
    const std::string name = nameOnly ? baseNameOf(failure.path) : failure.path;
    return std::string("Can't ") + fileOperationName(failure.operation) + " " + name + ": " +
           errorText(failure.errorNumber);
}

bool isOpen(const PlatformFile& file) { return file.fd >= 0; }

namespace {

// Only a regular file is read; a directory is named as one.
int refusalOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

// Where /proc is not mounted (a bare chroot), the name is opened without waiting instead
// (O_NONBLOCK keeps the open of a FIFO from blocking), and what was opened is checked
// before it is read. A device is then opened, though never read.
int openWithoutProc(PlatformFile& file, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat opened {};
    int error = ::fstat(fd, &opened) != 0 ? errno : refusalOf(opened);
    if (error == 0 && ::fcntl(fd, F_SETFL, 0) != 0) error = errno;
    if (error != 0) {
        ::close(fd);
        return error;
    }
    file.fd = fd;
    return 0;
}

// Opens for reading the file that the O_PATH descriptor holds.
int openThroughPathDescriptor(PlatformFile& file, int pathFd, const std::string& path) {
    const std::string held = "/proc/self/fd/" + std::to_string(pathFd);
    file.fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd >= 0) return 0;
    return errno == ENOENT ? openWithoutProc(file, path) : errno;
}

}  // namespace

int tryOpenFileForReading(PlatformFile& file, const std::string& path) {
    if (beforeOpening != nullptr) beforeOpening(path);
    int injected = 0;
    if (faultDue(FaultPoint::Open, injected)) return injected;
    const int pathFd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (pathFd < 0) return errno;
    struct stat info {};
    int error = ::fstat(pathFd, &info) != 0 ? errno : refusalOf(info);
    if (error == 0) error = openThroughPathDescriptor(file, pathFd, path);
    ::close(pathFd);
    return error;
}

// Reads on after short reads, so a return of 0 with got below n means the end of the file was
// reached. After an error, got still counts the bytes read before it.
int tryReadBlock(PlatformFile& file, uint8_t* buffer, size_t n, size_t& got) {
    got = 0;
    int injected = 0;
    if (faultDue(FaultPoint::Read, injected)) return injected;
    while (got < n) {
        const ssize_t read = ::read(file.fd, buffer + got, n - got);
        if (read < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (read == 0) break;
        got += static_cast<size_t>(read);
    }
    return 0;
}

int tryWriteBlock(PlatformFile& file, const uint8_t* bytes, size_t n) {
    int injected = 0;
    if (faultDue(FaultPoint::Write, injected)) return injected;
    size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(file.fd, bytes + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        // A device that takes nothing would be asked for ever.
        if (put == 0) return EIO;
        done += static_cast<size_t>(put);
    }
    return 0;
}

int trySeekFile(PlatformFile& file, uint64_t position) {
    return ::lseek(file.fd, static_cast<off_t>(position), SEEK_SET) < 0 ? errno : 0;
}

int tryFileSize(PlatformFile& file, uint64_t& size) {
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return errno;
    size = static_cast<uint64_t>(info.st_size);
    return 0;
}

// Cuts the file at the current position: at position 100 in a file of 250 bytes, the first 100
// remain. The caller seeks or writes to the wanted end first.
int tryTruncateFile(PlatformFile& file) {
    const off_t at = ::lseek(file.fd, 0, SEEK_CUR);
    if (at < 0) return errno;
    return ::ftruncate(file.fd, at) != 0 ? errno : 0;
}

int tryCloseFile(PlatformFile& file) {
    if (file.fd < 0) return 0;
    const int fd = file.fd;
    // Cleared before the close, so a second call returns 0 and cannot close a descriptor number
    // that has since been given to another file.
    file.fd = -1;
    int injected = 0;
    // The descriptor is really closed even when a failure is simulated, so a test does not leak
    // it.
    if (faultDue(FaultPoint::Close, injected)) {
        ::close(fd);
        return injected;
    }
    return ::close(fd) != 0 ? errno : 0;
}

int tryCreateScratchFile(PlatformFile& file) {
    int injected = 0;
    if (faultDue(FaultPoint::Create, injected)) return injected;
    file.fd = ::memfd_create("ts10brisane-scratch", MFD_CLOEXEC);
    return file.fd < 0 ? errno : 0;
}

int tryBeginReplacement(ReplacementFile& replacement, const std::string& destination, const SeenTarget& replacing) {
    if (beforeCreating != nullptr) beforeCreating(destination);
    replacement.destination = destination;
    replacement.replacing = replacing;
    replacement.nameTaken = false;
    std::string pattern = temporaryPattern(destination);
    if (int injected = 0; faultDue(FaultPoint::Create, injected)) return injected;
    replacement.file.fd = ::mkstemp(pattern.data());
    if (replacement.file.fd < 0) return errno;
    replacement.temporary = pattern;
    pendingReplacements.push_back(&replacement);
    rememberTemporaryForSignals(pattern);
    if (::fchmod(replacement.file.fd, newFileMode(destination)) != 0) {
        const int error = errno;
        abandonReplacement(replacement);
        return error;
    }
    return 0;
}

namespace {

// While a file is exchanged in, the temporary name holds for a moment what stood at the name,
// perhaps another program's file that is about to be swapped back. A signal's cleanup removes
// the temporary names, so the signals wait until the temporary name is the program's own again.
struct SignalsHeldBack {
    sigset_t before{};
    SignalsHeldBack() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &before);
    }
    ~SignalsHeldBack() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;
};

// Puts the complete temporary file at the destination; EEXIST when the name is taken.
int placeReplacement(ReplacementFile& replacement) {
    if (replacement.replacing.kind == OutputTarget::Free)
        return placeWithoutReplacing(replacement.temporary, replacement.destination);
    const SignalsHeldBack heldBack;
    bool theirsAtTemporary = false;
    const int error =
        placeInsteadOf(replacement.temporary, replacement.destination, replacement.replacing, theirsAtTemporary);
    // The file that stood at the name could not be swapped back: it is never removed.
    if (theirsAtTemporary) {
        releaseTemporary(replacement);
        forgetFolders();
    }
    return error;
}

}  // namespace

int tryCommitReplacement(ReplacementFile& replacement, FileOperation& failedStep) {
    failedStep = FileOperation::Flush;
    if (::fsync(replacement.file.fd) != 0) return errno;
    failedStep = FileOperation::Close;
    if (const int error = tryCloseFile(replacement.file); error != 0) return error;
    failedStep = FileOperation::Rename;
    int injected = 0;
    if (faultDue(FaultPoint::Rename, injected)) return injected;
    const int placed = placeReplacement(replacement);
    if (placed == EEXIST) {
        replacement.nameTaken = true;
        abandonReplacement(replacement);
        // Another program's file took the name meanwhile: the folders kept are read again.
        forgetFolders();
        return 0;
    }
    if (placed != 0) return placed;
    noteEntryPlaced(replacement.destination);
    releaseTemporary(replacement);
    return 0;
}

void abandonReplacement(ReplacementFile& replacement) {
    if (replacement.file.fd >= 0) ::close(replacement.file.fd);
    replacement.file.fd = -1;
    if (!replacement.temporary.empty() && ::unlink(replacement.temporary.c_str()) == 0)
        noteEntryRemoved(replacement.temporary);
    forgetReplacement(&replacement);
    replacement.temporary.clear();
}

// Uses only the fixed array and unlink, which POSIX allows in a signal handler; the vector and its
// strings may be in the middle of a change at that moment.
void removePendingTemporariesNow() {
    for (auto& slot : signalSafeTemporaries)
        if (slot[0] != '\0') ::unlink(slot + 1);
}

// Ends because each abandonReplacement takes its entry off the list.
void abandonAllReplacements() {
    while (!pendingReplacements.empty()) abandonReplacement(*pendingReplacements.back());
}

FileFailure replaceFileContents(const std::string& destination, const std::string& bytes,
                                const SeenTarget& replacing) {
    ReplacementFile replacement;
    FileFailure failure{destination, FileOperation::Create, tryBeginReplacement(replacement, destination, replacing)};
    if (failure.errorNumber == 0) {
        failure.operation = FileOperation::Write;
        failure.errorNumber =
            tryWriteBlock(replacement.file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    if (failure.errorNumber == 0) failure.errorNumber = tryCommitReplacement(replacement, failure.operation);
    if (failure.errorNumber == 0 && replacement.nameTaken) failure.errorNumber = EEXIST;
    abandonReplacement(replacement);
    return failure;
}

void injectFault(FaultPoint point, int nth, int errorNumber, int times) {
    // A times below 1 counts as 1, because faultDue lowers it before comparing with 0; starting
    // from 0 it would pass below and go on failing. An nth of 0 leaves no fault pending.
    injectedFaults[static_cast<size_t>(point)] = InjectedFault{nth, times < 1 ? 1 : times, errorNumber};
}

void clearInjectedFaults() {
    injectedFaults = {};
    beforeOpening = nullptr;
    beforeCreating = nullptr;
    resetOutputTarget();
}

bool injectedFaultPending() {
    for (const InjectedFault& fault : injectedFaults)
        if (fault.countdown > 0) return true;
    return false;
}

void setBeforeOpeningHook(NameHook hook) { beforeOpening = hook; }

void setBeforeCreatingHook(NameHook hook) { beforeCreating = hook; }
