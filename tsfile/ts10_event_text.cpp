/*
 * Turns one decoded track event into the text of a listing line. eventText has describe choose the
 * wording by event type and then moves the caller's clock past the event, so the events of a track
 * must come in order and share one clock. Lengths are split by the meter in meterTiming, which
 * must be set for the track beforehand.
 */
#include "tsfile/ts10_event_text.h"

#include "core/meter.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

std::string delaySuffix(int delay) {
    return delay > 0 ? "  Delay " + numberText(delay, 3) + " Clks" : "";
}

std::string noteText(const TrackEvent& e, int32_t clock) {
    const int delay = eventDelay(e);
    std::string text = keyNumberName(e.type) + "  Vel " + numberText(noteVelocity(e), 3) +
                       "  Duration " + durationText(noteDuration(e)) + "  Off:" +
                       positionText(noteOffTime(clock, e)) + "  ";
    if (delay > 0) text += "Dly " + numberText(delay, 3) + " Clks";
    return text;
}

// Any value but 0 counts as on and is shown too: 127 gives " ON  (127)".
std::string pedalSwitchText(uint8_t value) {
    return value != 0 ? " ON  (" + numberText(value, 3) + ")" : "OFF";
}

// The byte is a signed change in two's complement: 250 gives 256 - 250 = 6, shown as "-  6", while
// 5 is "+  5".
std::string tempoChangeText(uint8_t value) {
    return value >= 128 ? "-" + numberText(256 - value, 3) : "+" + numberText(value, 3);
}

// The label of a controller-like event with one value, or nullptr for other types.
const char* valueEventLabel(uint8_t type) {
    // Each label is padded to 14 characters, as are those in describe that a value follows, so
    // that the values line up in a column.
    switch (type) {
        case kEventPitchBend: return "Pitch Bend    ";
        case kEventModWheel: return "Mod Wheel     ";
        case kEventFootPedal: return "Foot Pedal    ";
        case kEventVolumePedal: return "Volume Pedal  ";
        case kEventEffectSwitch: return "Eff FootSwtch ";
        case kEventExternalController: return "Ext Controler ";
        case kEventTimbre: return "Timbre (71)   ";
        case kEventBrightness: return "Brightness    ";
        case kEventRelease: return "Release (72)  ";
        case kEventAttack: return "Attack (73)   ";
        case kEventRate: return "Rate (75)     ";
        case kEventChannelPressure: return "Chan Pressure ";
        case kEventPan: return "Pan (10)      ";
        case kEventMixVolume: return "Mix Volume    ";
        case kEventMixPanning: return "Mix Panning   ";
        default: return nullptr;
    }
}

std::string describe(const TrackEvent& e, int32_t clock) {
    // Made only for the events that show them: most events of a long track are Long Delays.
    const auto value = [&e] { return numberText(e.data3, 3); };
    const auto suffix = [&e] { return delaySuffix(eventDelay(e)); };
    if (isNote(e)) return noteText(e, clock);
    // Key pressure types start at 88, so type 127 belongs to key 39.
    if (isKeyPressure(e))
        return keyNumberName(static_cast<uint8_t>(e.type - kKeyPressureBase)) +
               "  Key Pressure " + value() + suffix();
    // A nullptr means the type has no plain value to show, and the switch below words it.
    if (const char* label = valueEventLabel(e.type)) return label + value() + suffix();
    switch (e.type) {
        case kEventPatchSelect: return "Patch Select  " + patchSelectText(e.data3) + suffix();
        case kEventSustain: return "Sustain Pedal " + pedalSwitchText(e.data3) + suffix();
        case kEventSostenuto: return "Sostenuto Ped " + pedalSwitchText(e.data3) + suffix();
        case kEventPatchChange:
            return "Patch Change  " + value() + "  Bank" + numberText(e.data2, 3) + suffix();
        case kEventTempoChange: return "Tempo Change  " + tempoChangeText(e.data3) + suffix();
        case kEventLongDelay:
            // The count is this event's whole content, so no delay suffix is added.
            return "Long Delay    " + std::to_string(longDelayCount(e)) + " Clocks";
        case kEventOverdub: return "Overdub Evnt";
        case kEventEndOfTrack: return "End of Track";
        default: return "Unknown Event Type (" + hexByte(e.type) + ")";
    }
}

}  // namespace

// The text is made before the clock advances, because a note's "Off:" position is worked out from
// the clock at its start.
std::string eventText(const TrackEvent& event, int32_t& clock) {
    std::string text = describe(event, clock);
    advanceClock(clock, event);
    return text;
}

// Neither divisor in meterTiming may be 0. In 4/4 a measure has 384 clocks and a beat 96, so 500
// clocks leave 116 after one measure and 20 after one beat: "  1. 1.20". A beat of more than 99
// clocks needs a third place for the last part.
std::string durationText(int32_t length) {
    const MeterTiming& t = meterTiming;
    const int32_t measures = length / t.clocksPerMeasure;
    const int32_t rest = length % t.clocksPerMeasure;
    return numberText(measures, 3) + "." + numberText(rest / t.clocksPerBeat, 2) + "." +
           numberText(rest % t.clocksPerBeat, t.clocksPerBeat > 99 ? 3 : 2);
}
