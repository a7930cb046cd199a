#pragma once

// A file the program writes that cannot be written (a read-only folder, a full disk, a file
// too large for the limit) does not end the program: its temporary file is gone, the old
// file stays as it was, and the screen names the file and the system's reason
// (" Error - Can't write BLUES.Mid: Permission denied") and goes back to its page. A batch
// run notes the message for its summary and goes on with the next file.

#include <string>

#include "platform/file_io.h"

// "Error - Can't write NAME: reason", whichever step of the writing failed.
std::string writeFailureText(const FileFailure& failure);
// Shows it in a message when the write failed (errorNumber is not 0); true when it did.
bool tellWriteFailure(const FileFailure& failure);
