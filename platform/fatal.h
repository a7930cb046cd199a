#pragma once

// The one way out for a file or device failure that no screen handles: a disk error, a full
// disk, an unreadable settings file, a printer that refuses output. Any temporary output file
// is removed first, so the user's old file stays as it was; then the installed handler runs.
// The shell's handler draws the exit screen, gives the terminal back, reports the error number
// and ends the program with a non-zero status. Tests install a handler that throws.

#include <string>

#include "platform/file_io.h"

using FatalErrorHandler = void (*)(int errorNumber);

void setFatalErrorHandler(FatalErrorHandler handler);

[[noreturn]] void fatalFileError(int errorNumber);
// The same when the file and the operation are known: the handler finds them in
// fatalTroubleText() ("Can't write /music/A.EFT: No space left on device").
[[noreturn]] void fatalFileFailure(const FileFailure& failure);
// What failed, for the fatal path; "" when only the error number is known.
const std::string& fatalTroubleText();
void resetFatalTrouble();
