/*
 * Finds track data in a converted file through its pointer table and prints bytes for comparison.
 * Reads past the end of the file throw.
 */
#include "support/convert/ts10_output.h"

#include "convert/ts10_writer.h"

uint32_t bigEndian(const std::string& file, size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value = (value << 8) | static_cast<uint8_t>(file.at(offset + i));
    return value;
}

std::string ts10Track(const std::string& file, int n) {
    const uint32_t pointer = bigEndian(file, kEventBlockStart + 4 + 4 * static_cast<size_t>(n));
    if (pointer == 0) return {};
    // Pointers count from the start of the event block. The size stored ahead of the events
    // includes its own four bytes, hence the 4 taken off.
    const uint32_t start = kEventBlockStart + pointer;
    return file.substr(start + 4, bigEndian(file, start) - 4);
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[static_cast<uint8_t>(c) >> 4];
        text += digits[static_cast<uint8_t>(c) & 15];
    }
    return text;
}
