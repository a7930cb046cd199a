#pragma once

// The one way out for a file or device failure that no screen handles: a disk error, a full
// disk, an unreadable settings file, a printer that refuses output. Any temporary output file
// is removed first, so the user's old file stays as it was; then the installed handler runs.
// The shell's handler draws the exit screen, gives the terminal back, reports the error number
// and ends the program with a non-zero status. Tests install a handler that throws.

using FatalErrorHandler = void (*)(int errorNumber);

void setFatalErrorHandler(FatalErrorHandler handler);

[[noreturn]] void fatalFileError(int errorNumber);
