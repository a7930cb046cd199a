/*
 * Buffers a conversion's output and patches bytes already written. New bytes collect in memory and
 * go to the file when the buffer fills or the output is closed, while bytes before the buffer's
 * start are written and read in the file itself. The create functions begin an output, writerStart
 * sets where buffering begins, and writerClose flushes and either commits the result or gives it
 * up. The file operations share one recorded failure, and once it is set they do nothing.
 */
#include "core/byte_writer.h"

#include "platform/dos_names.h"
#include "platform/termination.h"

namespace {

// Keeps the first failure; the file is not touched again.
void fail(FileOperation operation, int errorNumber) {
    // An errorNumber of 0 means success, so callers hand over a platform call's result without
    // testing it first.
    if (errorNumber == 0 || outputFailed()) return;
    byteWriter.failure.operation = operation;
    byteWriter.failure.errorNumber = errorNumber;
}

void writeOut(const uint8_t* bytes, size_t n) {
    if (!outputFailed()) fail(FileOperation::Write, tryWriteBlock(byteWriter.output.file, bytes, n));
}

void seekOut(uint64_t p) {
    if (!outputFailed()) fail(FileOperation::Seek, trySeekFile(byteWriter.output.file, p));
}

void flushBuffer() {
    // A request to end (a signal) is honoured here too, so a long conversion ends at once; the
    // end removes the temporary file.
    honourTermination();
    ByteWriter& w = byteWriter;
    // A patch or a read back may have left the file standing elsewhere, so the place is set again
    // before each flush.
    seekOut(w.bufferStart);
    writeOut(w.buffer.data(), w.count);
    w.bufferStart += w.count;
    w.index = 0;
    w.count = 0;
}

void padToWholeBlock() {
    ByteWriter& w = byteWriter;
    uint64_t size = 0;
    if (outputFailed()) return;
    fail(FileOperation::Size, tryFileSize(w.output.file, size));
    seekOut(size);
    if (size % kBlockSize != 0) {
        const std::array<uint8_t, kBlockSize> zeros{};
        // A size of 1300 leaves 276 bytes in the last block, so 236 zeros bring it to 1536; an
        // exact multiple of 512 gets none.
        writeOut(zeros.data(), kBlockSize - size % kBlockSize);
    }
}

}  // namespace

void createOutputFile(const std::string& dosPath, const SeenTarget& replacing) {
    createOutputFileAt(resolveDosPath(dosPath), replacing, dosPath);
}

void createOutputFileAt(const std::string& path, const SeenTarget& replacing, const std::string& shownAs) {
    discardOutputFile();
    byteWriter.failure = FileFailure{shownAs.empty() ? path : shownAs, FileOperation::Create, 0};
    fail(FileOperation::Create, tryBeginReplacement(byteWriter.output, path, replacing));
}

void createScratchOutput() {
    discardOutputFile();
    byteWriter.failure = FileFailure{"scratch file", FileOperation::Create, 0};
    fail(FileOperation::Create, tryCreateScratchFile(byteWriter.output.file));
    byteWriter.scratch = true;
}

PlatformFile takeScratchOutput() {
    const PlatformFile file = byteWriter.output.file;
    // Emptying the handle keeps a later discardOutputFile from closing the file just handed over.
    byteWriter.output.file = PlatformFile{};
    byteWriter.scratch = false;
    return file;
}

void writeDirect(const uint8_t* bytes, size_t n) { writeOut(bytes, n); }

void writerStart(uint32_t p) {
    ByteWriter& w = byteWriter;
    w.bufferStart = p;
    w.position = p;
    w.index = 0;
    w.count = 0;
}

void writerSeek(uint32_t p) {
    ByteWriter& w = byteWriter;
    w.position = p;
    if (p < w.bufferStart) {
        seekOut(p);
        // Index 0 lets a run of writes cross into the buffer: with bufferStart 10512 and p 10510,
        // two bytes go to the file and the third lands in buffer byte 0.
        w.index = 0;
    } else {
        w.index = static_cast<uint16_t>(p - w.bufferStart);
    }
}

void writeByteSlowly(uint8_t b) {
    ByteWriter& w = byteWriter;
    if (w.position < w.bufferStart) {
        writeOut(&b, 1);
        w.index = 0;
    } else {
        if (w.index >= w.flushThreshold) flushBuffer();
        w.buffer[w.index] = b;
        ++w.index;
        // Patching in the middle leaves count alone, so the bytes behind the patch are still
        // flushed.
        if (w.index > w.count) w.count = w.index;
    }
    ++w.position;
}

void writeBytes(const uint8_t* bytes, size_t n) {
    ByteWriter& w = byteWriter;
    // A field ending exactly at bufferStart still goes out in one write; one that reaches past it
    // goes byte by byte, which splits it correctly.
    if (w.position + n > w.bufferStart) {
        for (size_t i = 0; i < n; ++i) writeByte(bytes[i]);
        return;
    }
    writeOut(bytes, n);
    w.index = 0;
    w.position += static_cast<uint32_t>(n);
}

uint8_t readBack() {
    ByteWriter& w = byteWriter;
    uint8_t b = 0;
    if (w.position < w.bufferStart) {
        size_t got = 0;
        if (!outputFailed()) fail(FileOperation::Read, tryReadBlock(w.output.file, &b, 1, got));
    } else {
        b = w.buffer[w.index];
        ++w.index;
    }
    ++w.position;
    return b;
}

bool writerClose(bool padToBlock) {
    ByteWriter& w = byteWriter;
    if (w.count > 0) flushBuffer();
    else seekOut(w.bufferStart);
    if (padToBlock) padToWholeBlock();
    if (!outputFailed()) fail(FileOperation::Truncate, tryTruncateFile(w.output.file));
    if (w.scratch && !outputFailed()) return true;
    // Not placed when an end has been asked for meanwhile.
    honourTermination();
    if (!outputFailed()) {
        FileOperation step = FileOperation::Flush;
        const int error = tryCommitReplacement(w.output, step);
        fail(step, error);
    }
    if (!outputFailed()) return true;
    discardOutputFile();
    return false;
}

DoorResult closeOutputFor(Reporter& reporter, bool padToBlock, int tracks) {
    if (writerClose(padToBlock))
        return {byteWriter.output.nameTaken ? DoorOutcome::NameTaken : DoorOutcome::Written, tracks, {}};
    // The failure is still readable here because discardOutputFile does not clear it.
    reporter.failure(outputFailure());
    return {DoorOutcome::Failed, 0, outputFailure()};
}

// A scratch file has no temporary name: giving it up only closes it.
void discardOutputFile() {
    abandonReplacement(byteWriter.output);
    byteWriter.scratch = false;
}

bool outputFileOpen() { return isOpen(byteWriter.output.file); }

bool outputFailed() { return byteWriter.failure.errorNumber != 0; }

const FileFailure& outputFailure() { return byteWriter.failure; }

void resetByteWriter() {
    discardOutputFile();
    byteWriter = ByteWriter{};
}
