#pragma once

// Builds Standard MIDI Files in memory for tests, fuzz seeds and benchmarks, so that each
// fixture shows what it is about:
//
//   SmfBuilder().format(1).division(96)
//       .track().tempo(0, 500000).endOfTrack()
//       .track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack()
//       .bytes();
//
// Channels are counted from 0. Every event takes its delta time first. Nothing is added
// behind the caller's back: a track without endOfTrack() has none, which is how damaged
// files are made. Besides the well-formed events there are raw bytes, running status,
// wrong chunk lengths, bytes between chunks (a displaced "MTrk"), foreign chunks and a
// cut-off end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SmfBuilder {
public:
    using Bytes = std::vector<uint8_t>;

    // Header chunk.
    SmfBuilder& format(uint16_t value);
    SmfBuilder& division(uint16_t ticksPerQuarter);
    // The track count written in the header; by default the number of tracks built.
    SmfBuilder& trackCount(uint16_t announced);
    // The header chunk's length field; by default 6. Other values write that many header
    // bytes (the six usual ones, then zeros, or cut short).
    SmfBuilder& headerLength(uint32_t length);

    // Starts a new track chunk "MTrk"; everything up to the next track() goes into it.
    SmfBuilder& track();
    // The length written for the current track; by default its real length.
    SmfBuilder& trackLength(uint32_t declared);
    // Bytes written after the current track's data, outside any chunk, so that the next
    // "MTrk" is displaced by that many bytes.
    SmfBuilder& gapAfterTrack(const Bytes& bytes);
    // A chunk of another type after the current track (or after the header).
    SmfBuilder& foreignChunk(const std::string& id, const Bytes& data);

    // Running status: a channel status equal to the previous one is left out. By default a
    // meta event or system exclusive between them writes the status again, as other
    // writers do; keepStatusAcrossMeta(true) keeps leaving it out.
    SmfBuilder& runningStatus(bool on);
    SmfBuilder& keepStatusAcrossMeta(bool on);

    // Channel messages (delta time first, channel 0..15).
    SmfBuilder& noteOn(uint32_t delta, uint8_t channel, uint8_t key, uint8_t velocity);
    SmfBuilder& noteOff(uint32_t delta, uint8_t channel, uint8_t key, uint8_t velocity = 64);
    SmfBuilder& keyPressure(uint32_t delta, uint8_t channel, uint8_t key, uint8_t pressure);
    SmfBuilder& controller(uint32_t delta, uint8_t channel, uint8_t number, uint8_t value);
    SmfBuilder& program(uint32_t delta, uint8_t channel, uint8_t number);
    SmfBuilder& channelPressure(uint32_t delta, uint8_t channel, uint8_t pressure);
    SmfBuilder& pitchWheel(uint32_t delta, uint8_t channel, uint8_t low, uint8_t high);
    // Any status with its data bytes, under the running-status rule for 0x80..0xEF.
    SmfBuilder& message(uint32_t delta, uint8_t status, const Bytes& data);

    // Meta events and system exclusive.
    SmfBuilder& meta(uint32_t delta, uint8_t type, const Bytes& data);
    SmfBuilder& text(uint32_t delta, uint8_t type, const std::string& chars);
    SmfBuilder& trackName(uint32_t delta, const std::string& name);
    SmfBuilder& tempo(uint32_t delta, uint32_t microsecondsPerQuarter);
    SmfBuilder& timeSignature(uint32_t delta, uint8_t numerator, uint8_t denominatorCode,
                              uint8_t clocksPerClick = 24, uint8_t thirtySecondsPerQuarter = 8);
    SmfBuilder& keySignature(uint32_t delta, int8_t sharpsOrFlats, bool minor);
    SmfBuilder& endOfTrack(uint32_t delta = 0);
    SmfBuilder& sysex(uint32_t delta, const Bytes& data);      // 0xF0, length, data
    SmfBuilder& sysexEscape(uint32_t delta, const Bytes& data); // 0xF7, length, data

    // Raw material: a delta time alone, or any bytes, into the current track.
    SmfBuilder& delta(uint32_t ticks);
    SmfBuilder& raw(const Bytes& bytes);

    // The file; cut to its first n bytes when truncate() was given.
    SmfBuilder& truncate(size_t n);
    Bytes bytes() const;
    // Writes the file; returns its path.
    std::string save(const std::string& path) const;

    static Bytes varLen(uint32_t value);

private:
    struct Track {
        Bytes data;
        std::optional<uint32_t> declaredLength;
        Bytes after;  // gap bytes and foreign chunks that follow the chunk
    };
    Track& current();
    void status(uint8_t statusByte);
    void metaOrSysexWritten();

    uint16_t format_ = 1;
    uint16_t division_ = 96;
    std::optional<uint16_t> trackCount_;
    uint32_t headerLength_ = 6;
    Bytes afterHeader_;
    std::vector<Track> tracks_;
    bool runningStatus_ = false;
    bool keepStatusAcrossMeta_ = false;
    uint8_t lastStatus_ = 0;
    std::optional<size_t> truncate_;
};
