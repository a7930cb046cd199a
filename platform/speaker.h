#pragma once

#include <cstdint>

// The PC speaker stands in as the terminal bell. A tone never holds the program up for its
// length, and tones that follow each other closely ring the bell only once, so a burst of
// refused keys does not turn into a rattle. TS10_SOUND=off silences it.
constexpr int kBellBurstGapMs = 250;   // tones closer together than this belong to one burst
// The short high tone of a warning that needs no answer: a note outside the 88 keys, a note
// without length, a configuration file being read.
constexpr int kWarningToneHz = 3000;
constexpr int kWarningToneMs = 20;

struct SpeakerState {
    int64_t lastToneAt = -kBellBurstGapMs;   // virtual or real clock of the last tone
    bool anyTone = false;
    int tonesRequested = 0;                  // every call, rung or not
};
inline SpeakerState speaker;

void tone(int frequencyHz, int milliseconds);
void resetSpeaker();
