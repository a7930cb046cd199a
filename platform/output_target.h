#pragma once

// The name a finished file goes to. Whatever stands at that name counts: a regular file, a
// symlink (also one that points nowhere or to a device), a FIFO, a device, a socket or a
// directory. Only a regular file or a symlink may ever be replaced; a symlink is replaced by
// the new file itself and its target is left alone. A FIFO, a device, a socket or a
// directory is never written over.
//
// The decision to replace is the caller's: it looks at the name before it asks (or before
// --force applies) and keeps what it saw, the very file, by its device and inode. The
// finished file then replaces only that file. A name that was free must still be free when
// the file is placed, and any other file found there by then (a second program's, a FIFO
// put there meanwhile) stays as it is: the name is reported as taken.

#include <cstdint>
#include <string>

enum class OutputTarget { Free, RegularFile, Symlink, Special, Directory };

// What stood at a name when the caller looked.
struct SeenTarget {
    OutputTarget kind = OutputTarget::Free;
    uint64_t device = 0;  // the file itself, unless the name was free
    uint64_t inode = 0;
    std::string path;     // the Linux path where it stands (or, when free, the name looked at)
};

// What stands at a Linux path, without following a symlink there.
SeenTarget seenTargetAt(const std::string& linuxPath);
// What stands at a DOS-style output name. The program's files are found in any case and
// under their aliases, so such a name is taken by an entry of any kind whose name differs
// only in case: a FIFO "blues.eft" takes the name "BLUES.EFT" as a file would.
SeenTarget seenOutputName(const std::string& dosPath);
// The own name of what was seen at an output name, when it reads otherwise than the name
// given: found under its alias, or in another case ("mighty_giant_run.mid" seen at
// "MIGHTY~1.Mid"). Empty when it bears that very name, or when nothing stands there. Only
// the last parts of the paths count: a folder reached by its alias holds the file named.
std::string ownNameWhereItDiffers(const std::string& outputPath, const SeenTarget& seen);
// A regular file or a symlink; what may be replaced when the user asks for it.
bool replaceableTarget(OutputTarget target);
// How a name that may not be replaced is described: "is a FIFO", "is a device", ...
std::string targetDescription(const std::string& linuxPath);

// Puts the finished temporary file at the destination only when no name of any kind stands
// there. 0 when it was placed, EEXIST when the name was taken, else the system's error number
// (the temporary file then still exists). Where the file system cannot rename without
// replacing, a hard link from the destination to the temporary file is made instead (which
// fails when the name exists) and the temporary name removed.
int placeWithoutReplacing(const std::string& temporary, const std::string& destination);
// Puts the finished temporary file in place of the file `replacing` that the caller saw at
// the destination. The two are exchanged in one step (RENAME_EXCHANGE) and what came out is
// looked at: anything but that very file, or a FIFO, a device or a directory, is swapped
// back, and EEXIST tells that the name was taken. A destination gone meanwhile is taken as a
// free name. 0 when placed; else the system's error number, with `theirsAtTemporary` set when
// a swap back failed and the file that stood at the name is left under the temporary name.
// Where the file system has no exchange, what stands at the name is looked at and the file
// renamed over it, as before the exchange existed: a file put there between the look and the
// rename is then replaced.
int placeInsteadOf(const std::string& temporary, const std::string& destination, const SeenTarget& replacing,
                   bool& theirsAtTemporary);

// For tests: a function run just before the finished file is placed, which may create a
// file at the destination, as a second program would; one run just after the exchange, while
// the temporary name holds what stood at the name; and a file system whose rename takes
// no flags, so the ways without RENAME_NOREPLACE and RENAME_EXCHANGE are taken. Like the
// faults of file_io.h they stay through the resets of the modules; clearInjectedFaults
// clears them.
using PlacingHook = void (*)(const std::string& destination);
void setBeforePlacingHook(PlacingHook hook);
void setAfterExchangingHook(PlacingHook hook);
void simulateRenameWithoutFlags(bool missing);
void resetOutputTarget();
