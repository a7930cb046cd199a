#include "platform/text_file.h"

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

// True when a byte is waiting in the buffer, refilling it from the file when it is used up.
bool byteWaiting(TextInput& input) {
    if (input.index < input.count) return true;
    if (input.failure.errorNumber != 0 || !isOpen(input.file)) return false;
    input.index = 0;
    input.failure.errorNumber = tryReadBlock(input.file, input.buffer.data(), input.buffer.size(), input.count);
    if (input.failure.errorNumber != 0) input.count = 0;
    return input.count > 0;
}

}  // namespace

bool openTextInput(TextInput& input, const std::string& path) {
    input.index = 0;
    input.count = 0;
    input.failure = FileFailure{path, FileOperation::Read, tryOpenFileForReading(input.file, path)};
    return input.failure.errorNumber == 0;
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

// Only read: nothing can be lost by a close that fails.
void closeTextInput(TextInput& input) { tryCloseFile(input.file); }
