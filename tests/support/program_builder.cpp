/*
 * Starts from 616 zero bytes and overwrites them in place, so setters may come in any order and
 * the last write to a byte wins. Voice setters add an offset to the start of a voice block, and a
 * voice number outside 1..6 throws before anything is written. interleavePair works apart from the
 * builder, on two finished records.
 */
#include "support/program_builder.h"

#include <stdexcept>

namespace ts10 {

namespace {

constexpr int kRecordBytes = 616;
constexpr int kVoiceBytes = 92;
constexpr int kEnvelopeBytes = 14;
constexpr int kNameAt = 552;
constexpr int kNameLength = 11;
constexpr int kEffectAt = 576;

// Voice 1 starts at 0 and voice 6 at 460, so the six blocks end at 551, just before the name at
// 552.
int voiceStart(int voice) {
    if (voice < 1 || voice > 6) throw std::logic_error("voices are 1..6");
    return (voice - 1) * kVoiceBytes;
}

}  // namespace

ProgramRecordBuilder::ProgramRecordBuilder() : bytes_(kRecordBytes, 0) { name(""); }

ProgramRecordBuilder& ProgramRecordBuilder::name(const std::string& text) {
    std::string padded = text.substr(0, kNameLength);
    padded.resize(kNameLength, ' ');
    for (int i = 0; i < kNameLength; ++i) bytes_[kNameAt + i] = static_cast<uint8_t>(padded[i]);
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::effect(uint8_t number) { return byte(kEffectAt, number); }

// Envelope 2 of voice 3 starts at 2 * 92 + 14 = 198. Only 13 of its 14 bytes are written; the last
// keeps its value.
ProgramRecordBuilder& ProgramRecordBuilder::envelope(int voice, int n, const EnvelopeBytes& e) {
    if (n < 1 || n > 3) throw std::logic_error("envelopes are 1..3");
    const int at = voiceStart(voice) + (n - 1) * kEnvelopeBytes;
    const uint8_t stored[13] = {e.vrel, e.atk, e.pk, e.d1, e.b1, e.d2, e.b2,
                                e.d3,   e.sl,  e.rel, e.vl, e.vatk, e.trk};
    for (int i = 0; i < 13; ++i) bytes_[at + i] = stored[i];
    return *this;
}

ProgramRecordBuilder& ProgramRecordBuilder::wave(int voice, uint8_t waveClass, uint8_t waveNumber) {
    voiceByte(voice, kVoiceWaveClassAt, waveClass);
    return voiceByte(voice, kVoiceWaveNumberAt, waveNumber);
}

// Stored high byte first: 300 (0x012C) puts 0x01 at 85 and 0x2C at 86 of the voice.
ProgramRecordBuilder& ProgramRecordBuilder::delay(int voice, uint16_t value) {
    voiceByte(voice, kVoiceDelayAt, static_cast<uint8_t>(value >> 8));
    return voiceByte(voice, kVoiceDelayAt + 1, static_cast<uint8_t>(value & 0xFF));
}

ProgramRecordBuilder& ProgramRecordBuilder::voiceByte(int voice, int offset, uint8_t value) {
    if (offset < 0 || offset >= kVoiceBytes) throw std::logic_error("a voice has 92 bytes");
    return byte(voiceStart(voice) + offset, value);
}

ProgramRecordBuilder& ProgramRecordBuilder::byte(int offset, uint8_t value) {
    // A negative offset turns into a huge size_t, so at() throws for it too.
    bytes_.at(static_cast<size_t>(offset)) = value;
    return *this;
}

std::vector<uint8_t> interleavePair(const std::vector<uint8_t>& first,
                                    const std::vector<uint8_t>& second) {
    if (first.size() != kRecordBytes || second.size() != kRecordBytes)
        throw std::logic_error("a program has 616 bytes");
    std::vector<uint8_t> pair(2 * kRecordBytes);
    for (int k = 0; k < kRecordBytes; ++k) {
        pair[2 * k] = first[k];
        pair[2 * k + 1] = second[k];
    }
    return pair;
}

}  // namespace ts10
