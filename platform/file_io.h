#pragma once

// Plain binary file access on Linux. Every operation gives the error number back (0 when it
// worked), so that a reader or a writer can record the failure and let its caller decide: no
// file operation ends the program. Reaching the end of a file is no failure (tryReadBlock
// then reads fewer bytes, or 0).

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/output_target.h"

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
// The error number an open for reading gives back when the name holds something other than a
// regular file or a directory (a FIFO, a device, a socket): nothing was opened. It is the
// program's own number, above the system's; errorText words it.
constexpr int kNotARegularFile = 0x10000;
// What an error number means, for messages: the system's text, or the program's own.
std::string errorText(int errorNumber);
// "Can't read /music/A.MID: Permission denied"; with `nameOnly` the file's name without its
// directory, for a message in a popup.
std::string fileFailureText(const FileFailure& failure, bool nameOnly = false);

bool isOpen(const PlatformFile& file);

// Opens an existing regular file for reading, and never anything else. The name is first
// taken with O_PATH, which opens nothing, and that descriptor is checked with fstat; only a
// regular file is then opened for reading, through /proc/self/fd/N, so the file read is the
// one checked. A FIFO, a device or a socket put at the name after any earlier look is thus
// never opened: opening a FIFO waits for a writer, and reading a device may never end.
// A directory gives EISDIR, anything else that is no regular file kNotARegularFile.
int tryOpenFileForReading(PlatformFile& file, const std::string& path);
// Reads up to n bytes at the current position; `got` tells how many were read (0 at the end).
int tryReadBlock(PlatformFile& file, uint8_t* buffer, size_t n, size_t& got);
int tryWriteBlock(PlatformFile& file, const uint8_t* bytes, size_t n);
int trySeekFile(PlatformFile& file, uint64_t position);
int tryFileSize(PlatformFile& file, uint64_t& size);
// Cuts the file at its current position.
int tryTruncateFile(PlatformFile& file);
int tryCloseFile(PlatformFile& file);
// A file in memory that no directory shows, open for reading and writing: bytes the program
// writes there only it reads back, and they go when the file is closed.
int tryCreateScratchFile(PlatformFile& file);

// Writing a file safely. A file the program writes is built as a temporary file in the
// destination's directory and put in place only when it is complete, so a failure at any
// point (a full disk, a damaged source, the user's interrupt) leaves the old file byte for
// byte as it was and no half-written file under the real name. The temporary file is opened
// for reading and writing, so writers can read back and patch what they wrote.
//
// What may be replaced is the caller's decision (platform/output_target.h): `replacing` is
// the file it saw at the destination and was told to replace, by the user's "Overwrite? Y"
// or by --force. Without one the name must still be free when the file is complete. When
// the name is taken by anything else by then, nothing is placed and nameTaken tells so.
struct ReplacementFile {
    std::string destination;
    std::string temporary;
    PlatformFile file;
    SeenTarget replacing;     // the file that may be replaced; kind Free: none, the name must be free
    bool nameTaken = false;   // the commit found the name taken: the new file was removed
};

// Makes the temporary file; the error number (0 when it worked). A new file gets the mode
// 0666 less the umask; one that replaces a regular file keeps its permission bits, without
// setuid, setgid and sticky.
int tryBeginReplacement(ReplacementFile& replacement, const std::string& destination,
                        const SeenTarget& replacing = {});
// Flushes the temporary file to the disk, closes it and puts it in place. When the name is
// taken by a file that may not be replaced, the temporary file is removed instead and
// nameTaken set (the result is then 0). A failed commit tells which of its steps failed; the
// temporary file is then still there for abandonReplacement to remove.
int tryCommitReplacement(ReplacementFile& replacement, FileOperation& failedStep);
// Closes and removes the temporary file; the destination is untouched.
void abandonReplacement(ReplacementFile& replacement);
// Removes every temporary file still pending, before the program ends.
void abandonAllReplacements();
// The same from a signal handler: only unlinks the files, which is safe there.
void removePendingTemporariesNow();

// Writes a whole small file (settings, maps, the track configuration) through a replacement.
// The failure, if any (errorNumber 0: none); a name taken by a file other than `replacing`
// fails with EEXIST, and the old file stays in every case of failure.
FileFailure replaceFileContents(const std::string& destination, const std::string& bytes,
                                const SeenTarget& replacing);

// Fault injection for tests: the n-th operation of a kind from now on (1 = the next one)
// fails with the given error number, as a full or failing disk would, and so do the next
// ones up to `times` in all. Create is the making of a replacement's temporary file, which
// fails as in a folder without write permission; Open and Read are the opening and the reads
// of a file that is read, as of one without read permission or on a failing disk.
enum class FaultPoint { Write, Rename, Close, Create, Open, Read };
void injectFault(FaultPoint point, int nth, int errorNumber, int times = 1);
// Clears the faults, the hooks below and those of output_target.h.
void clearInjectedFaults();
// True while an injected fault has not been reached yet.
bool injectedFaultPending();
// For tests: functions run at the start of every open for reading and before a
// replacement's temporary file is made, which may put something at the name (a FIFO in
// place of a file that was looked at, a file at an output name that was free), as a second
// program would after the caller looked.
using NameHook = void (*)(const std::string& path);
void setBeforeOpeningHook(NameHook hook);
void setBeforeCreatingHook(NameHook hook);
