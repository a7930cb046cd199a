#pragma once

// The one buffered input stream. Every byte of a TS-10 file or a MIDI file is read through
// it, one at a time, at absolute file positions; track data is never loaded whole. Input is
// read in chunks, so byte-wise parsing costs no system call per byte, and a seek inside the
// buffered chunk costs nothing.

#include <array>
#include <cstdint>
#include <string>

#include "platform/file_io.h"

constexpr uint16_t kReaderChunkSize = 10000;
constexpr size_t kReaderBufferSize = 10001;

struct ByteReader {
    PlatformFile file;           // the input, opened by openInputFile
    uint32_t bufferStart = 0;    // file position of the first buffered byte
    std::array<uint8_t, kReaderBufferSize> buffer{};
    uint16_t chunkSize = kReaderChunkSize;  // bytes read per refill
    uint16_t index = 0;          // next buffered byte to deliver
    uint16_t count = 0;          // bytes valid in the buffer
    uint32_t position = 0;       // file position of the next byte delivered
    bool atEnd = false;          // a refill found no more bytes
    bool endReached = false;     // the same, kept until its reader clears it: a reader that
                                 // has read a whole piece of a file asks whether it was cut
    uint32_t fileOffset = 0;     // where the file itself stands (the next refill starts here)
    uint64_t fileLength = 0;     // size of the file when it was opened
    FileFailure failure;         // the open or a read failed (errorNumber 0: neither)
    bool failureTold = false;    // the user has been told of it
};

inline ByteReader byteReader;

// Opens the file a DOS-style path names and starts the reader on it. False when there is no
// such file, or when it cannot be opened (inputFailed() then tells why).
//
// A read that fails (a disk error, a file without read permission) does not end the program:
// the reader records it, delivers 0 from then on with atEnd set, as at the end of the file,
// and the screen that reads tells the user and gives up what it was making.
bool openInputFile(const std::string& dosPath);
bool inputFailed();
const FileFailure& inputFailure();
void closeInputFile();
// Size of the open input file in bytes.
uint32_t inputFileSize();

// Reading a scratch file (takeScratchOutput) in the middle of reading another file: the
// reader's state, with the file it reads, is put aside; the scratch file is read from its
// start; taking the first file back closes the scratch file and goes on where the first one
// stood, as if nothing had been read in between.
ByteReader putInputAside();
void openScratchInput(PlatformFile file);
void takeInputBack(const ByteReader& aside);

// After the file has been opened: position 0, empty buffer, so the first read refills.
void readerStart();
void readerSeek(uint32_t p);
// The byte at `position` when the buffer is used up: refills, and past the end of the file
// delivers 0 and sets atEnd.
uint8_t readByteRefilling();
// The byte at `position`; advances. Past the end of the file it delivers 0 and sets atEnd.
// Every byte of every walk comes through here, so the buffered case is inline.
inline uint8_t readByte() {
    ByteReader& r = byteReader;
    if (r.index < r.count) {
        ++r.position;
        return r.buffer[r.index++];
    }
    return readByteRefilling();
}

void resetByteReader();
