#pragma once

// The one buffered output stream, over the file being written by a conversion. Output goes
// out in blocks of up to 10000 bytes; the writer can jump back to patch bytes already
// written (chunk lengths, header fields) and read them back. Bytes before the buffered range
// are read and written directly in the file.
//
// The output is built as a temporary file beside its destination and renamed over it only
// when writerClose completes, so an interrupted or failed conversion never leaves a damaged
// file under the real name and never destroys the file the user had.
//
// A file operation that fails does not end the program here: the writer records the first
// failure (the file, the operation, the system's reason), leaves the file alone from then on
// (writes go nowhere, bytes read back are 0), and writerClose gives the output up and says
// so. The conversion that writes decides what the failure means.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/reporter.h"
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
    FileFailure failure;         // the first failure since the file was created; errorNumber 0: none
    bool scratch = false;        // the output is a scratch file: kept open when closed, never placed
};

inline ByteWriter byteWriter;

// Creates the output for a DOS-style destination path (as a temporary file beside it). The
// finished file replaces only `replacing`, the file the caller saw at the name and was told
// to replace; without one the name must still be free when the file is complete, and a file
// that appeared there meanwhile stays (the door's result is then NameTaken).
void createOutputFile(const std::string& dosPath, const SeenTarget& replacing = {});
// The same for a Linux path, taken as it is written and never looked up in another case or
// as an alias; failures name the file as `shownAs` (the path itself when empty).
void createOutputFileAt(const std::string& path, const SeenTarget& replacing, const std::string& shownAs = "");
// Creates an output that no name shows: a scratch file in memory, for the bytes of a door
// that the program reads back itself (the view draws a TS-10 sequence from the MIDI file F3
// would write of it). writerClose keeps it open, and takeScratchOutput hands it over.
void createScratchOutput();
// The scratch file writerClose has completed, open, positioned anywhere; the writer lets go
// of it (the caller closes it).
PlatformFile takeScratchOutput();
// Writes bytes straight into the file at its current position, before writerStart (the
// 512-byte header of a TS-10 file).
void writeDirect(const uint8_t* bytes, size_t n);

// After the caller has created the file and written p bytes directly.
void writerStart(uint32_t p);
void writerSeek(uint32_t p);
// A byte written before the buffered part of the file, or one that fills the buffer.
void writeByteSlowly(uint8_t b);
// Writes n bytes at `position`; advances. A field that lies wholly before the buffered part
// (a length in the file's header, brought up to date after every track) goes out in one write.
void writeBytes(const uint8_t* bytes, size_t n);
// Writes a byte at `position`; advances. Every byte of a converted file comes through here,
// so the buffered case is inline.
inline void writeByte(uint8_t b) {
    ByteWriter& w = byteWriter;
    if (w.position >= w.bufferStart && w.index < w.flushThreshold) {
        w.buffer[w.index] = b;
        ++w.index;
        if (w.index > w.count) w.count = w.index;
        ++w.position;
        return;
    }
    writeByteSlowly(b);
}
// Writes the four bytes of a TS-10 event at `position`; advances. The buffered case is inline,
// with one test for the four.
inline void writeFourBytes(const std::array<uint8_t, 4>& bytes) {
    ByteWriter& w = byteWriter;
    if (w.position >= w.bufferStart && w.index + bytes.size() <= w.flushThreshold) {
        for (const uint8_t b : bytes) w.buffer[w.index++] = b;
        if (w.index > w.count) w.count = w.index;
        w.position += static_cast<uint32_t>(bytes.size());
        return;
    }
    for (const uint8_t b : bytes) writeByte(b);
}
uint8_t readBack();
// Writes out what is buffered, fills up to a whole block when asked, cuts the file there,
// closes it and puts it in place of the destination. False when a file operation failed on
// the way or before (outputFailure tells which): the output is then given up, as by
// discardOutputFile.
bool writerClose(bool padToBlock);
// The end of a door's output: writerClose, and the door's result (Written with its tracks, or
// Failed); a failure is told to the reporter too.
DoorResult closeOutputFor(Reporter& reporter, bool padToBlock, int tracks);
// Gives up the output: the temporary file is removed, the destination stays as it was.
void discardOutputFile();
bool outputFileOpen();
// A file operation on the output has failed since it was created.
bool outputFailed();
const FileFailure& outputFailure();

void resetByteWriter();
