#pragma once

// The one buffered output stream, over the file being written by a conversion. Output goes
// out in blocks of up to 10000 bytes; the writer can jump back to patch bytes already
// written (chunk lengths, header fields) and read them back. Bytes before the buffered range
// are read and written directly in the file.
//
// The output is built as a temporary file beside its destination and renamed over it only
// when writerClose completes, so an interrupted or failed conversion never leaves a damaged
// file under the real name and never destroys the file the user had.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_io.h"

constexpr uint16_t kWriterFlushThreshold = 10000;
constexpr size_t kWriterBufferSize = 10002;
constexpr uint32_t kBlockSize = 512;  // what writerClose fills a file up to: the TS-10 disk block

struct ByteWriter {
    ReplacementFile output;      // the temporary file and its destination
    uint32_t bufferStart = 0;    // file position that buffer byte 0 stands for
    std::array<uint8_t, kWriterBufferSize> buffer{};
    uint16_t flushThreshold = kWriterFlushThreshold;  // write out before a write at this index
    uint16_t index = 0;          // buffer place of the next byte written or read back
    uint16_t count = 0;          // valid buffered bytes (highest index written, plus one)
    uint32_t position = 0;       // file position of the next byte written or read back
};

inline ByteWriter byteWriter;

// Creates the output for a DOS-style destination path (as a temporary file beside it).
void createOutputFile(const std::string& dosPath);
// Writes bytes straight into the file at its current position, before writerStart (the
// 512-byte header of a TS-10 file).
void writeDirect(const uint8_t* bytes, size_t n);

// After the caller has created the file and written p bytes directly.
void writerStart(uint32_t p);
void writerSeek(uint32_t p);
void writeByte(uint8_t b);
uint8_t readBack();
// Writes out what is buffered, fills up to a whole block when asked, cuts the file there,
// closes it and puts it in place of the destination.
void writerClose(bool padToBlock);
// Gives up the output: the temporary file is removed, the destination stays as it was.
void discardOutputFile();
bool outputFileOpen();

void resetByteWriter();
