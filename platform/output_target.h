#pragma once

// The name a finished file goes to. Whatever stands at that name counts: a regular file, a
// symlink (also one that points nowhere or to a device), a FIFO, a device, a socket or a
// directory. Only a regular file or a symlink may ever be replaced; a symlink is replaced by
// the new file itself and its target is left alone. A FIFO, a device, a socket or a
// directory is never written over.
//
// A file that was free when its conversion began takes the name only if it is still free
// when the file is complete: a second program, or the user, may have put a file there in the
// meantime, and that file stays.

#include <string>

enum class OutputTarget { Free, RegularFile, Symlink, Special, Directory };

// What stands at a Linux path, without following a symlink there.
OutputTarget outputTargetAt(const std::string& linuxPath);
// The same for a DOS-style path, found in any case as the program finds its files.
OutputTarget outputTargetOf(const std::string& dosPath);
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

// A write past the file-size limit (ulimit -f) fails with "File too large" instead of
// ending the program by its signal, so the temporary file is removed as after any failed
// write. Called before every file the program writes; cheap to call again.
void ignoreFileSizeSignal();

// For tests: a function run just before the finished file is placed, which may create a
// file at the destination, as a second program would; and a file system without the
// rename that never replaces, so the hard-link way is taken.
using PlacingHook = void (*)(const std::string& destination);
void setBeforePlacingHook(PlacingHook hook);
void simulateNoRenameWithoutReplace(bool missing);
void resetOutputTarget();
