#pragma once

// The events of the TS-10 track being written that are not in the file yet. A note's length
// comes with its end, which the transfer meets later in the track, and the length decides the
// note's size (four bytes, or six in the long form): so a note and every event behind it are
// held here in order until every note before them has its length. The last event put is the
// track's delay anchor, the place where later time is folded in (addDelay); it is held too,
// until the next event comes, so that folding a gap into it costs no trip into the file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kMaxHeldEvents = 65536;  // held at most, before the transfer reads on for lengths

struct HeldEvent {
    std::array<uint8_t, 4> bytes{};  // as written: delay byte, type, bytes 2 and 3
    uint16_t duration = 0;           // of a note in the long form
    bool awaitingLength = false;     // a note whose length is still to come
    bool longForm = false;           // two more bytes follow: the length of a long note
};

using HeldNote = uint32_t;  // a held note, from holdNote to giveNoteLength

struct HeldEventsState {
    std::vector<HeldEvent> events;  // held from index `first` on; those before are written
    size_t first = 0;
    HeldNote firstNumber = 0;       // the number of events[0]
    uint32_t awaiting = 0;          // held notes without their length
    uint32_t bytes = 0;             // what the held events take in the file
};
inline HeldEventsState heldEvents;

// A 4-byte event, the new delay anchor, behind the held events; those that no note waits for
// go out to the file.
void putEvent(const std::array<uint8_t, 4>& bytes);
// A note whose length is not known yet (its velocity byte in byte 2), held with everything
// after it until giveNoteLength.
HeldNote holdNote(uint8_t delayByte, uint8_t type, uint8_t velocityByte);
// The note's length in clocks (1 to 32767): its duration bytes, short or in the long form.
void giveNoteLength(HeldNote note, int32_t duration);
// Events are held.
inline bool eventsHeld() { return heldEvents.first < heldEvents.events.size(); }
inline size_t heldEventCount() { return heldEvents.events.size() - heldEvents.first; }

// The delay anchor, the last event put: its bytes may be changed until the next one comes.
// Only after a track's first event.
inline std::array<uint8_t, 4>& anchorEvent() { return heldEvents.events.back().bytes; }
// At the end of a track: every held event goes out to the file.
void writeOutHeldEvents();

// The file position behind the last event put, held ones counted.
uint32_t trackOutputEnd();

void resetHeldEvents();
