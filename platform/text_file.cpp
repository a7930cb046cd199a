#include "platform/text_file.h"

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

// True when a byte is waiting in the buffer, refilling it from the file when it is used up.
bool byteWaiting(TextInput& input) {
    if (input.index < input.count) return true;
    input.count = readBlock(input.file, input.buffer.data(), input.buffer.size());
    input.index = 0;
    return input.count > 0;
}

}  // namespace

void openTextInput(TextInput& input, const std::string& path) {
    input.index = 0;
    input.count = 0;
    openFileForReading(input.file, path);
}

bool textAtEnd(TextInput& input) { return !byteWaiting(input); }

std::string readTextLine(TextInput& input, size_t maxLength) {
    std::string line;
    while (byteWaiting(input)) {
        const uint8_t c = input.buffer[input.index++];
        if (c == kLf) break;
        if (c == kCr) {
            if (byteWaiting(input) && input.buffer[input.index] == kLf) ++input.index;
            break;
        }
        if (line.size() < maxLength) line.push_back(static_cast<char>(c));
    }
    return line;
}

void closeTextInput(TextInput& input) { closeFile(input.file); }
