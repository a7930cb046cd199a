/*
 * Collects a MIDI file in pieces and joins them only in bytes(): the header values, the bytes
 * after the header, and for each track its event data, an optional declared length and the bytes
 * that follow it. Event methods append to the last track started and throw when there is none.
 * Channel messages pass through status(), which decides from lastStatus_ whether the status byte
 * is written. Lengths and the track count are worked out in bytes() unless the caller has set
 * them, so wrong values can be written without disturbing the data.
 */
#include "support/smf_builder.h"

#include <fstream>
#include <stdexcept>

namespace {

void put16(SmfBuilder::Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

void put32(SmfBuilder::Bytes& out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// Always writes four bytes: a shorter id is filled with blanks, a longer one cut.
void putId(SmfBuilder::Bytes& out, const std::string& id) {
    for (size_t i = 0; i < 4; ++i) out.push_back(i < id.size() ? static_cast<uint8_t>(id[i]) : ' ');
}

void append(SmfBuilder::Bytes& out, const SmfBuilder::Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

// Splits the value into groups of seven bits, built from the lowest upwards. Each further group
// goes in front with its top bit set, so only the last byte has that bit clear: 128 leaves 0x00,
// then 1 becomes 0x81, giving 81 00. The mask keeps 28 bits, which limits the result to four
// bytes.
SmfBuilder::Bytes SmfBuilder::varLen(uint32_t value) {
    value &= 0x0FFFFFFF;
    Bytes groups{static_cast<uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0) groups.insert(groups.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    return groups;
}

SmfBuilder& SmfBuilder::format(uint16_t value) {
    format_ = value;
    return *this;
}

SmfBuilder& SmfBuilder::division(uint16_t ticksPerQuarter) {
    division_ = ticksPerQuarter;
    return *this;
}

SmfBuilder& SmfBuilder::trackCount(uint16_t announced) {
    trackCount_ = announced;
    return *this;
}

SmfBuilder& SmfBuilder::headerLength(uint32_t length) {
    headerLength_ = length;
    return *this;
}

SmfBuilder& SmfBuilder::track() {
    tracks_.emplace_back();
    // Running status does not carry over from one track to the next, so the first channel message
    // writes its status byte.
    lastStatus_ = 0;
    return *this;
}

// The reference points into tracks_, so it must not be kept across a call of track(), which may
// move the elements.
SmfBuilder::Track& SmfBuilder::current() {
    if (tracks_.empty()) throw std::logic_error("SmfBuilder: track() must come before events");
    return tracks_.back();
}

// Changes only the length field; the track's data is neither cut nor filled up to match.
SmfBuilder& SmfBuilder::trackLength(uint32_t declared) {
    current().declaredLength = declared;
    return *this;
}

SmfBuilder& SmfBuilder::gapAfterTrack(const Bytes& bytes) {
    append(current().after, bytes);
    return *this;
}

SmfBuilder& SmfBuilder::foreignChunk(const std::string& id, const Bytes& data) {
    // Before the first track() the chunk goes between the header and the first track; later it
    // joins the bytes behind the current track and is not counted in that track's length.
    Bytes& out = tracks_.empty() ? afterHeader_ : tracks_.back().after;
    putId(out, id);
    put32(out, static_cast<uint32_t>(data.size()));
    append(out, data);
    return *this;
}

SmfBuilder& SmfBuilder::runningStatus(bool on) {
    runningStatus_ = on;
    return *this;
}

SmfBuilder& SmfBuilder::keepStatusAcrossMeta(bool on) {
    keepStatusAcrossMeta_ = on;
    return *this;
}

// The last channel status is remembered even while running status is off. After
// runningStatus(true) in the middle of a track, the very next message can therefore already leave
// its status out.
void SmfBuilder::status(uint8_t statusByte) {
    const bool channelStatus = statusByte >= 0x80 && statusByte < 0xF0;
    if (!(runningStatus_ && channelStatus && statusByte == lastStatus_)) current().data.push_back(statusByte);
    if (channelStatus) lastStatus_ = statusByte;
}

// Zero is no channel status, so the next channel message cannot match it and writes its status
// byte.
void SmfBuilder::metaOrSysexWritten() {
    if (!keepStatusAcrossMeta_) lastStatus_ = 0;
}

SmfBuilder& SmfBuilder::message(uint32_t deltaTicks, uint8_t statusByte, const Bytes& data) {
    delta(deltaTicks);
    status(statusByte);
    append(current().data, data);
    return *this;
}

SmfBuilder& SmfBuilder::noteOn(uint32_t d, uint8_t channel, uint8_t key, uint8_t velocity) {
    return message(d, static_cast<uint8_t>(0x90 | (channel & 0x0F)), {key, velocity});
}

SmfBuilder& SmfBuilder::noteOff(uint32_t d, uint8_t channel, uint8_t key, uint8_t velocity) {
    return message(d, static_cast<uint8_t>(0x80 | (channel & 0x0F)), {key, velocity});
}

SmfBuilder& SmfBuilder::keyPressure(uint32_t d, uint8_t channel, uint8_t key, uint8_t pressure) {
    return message(d, static_cast<uint8_t>(0xA0 | (channel & 0x0F)), {key, pressure});
}

SmfBuilder& SmfBuilder::controller(uint32_t d, uint8_t channel, uint8_t number, uint8_t value) {
    return message(d, static_cast<uint8_t>(0xB0 | (channel & 0x0F)), {number, value});
}

SmfBuilder& SmfBuilder::program(uint32_t d, uint8_t channel, uint8_t number) {
    return message(d, static_cast<uint8_t>(0xC0 | (channel & 0x0F)), {number});
}

SmfBuilder& SmfBuilder::channelPressure(uint32_t d, uint8_t channel, uint8_t pressure) {
    return message(d, static_cast<uint8_t>(0xD0 | (channel & 0x0F)), {pressure});
}

// The two data bytes are stored as given, low seven bits first; the centre position 8192 is low
// 0x00, high 0x40.
SmfBuilder& SmfBuilder::pitchWheel(uint32_t d, uint8_t channel, uint8_t low, uint8_t high) {
    return message(d, static_cast<uint8_t>(0xE0 | (channel & 0x0F)), {low, high});
}

SmfBuilder& SmfBuilder::meta(uint32_t d, uint8_t type, const Bytes& data) {
    delta(d);
    Bytes& out = current().data;
    out.push_back(0xFF);
    out.push_back(type);
    append(out, varLen(static_cast<uint32_t>(data.size())));
    append(out, data);
    metaOrSysexWritten();
    return *this;
}

SmfBuilder& SmfBuilder::text(uint32_t d, uint8_t type, const std::string& chars) {
    return meta(d, type, Bytes(chars.begin(), chars.end()));
}

SmfBuilder& SmfBuilder::trackName(uint32_t d, const std::string& name) { return text(d, 0x03, name); }

// Three bytes, highest first: 500000 is 0x07A120 and is written as 07 A1 20. Bits above the 24th
// are dropped.
SmfBuilder& SmfBuilder::tempo(uint32_t d, uint32_t microsecondsPerQuarter) {
    return meta(d, 0x51,
                {static_cast<uint8_t>((microsecondsPerQuarter >> 16) & 0xFF),
                 static_cast<uint8_t>((microsecondsPerQuarter >> 8) & 0xFF),
                 static_cast<uint8_t>(microsecondsPerQuarter & 0xFF)});
}

SmfBuilder& SmfBuilder::timeSignature(uint32_t d, uint8_t numerator, uint8_t denominatorCode,
                                      uint8_t clocksPerClick, uint8_t thirtySecondsPerQuarter) {
    return meta(d, 0x58, {numerator, denominatorCode, clocksPerClick, thirtySecondsPerQuarter});
}

// Flats are negative and stored in two's complement: three flats, -3, become 0xFD.
SmfBuilder& SmfBuilder::keySignature(uint32_t d, int8_t sharpsOrFlats, bool minor) {
    return meta(d, 0x59, {static_cast<uint8_t>(sharpsOrFlats), static_cast<uint8_t>(minor ? 1 : 0)});
}

SmfBuilder& SmfBuilder::endOfTrack(uint32_t d) { return meta(d, 0x2F, {}); }

// The length counts the data as given. A closing 0xF7 is not added, so the caller includes it in
// the data.
SmfBuilder& SmfBuilder::sysex(uint32_t d, const Bytes& data) {
    delta(d);
    Bytes& out = current().data;
    out.push_back(0xF0);
    append(out, varLen(static_cast<uint32_t>(data.size())));
    append(out, data);
    metaOrSysexWritten();
    return *this;
}

SmfBuilder& SmfBuilder::sysexEscape(uint32_t d, const Bytes& data) {
    delta(d);
    Bytes& out = current().data;
    out.push_back(0xF7);
    append(out, varLen(static_cast<uint32_t>(data.size())));
    append(out, data);
    metaOrSysexWritten();
    return *this;
}

SmfBuilder& SmfBuilder::delta(uint32_t ticks) {
    append(current().data, varLen(ticks));
    return *this;
}

// Leaves lastStatus_ alone: a status byte written this way is not seen by the running-status rule.
SmfBuilder& SmfBuilder::raw(const Bytes& bytes) {
    append(current().data, bytes);
    return *this;
}

SmfBuilder& SmfBuilder::truncate(size_t n) {
    truncate_ = n;
    return *this;
}

SmfBuilder::Bytes SmfBuilder::bytes() const {
    Bytes out;
    putId(out, "MThd");
    put32(out, headerLength_);
    Bytes header;
    put16(header, format_);
    put16(header, trackCount_.value_or(static_cast<uint16_t>(tracks_.size())));
    put16(header, division_);
    // The six usual bytes are stretched with zeros or cut to the announced length: 7 adds one
    // zero, 4 drops the division.
    header.resize(headerLength_, 0);
    append(out, header);
    append(out, afterHeader_);
    for (const Track& t : tracks_) {
        putId(out, "MTrk");
        // The default length covers the event data only, not the gap bytes and foreign chunks in
        // t.after.
        put32(out, t.declaredLength.value_or(static_cast<uint32_t>(t.data.size())));
        append(out, t.data);
        append(out, t.after);
    }
    // The cut comes last, so the length fields still describe the whole file. A limit beyond the
    // end changes nothing.
    if (truncate_ && *truncate_ < out.size()) out.resize(*truncate_);
    return out;
}

std::string SmfBuilder::save(const std::string& path) const {
    const Bytes data = bytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!file) throw std::runtime_error("SmfBuilder: cannot write " + path);
    return path;
}
