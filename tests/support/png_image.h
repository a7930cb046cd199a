#pragma once

// Reading back what a renderer drew: the pixels of a PNG file (8 bits per channel, grey or
// RGB, with or without alpha, not interlaced, as rsvg-convert writes them), with the
// deflate decoder PNG needs, so that no image library is needed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row by row
    Rgba at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The image, or nothing for a file this reader does not take.
std::optional<PngImage> readPng(const std::string& bytes);

// The bytes a zlib stream holds, or nothing when it is damaged.
std::optional<std::vector<uint8_t>> inflateZlib(const std::vector<uint8_t>& stream);

// "#1f77b4" as a colour, fully opaque.
Rgba rgbOf(const char* hex);
