#pragma once

// Reading text files (the settings file, option lines) line by line from untrusted bytes.
// A line ends at CR LF, LF or a lone CR; a line longer than the caller's field is cut and
// the rest of it skipped, so no line can overrun a field, however long it is. Binary bytes
// are taken as they are. The last line needs no line end.
//
// A file that cannot be opened or read through does not end the program: the reader keeps
// the failure and reads on as at the end of the file, and its caller tells the user.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_io.h"

struct TextInput {
    PlatformFile file;
    std::array<uint8_t, 4096> buffer{};
    size_t index = 0;     // next unread byte of the buffer
    size_t count = 0;     // valid bytes in the buffer
    FileFailure failure;  // the open or a read failed (errorNumber 0: neither)
};

// Opens an existing file (a Linux path); false when it cannot be opened (input.failure says why).
bool openTextInput(TextInput& input, const std::string& path);
// True when no character is left to read, or a read has failed.
bool textAtEnd(TextInput& input);
// The next line without its line end, cut to maxLength characters; "" at the end of the file.
std::string readTextLine(TextInput& input, size_t maxLength);
void closeTextInput(TextInput& input);
