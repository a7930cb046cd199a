#pragma once

// A TS-10 program (sound) as the instrument stores it: 616 bytes of six voices of 92 bytes,
// the 11-character name and 53 program bytes. A program stored alone is read as it lies; two
// programs of a pair have their bytes interleaved (pair byte 2k is byte k of the first,
// 2k + 1 byte k of the second).

#include <array>
#include <cstdint>
#include <string>

#include "tsfile/container.h"
#include "tsfile/ts10_format.h"

constexpr int kVoiceCount = 6;
constexpr int kVoiceBytes = 92;
constexpr int kEnvelopesPerVoice = 3;
constexpr int kEnvelopeBytes = 14;
constexpr int kProgramBytesAt = kProgramNameOffset + kNameLength;  // after the name
constexpr int kProgramByteCount = 53;
constexpr int kProgramEffectAt = 576;      // the one program byte that is shown
constexpr int kReadBufferBytes = kProgramPairSize;
using ProgramBytes = std::array<uint8_t, kProgramRecordSize>;
using ProgramReadBuffer = std::array<uint8_t, kReadBufferBytes>;

// Levels go through the level scale, times are shown as stored.
struct Envelope {
    uint8_t vrel = 0;   // signed level
    uint8_t atk = 0;    // time
    uint8_t pk = 0;     // level
    uint8_t d1 = 0;     // time
    uint8_t b1 = 0;     // level
    uint8_t d2 = 0;     // time
    uint8_t b2 = 0;     // level
    uint8_t d3 = 0;     // time
    uint8_t sl = 0;     // level
    uint8_t rel = 0;    // time
    uint8_t vl = 0;     // level
    uint8_t vatk = 0;   // level
    uint8_t trk = 0;    // signed level
};

struct VoiceBlock {
    std::array<Envelope, kEnvelopesPerVoice> envelopes{};
    uint8_t root = 0;          // octaves and semitones, a signed byte
    uint8_t fine = 0;          // fine tune, a signed byte
    uint8_t ptchTbl = 0;       // pitch table
    uint8_t waveNumber = 0;    // within its class
    uint8_t waveClass = 0;
    uint8_t directionModSrc = 0;  // Direction in the high 4 bits, ModSrc in the low 4
    uint8_t modAmt = 0;        // signed level
    uint8_t sampStrt = 0;      // level
    uint8_t shift = 0;         // signed byte
    uint16_t delay = 0;
};

struct ProgramRecord {
    std::array<VoiceBlock, kVoiceCount> voices{};
    std::string name = std::string(kNameLength, ' ');  // as stored, bit 7 kept
    std::array<uint8_t, kProgramByteCount> programBytes{};
    uint8_t effect() const { return programBytes[kProgramEffectAt - kProgramBytesAt]; }
};

struct ProgramDisplayState {
    // The bytes last read from the file: one record, or a pair.
    ProgramReadBuffer readBuffer{};
    ProgramRecord record;
};
inline ProgramDisplayState programDisplay;
void resetProgramDisplay();

// The 616 bytes of one program from a read buffer: buffer positions start, start + step,
// start + 2 * step, ..., counted from 1. Positions beyond the buffer give zero bytes.
ProgramBytes programBytesFrom(const ProgramReadBuffer& buffer, int start, int step);
ProgramRecord unpackProgramRecord(const ProgramBytes& bytes);

// Reads one record (step 1) or one pair (step 2) at file position p into the read buffer and
// unpacks the program at start index 1 or 2 into programDisplay.record. What a short file
// lacks reads as zero bytes.
void readProgramRecord(int start, int step, uint32_t filePosition);
