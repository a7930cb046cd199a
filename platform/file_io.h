#pragma once

// Plain binary file access on Linux. An operation comes in a `try` form that gives the error
// number back (0 when it worked), so that a reader or a writer can record the failure and let
// its caller decide; the ones whose callers have no way on also come in a plain form that ends
// the program through fatalFileError with the system's error number. Reaching the end of a
// file is no failure (tryReadBlock then reads fewer bytes, or 0).

#include <cstddef>
#include <cstdint>
#include <string>

struct PlatformFile {
    int fd = -1;
};

// A file operation that failed: the file, what was done to it, and the system's reason.
enum class FileOperation { Create, Write, Read, Seek, Size, Truncate, Flush, Close, Rename, Open, Remove };
struct FileFailure {
    std::string path;                             // the file, as the program named it
    FileOperation operation = FileOperation::Write;
    int errorNumber = 0;                          // errno; 0: nothing failed
};
// "create", "write", ... for messages.
const char* fileOperationName(FileOperation operation);
// "Can't read /music/A.MID: Permission denied"; with `nameOnly` the file's name without its
// directory, for a message in a popup.
std::string fileFailureText(const FileFailure& failure, bool nameOnly = false);

bool isOpen(const PlatformFile& file);

void writeBlock(PlatformFile& file, const uint8_t* bytes, size_t n);
void seekFile(PlatformFile& file, uint64_t position);
uint64_t fileSize(PlatformFile& file);
void closeFile(PlatformFile& file);

// The same operations, giving the error number back instead of ending the program.
// Opens an existing file for reading; the caller has tested that it exists.
int tryOpenFileForReading(PlatformFile& file, const std::string& path);
// Reads up to n bytes at the current position; `got` tells how many were read (0 at the end).
int tryReadBlock(PlatformFile& file, uint8_t* buffer, size_t n, size_t& got);
int tryWriteBlock(PlatformFile& file, const uint8_t* bytes, size_t n);
int trySeekFile(PlatformFile& file, uint64_t position);
int tryFileSize(PlatformFile& file, uint64_t& size);
// Cuts the file at its current position.
int tryTruncateFile(PlatformFile& file);
int tryCloseFile(PlatformFile& file);

// Writing a file safely. A file the program writes is built as a temporary file in the
// destination's directory and renamed over the destination only when it is complete, so a
// failure at any point (a full disk, a damaged source, the user's interrupt) leaves the old
// file byte for byte as it was and no half-written file under the real name. The temporary
// file is opened for reading and writing, so writers can read back and patch what they wrote.
//
// Only a regular file or a symlink at the destination is replaced (a symlink itself, not its
// target); a FIFO, a device or a directory there is never written over. A conversion whose
// name was free when it began clears mayReplace: the finished file then takes the name only
// if it is still free, and otherwise nameTaken tells that nothing was placed.
struct ReplacementFile {
    std::string destination;
    std::string temporary;
    PlatformFile file;
    bool mayReplace = true;   // a file standing at the destination at the end may be replaced
    bool nameTaken = false;   // the commit found the name taken: the new file was removed
};

void beginReplacement(ReplacementFile& replacement, const std::string& destination);
// Flushes the temporary file to the disk, closes it and renames it over the destination.
// When the destination may not be replaced, the temporary file is removed instead and
// nameTaken set. A new file gets the mode 0666 less the umask; a replaced regular file keeps
// its permission bits, without setuid, setgid and sticky.
void commitReplacement(ReplacementFile& replacement);
// The same, giving the error number back (0 when it worked); a temporary file that could not
// be made ready is removed again. A failed commit tells which of its steps failed; the
// temporary file is then still there for abandonReplacement to remove.
int tryBeginReplacement(ReplacementFile& replacement, const std::string& destination);
int tryCommitReplacement(ReplacementFile& replacement, FileOperation& failedStep);
// Closes and removes the temporary file; the destination is untouched.
void abandonReplacement(ReplacementFile& replacement);
// Removes every temporary file still pending; the fatal error path calls it.
void abandonAllReplacements();
// The same from a signal handler: only unlinks the files, which is safe there.
void removePendingTemporariesNow();

// Writes a whole small file (settings, maps) through a replacement.
void replaceFileContents(const std::string& destination, const std::string& bytes);

// Fault injection for tests: the n-th operation of a kind from now on (1 = the next one)
// fails with the given error number, as a full or failing disk would, and so do the next
// ones up to `times` in all. Create is the making of a replacement's temporary file, which
// fails as in a folder without write permission; Open and Read are the opening and the reads
// of a file that is read, as of one without read permission or on a failing disk.
enum class FaultPoint { Write, Rename, Close, Create, Open, Read };
void injectFault(FaultPoint point, int nth, int errorNumber, int times = 1);
void clearInjectedFaults();
