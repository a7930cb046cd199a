#include "support/png_image.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytesOf(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string textOf(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(damaged)";
}

// The larger dynamic-Huffman streams are those of every picture rsvg-convert writes (the
// view's tests read them); these show the other two kinds of block and a damaged stream.
TEST(PngImage, ZlibStreamsOfStoredAndFixedBlocks) {
    EXPECT_EQ(textOf(inflateZlib(bytesOf("7801010300fcff616263024d0127"))), "abc");
    EXPECT_EQ(textOf(inflateZlib(bytesOf("789ccb48cdc9c90700062c0215"))), "hello");
    EXPECT_EQ(textOf(inflateZlib(bytesOf("789ccb48cd"))), "(damaged)");
    EXPECT_FALSE(readPng("GIF89a"));
}

}  // namespace
