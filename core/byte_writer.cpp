#include "core/byte_writer.h"

#include "platform/dos_names.h"
#include "platform/output_target.h"

void createOutputFile(const std::string& dosPath) {
    discardOutputFile();
    const std::string path = resolveDosPath(dosPath);
    // A name that was free when the conversion began is still free when it ends, or the
    // file that appeared there stays: the caller only agreed to replace what it saw.
    const bool nameFree = outputTargetAt(path) == OutputTarget::Free;
    beginReplacement(byteWriter.output, path);
    byteWriter.output.mayReplace = !nameFree;
}

void writeDirect(const uint8_t* bytes, size_t n) { writeBlock(byteWriter.output.file, bytes, n); }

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
        seekFile(w.output.file, p);
        w.index = 0;
    } else {
        w.index = static_cast<uint16_t>(p - w.bufferStart);
    }
}

namespace {

void flushBuffer() {
    ByteWriter& w = byteWriter;
    seekFile(w.output.file, w.bufferStart);
    writeBlock(w.output.file, w.buffer.data(), w.count);
    w.bufferStart += w.count;
    w.index = 0;
    w.count = 0;
}

}  // namespace

void writeByteSlowly(uint8_t b) {
    ByteWriter& w = byteWriter;
    if (w.position < w.bufferStart) {
        writeBlock(w.output.file, &b, 1);
        w.index = 0;
    } else {
        if (w.index >= w.flushThreshold) flushBuffer();
        w.buffer[w.index] = b;
        ++w.index;
        if (w.index > w.count) w.count = w.index;
    }
    ++w.position;
}

uint8_t readBack() {
    ByteWriter& w = byteWriter;
    uint8_t b = 0;
    if (w.position < w.bufferStart) {
        readBlock(w.output.file, &b, 1);
    } else {
        b = w.buffer[w.index];
        ++w.index;
    }
    ++w.position;
    return b;
}

void writerClose(bool padToBlock) {
    ByteWriter& w = byteWriter;
    if (w.count > 0) flushBuffer();
    else seekFile(w.output.file, w.bufferStart);
    if (padToBlock) {
        const uint64_t size = fileSize(w.output.file);
        seekFile(w.output.file, size);
        if (size % kBlockSize != 0) {
            const std::array<uint8_t, kBlockSize> zeros{};
            writeBlock(w.output.file, zeros.data(), kBlockSize - size % kBlockSize);
        }
    }
    truncateFile(w.output.file);
    commitReplacement(w.output);
}

void discardOutputFile() { abandonReplacement(byteWriter.output); }

bool outputFileOpen() { return isOpen(byteWriter.output.file); }

void resetByteWriter() {
    discardOutputFile();
    byteWriter = ByteWriter{};
}
