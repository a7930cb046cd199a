#pragma once

// The menus' look at the name a file is about to be written to, before their overwrite
// question: a free name needs no question, a regular file or a symlink gets the question, and
// anything else (a FIFO, a device, a directory) is never written over: a message says what
// stands there and the screen gives up on the file. The file seen is kept: only that very
// file is replaced after the user's "Y", and a name that was free must still be free when
// the file is complete.

#include <string>

#include "platform/output_target.h"

enum class OutputNameCheck { Free, AskToReplace, Refused };

// Shows the message itself for a name that is refused; `seen` tells what stands at the name.
OutputNameCheck checkOutputName(const std::string& dosPath, SeenTarget& seen);

// Before an overwrite question, on the row left free above it: the file the question is about,
// when the name given finds it under its alias or in another case, so that nobody replaces a
// file unawares (the source of a conversion, listed under its own long name). Written at the
// cursor as " MIGHTY~1.Mid is mighty_giant_run.mid", its own name shown as the screen shows a
// text from a file and cut with the mark to the room left in the window's row. Nothing is
// written when the file bears the name given.
void nameTheFileToReplace(const std::string& dosPath, const SeenTarget& seen);

// The message of a finished file whose name was taken while it was made; "" when it was placed.
std::string nameTakenMessage(const std::string& dosPath, bool nameTaken);
