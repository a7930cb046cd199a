/*
 * Decodes a PNG held in memory into RGBA pixels, with an inflate decoder of its own. readPng
 * gathers the compressed data of the chunks, inflateZlib unpacks it block by block, unfilter
 * restores the rows in place, and the last loop widens each pixel to four channels. One BitReader
 * and one output vector run through all blocks of a stream, so bit positions carry over and copies
 * can reach back into earlier blocks. Input that is rejected gives an empty optional.
 */
#include "support/png_image.h"

#include <array>
#include <cstdlib>

namespace {

// ---- deflate (RFC 1951), decoded by canonical Huffman tables

struct BitReader {
    // A reference: the stream must outlive the reader.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    bool overrun = false;

    // Takes bits from the low end of each byte first and loads a byte only when it is needed, so
    // fewer than 8 bits are left over after a call. With n of 0 it reads nothing and gives 0. At
    // the end of the input it also gives 0, so only the overrun flag tells that apart from real
    // zero bits.
    int bits(int n) {
        while (bitCount < n) {
            if (at >= bytes.size()) {
                overrun = true;
                return 0;
            }
            bitBuffer |= static_cast<uint32_t>(bytes[at++]) << bitCount;
            bitCount += 8;
        }
        const int value = static_cast<int>(bitBuffer & ((1u << n) - 1));
        bitBuffer >>= n;
        bitCount -= n;
        return value;
    }
};

constexpr int kMaxBits = 15;

// A canonical code needs no stored bit patterns: the number of codes of each length, and the
// symbols sorted by length and then by value, determine them all.
struct Huffman {
    std::array<int, kMaxBits + 1> counts{};
    std::vector<int> symbols;
};

// Lengths must lie in 0 to 15; 0 marks a symbol without a code. Lengths {2, 1, 3, 3} give the
// counts 1, 1, 2 for 1, 2 and 3 bits and the symbol order 1, 0, 2, 3.
Huffman buildHuffman(const int* lengths, int n) {
    Huffman h;
    for (int i = 0; i < n; ++i) ++h.counts[static_cast<size_t>(lengths[i])];
    // Symbols without a code must not count, or they would shift the places of the real ones.
    h.counts[0] = 0;
    std::array<int, kMaxBits + 2> offsets{};
    for (int len = 1; len <= kMaxBits; ++len) offsets[static_cast<size_t>(len) + 1] = offsets[static_cast<size_t>(len)] + h.counts[static_cast<size_t>(len)];
    h.symbols.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        if (lengths[i] != 0) h.symbols[static_cast<size_t>(offsets[static_cast<size_t>(lengths[i])]++)] = i;
    return h;
}

// Reads one bit at a time, since Huffman codes come highest bit first. first is the lowest code of
// the current length and index the place of its symbol. With the lengths {2, 1, 3, 3}, the bits
// 110 pass lengths 1 and 2, then meet first = 6 and index = 2, which gives symbol 2. The result is
// -1 when no code of up to 15 bits matches.
int decodeSymbol(BitReader& in, const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        code |= in.bits(1);
        const int count = h.counts[static_cast<size_t>(len)];
        if (code - count < first) return h.symbols[static_cast<size_t>(index + code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
        if (in.overrun) return -1;
    }
    return -1;
}

// Indexed by symbol - 257. Symbol 265 has base 11 and one extra bit, so it stands for a length of
// 11 or 12.
constexpr int kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                               35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance symbol 4 has base 5 and one extra bit: distance 5 or 6.
constexpr int kDistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool inflateCodes(BitReader& in, std::vector<uint8_t>& out, const Huffman& lengths, const Huffman& distances) {
    for (;;) {
        const int symbol = decodeSymbol(in, lengths);
        if (symbol < 0) return false;
        if (symbol < 256) {
            out.push_back(static_cast<uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) return true;
        const int l = symbol - 257;
        // The fixed code also assigns codes to 286 and 287, which have no entry in the length
        // tables.
        if (l >= 29) return false;
        const int length = kLengthBase[l] + in.bits(kLengthExtra[l]);
        const int d = decodeSymbol(in, distances);
        if (d < 0 || d >= 30) return false;
        const size_t distance = static_cast<size_t>(kDistanceBase[d] + in.bits(kDistanceExtra[d]));
        if (distance > out.size() || in.overrun) return false;
        // Copied byte by byte because the source may overlap what is being written: distance 1
        // with length 5 repeats the last byte five times.
        for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
}

bool inflateFixed(BitReader& in, std::vector<uint8_t>& out) {
    // The 288 literal and length codes, followed by the 30 distance codes.
    int lengths[288 + 30];
    for (int i = 0; i < 144; ++i) lengths[i] = 8;
    for (int i = 144; i < 256; ++i) lengths[i] = 9;
    for (int i = 256; i < 280; ++i) lengths[i] = 7;
    for (int i = 280; i < 288; ++i) lengths[i] = 8;
    for (int i = 288; i < 318; ++i) lengths[i] = 5;
    return inflateCodes(in, out, buildHuffman(lengths, 288), buildHuffman(lengths + 288, 30));
}

bool inflateDynamic(BitReader& in, std::vector<uint8_t>& out) {
    // At most 288 + 32 lengths, which is exactly the size of the array below.
    const int nlen = in.bits(5) + 257, ndist = in.bits(5) + 1, ncode = in.bits(4) + 4;
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int lengths[320] = {};
    for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = in.bits(3);
    // The table is a copy, so the array can now be refilled with the real code lengths.
    const Huffman codes = buildHuffman(lengths, 19);
    int index = 0;
    while (index < nlen + ndist) {
        const int symbol = decodeSymbol(in, codes);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[index++] = symbol;
            continue;
        }
        // 16 repeats the previous length 3 to 6 times; 17 writes 3 to 10 zeros and 18 writes 11 to
        // 138. A run may cross from the literal lengths into the distance lengths, as both form
        // one sequence.
        int repeat = 0, value = 0;
        if (symbol == 16) {
            if (index == 0) return false;
            value = lengths[index - 1];
            repeat = 3 + in.bits(2);
        } else {
            repeat = symbol == 17 ? 3 + in.bits(3) : 11 + in.bits(7);
        }
        if (index + repeat > nlen + ndist) return false;
        while (repeat-- > 0) lengths[index++] = value;
    }
    return inflateCodes(in, out, buildHuffman(lengths, nlen), buildHuffman(lengths + nlen, ndist));
}

// ---- PNG

uint32_t big32(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) | static_cast<uint8_t>(b[at + 3]);
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the estimate is 18, the gaps are 8, 2 and 6, and b is chosen.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the filter of each row in place; false for an unknown filter.
bool unfilter(std::vector<uint8_t>& data, size_t rowBytes, int height, int channels) {
    // The row above the first one counts as all zeros.
    std::vector<uint8_t> previous(rowBytes, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data.data() + static_cast<size_t>(y) * (rowBytes + 1);
        const int filter = row[0];
        uint8_t* px = row + 1;
        for (size_t i = 0; i < rowBytes; ++i) {
            // px is restored from left to right, so a is already the final value of the same
            // channel one pixel to the left.
            const int a = i >= static_cast<size_t>(channels) ? px[i - static_cast<size_t>(channels)] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<size_t>(channels) ? previous[i - static_cast<size_t>(channels)] : 0;
            int add = 0;
            switch (filter) {
                case 0: break;
                case 1: add = a; break;
                case 2: add = b; break;
                // The sum is formed in int and does not wrap: 200 and 100 give 150.
                case 3: add = (a + b) / 2; break;
                case 4: add = paeth(a, b, c); break;
                default: return false;
            }
            // The addition is modulo 256: 250 + 10 gives 4.
            px[i] = static_cast<uint8_t>(px[i] + add);
        }
        previous.assign(px, px + rowBytes);
    }
    return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> inflateZlib(const std::vector<uint8_t>& stream) {
    // The low four bits of the first byte name the method, and 8 is deflate. The block data starts
    // after this two-byte head.
    if (stream.size() < 2 || (stream[0] & 0x0F) != 8) return std::nullopt;
    BitReader in{stream, 2};
    std::vector<uint8_t> out;
    for (bool last = false; !last;) {
        last = in.bits(1) == 1;
        const int type = in.bits(2);
        bool ok = false;
        if (type == 0) {
            // A stored block starts on a byte boundary. The reader never holds a whole unread
            // byte, so dropping its leftover bits leaves in.at on the length field.
            in.bitBuffer = 0;
            in.bitCount = 0;
            if (in.at + 4 > stream.size()) return std::nullopt;
            // Low byte first, unlike the numbers of the PNG chunks. The 4 bytes skipped next are
            // this length and its complement.
            const size_t length = stream[in.at] | (stream[in.at + 1] << 8);
            in.at += 4;
            if (in.at + length > stream.size()) return std::nullopt;
            out.insert(out.end(), stream.begin() + static_cast<long>(in.at), stream.begin() + static_cast<long>(in.at + length));
            in.at += length;
            ok = true;
        } else if (type == 1) {
            ok = inflateFixed(in, out);
        } else if (type == 2) {
            ok = inflateDynamic(in, out);
        }
        if (!ok || in.overrun) return std::nullopt;
    }
    return out;
}

std::optional<PngImage> readPng(const std::string& bytes) {
    if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    PngImage image;
    int channels = 0;
    std::vector<uint8_t> compressed;
    // 12 bytes surround the data of each chunk: length, type and checksum, 4 each.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = big32(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size()) return std::nullopt;
        const size_t data = at + 8;
        if (type == "IHDR") {
            image.width = static_cast<int>(big32(bytes, data));
            image.height = static_cast<int>(big32(bytes, data + 4));
            const int depth = static_cast<uint8_t>(bytes[data + 8]);
            const int colour = static_cast<uint8_t>(bytes[data + 9]);
            const int interlace = static_cast<uint8_t>(bytes[data + 12]);
            // Colour types not named here, such as palette images, give 0 channels and are refused
            // below.
            channels = colour == 6 ? 4 : colour == 2 ? 3 : colour == 4 ? 2 : colour == 0 ? 1 : 0;
            if (depth != 8 || channels == 0 || interlace != 0) return std::nullopt;
        } else if (type == "IDAT") {
            // The chunks are joined before inflating because one zlib stream may be split between
            // them at any byte.
            compressed.insert(compressed.end(), bytes.begin() + static_cast<long>(data),
                              bytes.begin() + static_cast<long>(data + length));
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    std::optional<std::vector<uint8_t>> raw = inflateZlib(compressed);
    const size_t rowBytes = static_cast<size_t>(image.width) * static_cast<size_t>(channels);
    // Each row has one filter byte in front: 2 by 2 pixels of RGB need (6 + 1) * 2 = 14 bytes.
    // channels is still 0 when no IHDR was seen.
    if (!raw || channels == 0 || raw->size() < (rowBytes + 1) * static_cast<size_t>(image.height)) return std::nullopt;
    if (!unfilter(*raw, rowBytes, image.height, channels)) return std::nullopt;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* px = raw->data() + static_cast<size_t>(y) * (rowBytes + 1) + 1;
        for (int x = 0; x < image.width; ++x, px += channels) {
            Rgba p;
            // Grey is copied into all three colours, and a picture without alpha becomes opaque.
            if (channels >= 3) p = {px[0], px[1], px[2], channels == 4 ? px[3] : uint8_t{255}};
            else p = {px[0], px[0], px[0], channels == 2 ? px[1] : uint8_t{255}};
            image.pixels.push_back(p);
        }
    }
    return image;
}

// Skips the first character, so "#FF8000" gives 255, 128, 0; the string must not be empty.
Rgba rgbOf(const char* hex) {
    const unsigned long value = std::strtoul(hex + 1, nullptr, 16);
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value), 255};
}
