/*
 * Rings the terminal bell once per burst of tones, whatever their pitch and length.
 */
#include "platform/speaker.h"

#include <cstdlib>
#include <cstring>

#include "platform/terminal.h"

namespace {
bool soundSwitchedOff() {
    const char* setting = std::getenv("TS10_SOUND");
    return setting != nullptr && std::strcmp(setting, "off") == 0;
}
}  // namespace

void tone(int, int) {
    ++speaker.tonesRequested;
    if (soundSwitchedOff()) return;
    int64_t now = terminal().nowMs();
    // The gap runs from the last tone, not the last bell: tones at 0, 200 and 400 ms ring once.
    bool partOfBurst = speaker.anyTone && now - speaker.lastToneAt < kBellBurstGapMs;
    speaker.anyTone = true;
    speaker.lastToneAt = now;
    if (!partOfBurst) terminal().ringBell();
}

void resetSpeaker() { speaker = SpeakerState{}; }
