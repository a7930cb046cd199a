#pragma once

// Builds the 616 bytes of one TS-10 program record for tests, field by field at the offsets
// the instrument uses, and the 1232-byte pair in which two programs' bytes alternate.
//
//   auto bytes = ProgramRecordBuilder().name("GRAND PIANO").effect(53)
//                    .wave(1, 0, 19).delay(1, 300).bytes();

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ts10 {

// Offsets inside a 92-byte voice block.
constexpr int kVoiceRootAt = 42;
constexpr int kVoiceFineAt = 43;
constexpr int kVoicePtchTblAt = 44;
constexpr int kVoiceWaveNumberAt = 79;
constexpr int kVoiceWaveClassAt = 80;
constexpr int kVoiceDirectionModSrcAt = 81;
constexpr int kVoiceModAmtAt = 82;
constexpr int kVoiceSampStrtAt = 83;
constexpr int kVoiceShiftAt = 84;
constexpr int kVoiceDelayAt = 85;

// The 13 shown bytes of an envelope, in their stored order.
struct EnvelopeBytes {
    uint8_t vrel = 0, atk = 0, pk = 0, d1 = 0, b1 = 0, d2 = 0, b2 = 0, d3 = 0, sl = 0, rel = 0,
            vl = 0, vatk = 0, trk = 0;
};

class ProgramRecordBuilder {
public:
    ProgramRecordBuilder();
    // 11 characters, blank-padded, stored as given.
    ProgramRecordBuilder& name(const std::string& text);
    ProgramRecordBuilder& effect(uint8_t number);
    // Voices 1..6, envelopes 1..3.
    ProgramRecordBuilder& envelope(int voice, int n, const EnvelopeBytes& e);
    ProgramRecordBuilder& wave(int voice, uint8_t waveClass, uint8_t waveNumber);
    ProgramRecordBuilder& delay(int voice, uint16_t value);
    ProgramRecordBuilder& voiceByte(int voice, int offset, uint8_t value);
    ProgramRecordBuilder& byte(int offset, uint8_t value);

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// A program pair: byte 2k is byte k of `first`, byte 2k + 1 byte k of `second`.
std::vector<uint8_t> interleavePair(const std::vector<uint8_t>& first,
                                    const std::vector<uint8_t>& second);

}  // namespace ts10
