#include "core/byte_reader.h"

#include <cerrno>

#include "platform/dos_names.h"

namespace {

// Keeps the first failure of the open file.
void failOn(int errorNumber) {
    if (byteReader.failure.errorNumber == 0) byteReader.failure.errorNumber = errorNumber;
}

}  // namespace

bool openInputFile(const std::string& dosPath) {
    const std::string path = resolveDosPath(dosPath);
    // A failure belongs to the file it happened to: each open starts without one.
    byteReader.failure = FileFailure{dosPath, FileOperation::Read, 0};
    byteReader.failureTold = false;
    closeInputFile();
    const int error = tryOpenFileForReading(byteReader.file, path);
    // A file that is not there is the caller's to handle; anything else that keeps it from
    // being read (a FIFO at the name, no permission) is a failure the screen tells.
    if (error == ENOENT || error == ENOTDIR) return false;
    failOn(error);
    if (error != 0) return false;
    readerStart();
    return !inputFailed();
}

ByteReader putInputAside() {
    const ByteReader aside = byteReader;
    byteReader = ByteReader{};
    return aside;
}

void openScratchInput(PlatformFile file) {
    closeInputFile();
    byteReader = ByteReader{};
    byteReader.failure = FileFailure{"scratch file", FileOperation::Read, 0};
    byteReader.file = file;
    readerStart();
}

void takeInputBack(const ByteReader& aside) {
    closeInputFile();
    byteReader = aside;
}

bool inputFailed() { return byteReader.failure.errorNumber != 0; }

const FileFailure& inputFailure() { return byteReader.failure; }

// Nothing written can be lost by closing a file that was only read, so the result of the
// close is of no interest.
void closeInputFile() { tryCloseFile(byteReader.file); }

uint32_t inputFileSize() {
    const uint64_t size = byteReader.fileLength;
    return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

void readerStart() {
    byteReader.atEnd = false;
    byteReader.endReached = false;
    byteReader.bufferStart = 0;
    byteReader.position = 0;
    byteReader.index = 0;
    byteReader.count = 0;
    byteReader.fileOffset = 0;
    byteReader.fileLength = 0;
    failOn(tryFileSize(byteReader.file, byteReader.fileLength));
    failOn(trySeekFile(byteReader.file, 0));
}

void readerSeek(uint32_t p) {
    ByteReader& r = byteReader;
    r.position = p;
    if (p >= r.bufferStart && p - r.bufferStart < r.count) {
        r.index = static_cast<uint16_t>(p - r.bufferStart);
        return;
    }
    failOn(trySeekFile(r.file, p));
    r.fileOffset = p;
    r.bufferStart = p;
    r.index = 0;
    r.count = 0;
}

namespace {

void refill() {
    ByteReader& r = byteReader;
    r.bufferStart = r.fileOffset;
    r.position = r.bufferStart;
    // Parsers of damaged files may go on reading past the end for a while; those reads are
    // answered without asking the file system each time.
    size_t got = 0;
    // After one failed read the file is not asked again, and the zero count makes the failure look
    // like the end of the file.
    if (r.fileOffset < r.fileLength && r.failure.errorNumber == 0) {
        r.failure.errorNumber = tryReadBlock(r.file, r.buffer.data(), r.chunkSize, got);
        if (r.failure.errorNumber != 0) got = 0;
    }
    r.count = static_cast<uint16_t>(got);
    r.fileOffset += r.count;
    r.index = 0;
    if (r.count == 0) {
        r.atEnd = true;
        r.endReached = true;
    }
}

}  // namespace

uint8_t readByteRefilling() {
    ByteReader& r = byteReader;
    // The buffer must be used up here, since refill continues at fileOffset and would skip
    // undelivered bytes. Past the end refill resets position each time, so in a 10-byte file it
    // stays at 11 however many reads follow.
    refill();
    const uint8_t b = r.index < r.count ? r.buffer[r.index] : 0;
    ++r.index;
    ++r.position;
    return b;
}

void resetByteReader() {
    closeInputFile();
    byteReader = ByteReader{};
}
