/*
 * Reads lines through a block buffer that byteWaiting refills once index reaches count; the line
 * reader and the end test both depend on it, so the file must be opened first.
 */
#include "platform/text_file.h"

#include "platform/fatal.h"

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

// True when a byte is waiting in the buffer, refilling it from the file when it is used up.
bool byteWaiting(TextInput& input) {
    if (input.index < input.count) return true;
    if (const int error = tryReadBlock(input.file, input.buffer.data(), input.buffer.size(), input.count); error != 0)
        fatalFileFailure(FileFailure{input.path, FileOperation::Read, error});
    input.index = 0;
    return input.count > 0;
}

}  // namespace

void openTextInput(TextInput& input, const std::string& path) {
    input.index = 0;
    input.count = 0;
    input.path = path;
    if (const int error = tryOpenFileForReading(input.file, path); error != 0)
        fatalFileFailure(FileFailure{path, FileOperation::Read, error});
}

bool textAtEnd(TextInput& input) { return !byteWaiting(input); }

std::string readTextLine(TextInput& input, size_t maxLength) {
    std::string line;
    while (byteWaiting(input)) {
        const uint8_t c = input.buffer[input.index++];
        if (c == kLf) break;
        if (c == kCr) {
            // The LF of a CR LF pair may be the first byte of the next block, so the look ahead
            // may refill; without it that LF would read as an extra empty line.
            if (byteWaiting(input) && input.buffer[input.index] == kLf) ++input.index;
            break;
        }
        // Bytes past the limit are still consumed: with maxLength 3, "abcdef" gives "abc" and the
        // next call starts on the following line.
        if (line.size() < maxLength) line.push_back(static_cast<char>(c));
    }
    return line;
}

void closeTextInput(TextInput& input) { closeFile(input.file); }
