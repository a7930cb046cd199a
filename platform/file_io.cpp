/*
 * Wraps the system's file calls and replaces whole files by way of a temporary one. The `try`
 * functions return 0 or an error number, and the plain forms pass that number to orFatal. A
 * replacement runs from begin through writes to commit, which renames the temporary file over the
 * destination; abandon removes it instead. From begin until commit or abandon, it is listed in
 * pendingReplacements for the fatal path and, where a slot is free, in signalSafeTemporaries for
 * signal handlers. Injected faults make chosen operations fail on demand.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/fatal.h"
#include "platform/output_target.h"

namespace {

struct InjectedFault {
    int countdown = 0;  // 0: none pending
    int times = 0;      // operations that fail in a row once the countdown has run out
    int errorNumber = 0;
};

std::array<InjectedFault, 6> injectedFaults;  // one per FaultPoint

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

// The plain forms end the program on the error number the `try` forms give back.
void orFatal(int errorNumber) {
    if (errorNumber != 0) fatalFileError(errorNumber);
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

std::string fileFailureText(const FileFailure& failure, bool nameOnly) {
    const std::string name = nameOnly ? baseNameOf(failure.path) : failure.path;
    return std::string("Can't ") + fileOperationName(failure.operation) + " " + name + ": " +
           std::strerror(failure.errorNumber);
}

bool isOpen(const PlatformFile& file) { return file.fd >= 0; }

int tryOpenFileForReading(PlatformFile& file, const std::string& path) {
    int injected = 0;
    if (faultDue(FaultPoint::Open, injected)) return injected;
    // O_CLOEXEC keeps the descriptor from being inherited by a program started while the file is
    // open.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return file.fd < 0 ? errno : 0;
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
        // A write may take only part of the bytes; the loop goes on from the first one not yet
        // written.
        const ssize_t put = ::write(file.fd, bytes + done, n - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(put);
    }
    return 0;
}

void writeBlock(PlatformFile& file, const uint8_t* bytes, size_t n) { orFatal(tryWriteBlock(file, bytes, n)); }

int trySeekFile(PlatformFile& file, uint64_t position) {
    return ::lseek(file.fd, static_cast<off_t>(position), SEEK_SET) < 0 ? errno : 0;
}

void seekFile(PlatformFile& file, uint64_t position) { orFatal(trySeekFile(file, position)); }

int tryFileSize(PlatformFile& file, uint64_t& size) {
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return errno;
    size = static_cast<uint64_t>(info.st_size);
    return 0;
}

uint64_t fileSize(PlatformFile& file) {
    uint64_t size = 0;
    orFatal(tryFileSize(file, size));
    return size;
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

void closeFile(PlatformFile& file) { orFatal(tryCloseFile(file)); }

int tryBeginReplacement(ReplacementFile& replacement, const std::string& destination) {
    ignoreFileSizeSignal();
    replacement.destination = destination;
    // Both flags are reset here, so a caller that must not overwrite sets mayReplace to false
    // after begin and before commit.
    replacement.mayReplace = true;
    replacement.nameTaken = false;
    // Hidden and with a suffix of its own, so no file list ever shows it.
    std::string pattern = directoryOf(destination) + "." + baseNameOf(destination) + ".XXXXXX";
    if (int injected = 0; faultDue(FaultPoint::Create, injected)) return injected;
    // Fills in the six X's of pattern with a unique ending, so the string holds the real name
    // afterwards. The file lies in the destination's directory, which keeps the later rename
    // within one directory.
    replacement.file.fd = ::mkstemp(pattern.data());
    if (replacement.file.fd < 0) return errno;
    replacement.temporary = pattern;
    // The list holds the object's address, so the object must stay where it is until commit or
    // abandon takes it off.
    pendingReplacements.push_back(&replacement);
    rememberTemporaryForSignals(pattern);
    // mkstemp creates the file readable and writable by its owner only, so the wanted mode is set
    // separately.
    if (::fchmod(replacement.file.fd, newFileMode(destination)) != 0) {
        // Saved first, because the close and unlink in abandonReplacement may overwrite errno.
        const int error = errno;
        abandonReplacement(replacement);
        return error;
    }
    return 0;
}

void beginReplacement(ReplacementFile& replacement, const std::string& destination) {
    orFatal(tryBeginReplacement(replacement, destination));
}

// Sets failedStep before each step, so after an error it names the one that failed. An error
// leaves the temporary file in place and listed, for the caller or the fatal path to abandon. A
// return of 0 with nameTaken set means that the destination was left alone and the temporary file
// is gone.
int tryCommitReplacement(ReplacementFile& replacement, FileOperation& failedStep) {
    failedStep = FileOperation::Flush;
    // The contents are forced to disk before the rename, so that a crash does not leave the final
    // name on a file whose data was never written.
    if (::fsync(replacement.file.fd) != 0) return errno;
    failedStep = FileOperation::Close;
    if (const int error = tryCloseFile(replacement.file); error != 0) return error;
    failedStep = FileOperation::Rename;
    int injected = 0;
    if (faultDue(FaultPoint::Rename, injected)) return injected;
    if (!replacement.mayReplace) {
        const int placed = placeWithoutReplacing(replacement.temporary, replacement.destination);
        // A name already in use is reported through nameTaken and not as an error; other error
        // numbers go back to the caller.
        if (placed == EEXIST) {
            replacement.nameTaken = true;
            abandonReplacement(replacement);
            return 0;
        }
        if (placed != 0) return placed;
    } else {
        // With replacing allowed, the destination is still looked at just before the rename: it
        // must be free or of a kind that replaceableTarget accepts.
        const OutputTarget there = outputTargetAt(replacement.destination);
        if (there != OutputTarget::Free && !replaceableTarget(there)) {
            replacement.nameTaken = true;
            abandonReplacement(replacement);
            return 0;
        }
        if (::rename(replacement.temporary.c_str(), replacement.destination.c_str()) != 0) return errno;
    }
    // After the rename the temporary name no longer exists, so it is taken off both lists and
    // later cleanup does not try to remove it.
    forgetReplacement(&replacement);
    replacement.temporary.clear();
    return 0;
}

void commitReplacement(ReplacementFile& replacement) {
    FileOperation failedStep = FileOperation::Flush;
    orFatal(tryCommitReplacement(replacement, failedStep));
}

// Works at each stage of a replacement and may be repeated: a closed descriptor and an empty
// temporary name are skipped.
void abandonReplacement(ReplacementFile& replacement) {
    if (replacement.file.fd >= 0) ::close(replacement.file.fd);
    replacement.file.fd = -1;
    if (!replacement.temporary.empty()) ::unlink(replacement.temporary.c_str());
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

void replaceFileContents(const std::string& destination, const std::string& bytes) {
    ReplacementFile replacement;
    // The operation in failure moves along with the work, so a disk that fills up during the write
    // is reported as "Can't write" and not "Can't create".
    FileFailure failure{destination, FileOperation::Create, tryBeginReplacement(replacement, destination)};
    if (failure.errorNumber == 0) {
        failure.operation = FileOperation::Write;
        failure.errorNumber =
            tryWriteBlock(replacement.file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    if (failure.errorNumber == 0) failure.errorNumber = tryCommitReplacement(replacement, failure.operation);
    if (failure.errorNumber == 0) return;
    abandonReplacement(replacement);
    fatalFileFailure(failure);
}

void injectFault(FaultPoint point, int nth, int errorNumber, int times) {
    // A times below 1 counts as 1, because faultDue lowers it before comparing with 0; starting
    // from 0 it would pass below and go on failing. An nth of 0 leaves no fault pending.
    injectedFaults[static_cast<size_t>(point)] = InjectedFault{nth, times < 1 ? 1 : times, errorNumber};
}

void clearInjectedFaults() { injectedFaults = {}; }
