#include "convert/held_events.h"

#include "core/byte_writer.h"
#include "tsfile/ts10_format.h"

namespace {

constexpr uint32_t kEventSize = 4;
constexpr uint32_t kLongFormSize = 2;
constexpr size_t kCompactFrom = 4096;  // written events kept in front before they are dropped

void writeToFile(const HeldEvent& e) {
    writeFourBytes(e.bytes);
    if (!e.longForm) return;
    writeByte(static_cast<uint8_t>(e.duration >> 8));
    writeByte(static_cast<uint8_t>(e.duration));
}

uint32_t heldSize(const HeldEvent& e) { return kEventSize + (e.longForm ? kLongFormSize : 0); }

void dropWrittenEvents() {
    HeldEventsState& h = heldEvents;
    if (!eventsHeld()) {
        h.firstNumber += static_cast<HeldNote>(h.events.size());
        h.events.clear();
        h.first = 0;
    } else if (h.first >= kCompactFrom && h.first * 2 >= h.events.size()) {
        h.events.erase(h.events.begin(), h.events.begin() + static_cast<std::ptrdiff_t>(h.first));
        h.firstNumber += static_cast<HeldNote>(h.first);
        h.first = 0;
    }
}

// The events in front of the first note still waiting for its length go out to the file, all
// but the anchor, which may still change.
void writeOutReadyEvents() {
    HeldEventsState& h = heldEvents;
    const size_t anchor = h.events.size() - 1;
    while (h.first < anchor && !h.events[h.first].awaitingLength) {
        writeToFile(h.events[h.first]);
        h.bytes -= heldSize(h.events[h.first]);
        ++h.first;
    }
    dropWrittenEvents();
}

HeldEvent& held(HeldNote note) { return heldEvents.events[static_cast<size_t>(note - heldEvents.firstNumber)]; }

void writeOutAll() {
    HeldEventsState& h = heldEvents;
    for (; h.first < h.events.size(); ++h.first) writeToFile(h.events[h.first]);
    h.bytes = 0;
    dropWrittenEvents();
}

void hold(const HeldEvent& e) {
    HeldEventsState& h = heldEvents;
    // With no note waiting, what is held (the anchor before this event) is settled now.
    if (h.awaiting == 0) writeOutAll();
    h.events.push_back(e);
    h.bytes += kEventSize;
}

}  // namespace

void putEvent(const std::array<uint8_t, 4>& bytes) {
    HeldEvent e;
    e.bytes = bytes;
    hold(e);
}

HeldNote holdNote(uint8_t delayByte, uint8_t type, uint8_t velocityByte) {
    HeldEvent e;
    e.bytes = {delayByte, type, velocityByte, 0};
    e.awaitingLength = true;
    hold(e);
    ++heldEvents.awaiting;
    return heldEvents.firstNumber + static_cast<HeldNote>(heldEvents.events.size() - 1);
}

void giveNoteLength(HeldNote note, int32_t duration) {
    HeldEvent& e = held(note);
    if (!e.awaitingLength) return;
    e.awaitingLength = false;
    --heldEvents.awaiting;
    if (duration < kLongNoteDuration) {
        e.bytes[2] = static_cast<uint8_t>(e.bytes[2] | (duration >> 8));
        e.bytes[3] = static_cast<uint8_t>(duration);
    } else {
        e.longForm = true;
        e.duration = static_cast<uint16_t>(duration);
        heldEvents.bytes += kLongFormSize;
    }
    writeOutReadyEvents();
}

void writeOutHeldEvents() {
    writeOutAll();
    heldEvents.awaiting = 0;
}

uint32_t trackOutputEnd() { return byteWriter.position + heldEvents.bytes; }

void resetHeldEvents() {
    // The room of the vector is kept from track to track: no copying as it fills again.
    heldEvents.events.clear();
    heldEvents.first = 0;
    heldEvents.firstNumber = 0;
    heldEvents.awaiting = 0;
    heldEvents.bytes = 0;
}
