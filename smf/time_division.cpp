/*
 * Splits the header's division into the timing fields of smfHeader and sets the clocks-per-tick
 * fraction used for every later tick. The steps of startTimeDivision depend on their order: the
 * fault check reads the rate and ticks just stored, and the ratio needs the tempo found after that
 * check. The text functions only read smfHeader, so they describe the file startTimeDivision last
 * ran for.
 */
#include "smf/time_division.h"

#include "core/meter.h"
#include "smf/start_tempo.h"
#include "smf/reader.h"
#include "smf/tick_clock.h"

namespace {

constexpr uint16_t kRealTimeBit = 0x8000;
constexpr uint64_t kMicrosecondsPerSecond = 1000000;
// At 29.97 frames per second (30000 / 1001) a tick lasts 1001 * 10^6 / (30000 * tpf)
// microseconds, so a tick is 96 * 1001 * 10^6 / (30000 * tpf * tempo) clocks, which is
// 3203200 / (tpf * tempo).
constexpr uint64_t kDropFrameClocks = 3203200;

bool knownFrameRate(uint8_t framesPerSecond) {
    return framesPerSecond == 24 || framesPerSecond == 25 || framesPerSecond == kDropFrameRate ||
           framesPerSecond == 30;
}

// The rate is tested first, so a division with an unknown rate and 0 ticks per frame is reported
// by its rate.
SmfTimingFault realTimeFault() {
    const SmfHeader& h = smfHeader;
    if (!knownFrameRate(h.framesPerSecond)) return SmfTimingFault::UnknownFrameRate;
    if (h.ticksPerFrame == 0) return SmfTimingFault::ZeroTicksPerFrame;
    return SmfTimingFault::None;
}

// A quarter note of `tempo` microseconds is 96 clocks: a tick of 10^6 / (fps * tpf)
// microseconds is 96 * 10^6 / (fps * tpf * tempo) clocks.
void setRealTimeRatio() {
    const SmfHeader& h = smfHeader;
    // Widened to 64 bits because the product with the frame rate can outgrow 32. For 25 fps x 40
    // at a tempo of 500000 the ratio is 96000000 / 500000000, reduced to 24 / 125: the 1000 ticks
    // of a second give 192 clocks, two quarter notes.
    const uint64_t ticksTempo = uint64_t{h.ticksPerFrame} * h.tempo;
    if (h.framesPerSecond == kDropFrameRate) setTickClockRatio(kDropFrameClocks, ticksTempo);
    else setTickClockRatio(kClocksPerQuarter * kMicrosecondsPerSecond, h.framesPerSecond * ticksTempo);
}

std::string frameRateText() {
    return smfHeader.framesPerSecond == kDropFrameRate ? "29.97" : std::to_string(smfHeader.framesPerSecond);
}

}  // namespace

void startTimeDivision() {
    SmfHeader& h = smfHeader;
    h.realTime = (h.resolution & kRealTimeBit) != 0;
    // A division of 0xE728 gives 256 - 231 = 25 frames per second and 0x28 = 40 ticks per frame.
    h.framesPerSecond = h.realTime ? static_cast<uint8_t>(256 - (h.resolution >> 8)) : 0;
    h.ticksPerFrame = h.realTime ? static_cast<uint8_t>(h.resolution & 0xFF) : 0;
    h.tempo = 0;
    h.timingFault = SmfTimingFault::None;
    // A fault leaves this ratio standing, so every clock is 0. setTickClockRatio divides by its
    // ticks, so the zero cases below must become faults before it is called again.
    setTickClockRatio(0, 1);
    if (!h.realTime) {
        if (h.resolution == 0) h.timingFault = SmfTimingFault::ZeroResolution;
        else setTickClockRatio(kClocksPerQuarter, h.resolution);
    } else {
        h.timingFault = realTimeFault();
        if (h.timingFault == SmfTimingFault::None) h.tempo = startTempoOfFile(kDefaultTempoMicroseconds);
        // Only a Set Tempo of 0 in the file itself leads here; a file without one got the default.
        if (h.timingFault == SmfTimingFault::None && h.tempo == 0) h.timingFault = SmfTimingFault::ZeroTempo;
        if (h.timingFault == SmfTimingFault::None) setRealTimeRatio();
    }
    h.tickScale = static_cast<double>(tickClock.clocks) / static_cast<double>(tickClock.ticks);
}

std::string divisionText() {
    const SmfHeader& h = smfHeader;
    if (!h.realTime) return std::to_string(h.resolution) + " ppq";
    return frameRateText() + " fps x " + std::to_string(h.ticksPerFrame);
}

std::string timingFaultText() {
    switch (smfHeader.timingFault) {
        case SmfTimingFault::None: break;
        case SmfTimingFault::ZeroResolution: return "a resolution of 0 ticks per quarter note";
        case SmfTimingFault::UnknownFrameRate:
            return "an SMPTE frame rate of " + frameRateText() + " frames per second (24, 25, 29.97 or 30 are read)";
        case SmfTimingFault::ZeroTicksPerFrame: return "an SMPTE division of 0 ticks per frame";
        case SmfTimingFault::ZeroTempo: return "an SMPTE file whose tempo at its start is 0 microseconds per quarter note";
    }
    return "";
}

std::string unreadableTimeLine() {
    std::string what;
    switch (smfHeader.timingFault) {
        case SmfTimingFault::None: return "";
        case SmfTimingFault::ZeroResolution: what = "A Resolution of 0"; break;
        case SmfTimingFault::UnknownFrameRate: what = "A Frame Rate of " + frameRateText() + " fps"; break;
        // Shows both halves of the division, such as "25 fps x 0".
        case SmfTimingFault::ZeroTicksPerFrame: what = "A Resolution of " + divisionText(); break;
        case SmfTimingFault::ZeroTempo: what = "A Set Tempo of 0"; break;
    }
    return " " + what + " cannot be read: the File is not listed or converted.";
}
