/*
 * Turns the current event of a MIDI file into readable text and updates the shared statistics on
 * the way. describeEvent picks the path by status: a meta event or a channel message is first read
 * into smfRead, and the text is then built from that state, while a system exclusive is skipped
 * under a fixed text. Text and counting are one act here, so describing an event twice would count
 * it twice.
 */
#include "smf/event_text.h"

#include <array>
#include <cmath>

#include "core/meter.h"
#include "platform/speaker.h"
#include "smf/controllers.h"
#include "smf/drum_hints.h"
#include "smf/event_class.h"
#include "smf/event_statistics.h"
#include "smf/reader.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr std::array<const char*, 12> kPitchNames{"C", "C#", "D", "D#", "E", "F",
                                                  "F#", "G", "G#", "A", "A#", "B"};
// MIDI note 21 is A0 and 108 is C8, the ends of an 88-key piano.
constexpr uint8_t kLowestPianoKey = 21;
constexpr uint8_t kHighestPianoKey = 108;

std::string channelText(uint8_t status) { return "Ch" + numberText((status & 0x0F) + 1, 2) + "  "; }

void countWhenAllowed(int eventClass) {
    if (classAllowed(eventClass)) ++eventStats.otherCount;
}

std::string noteMessageText(uint8_t eventByte, const char* newStatusText) {
    const SmfReadState& r = smfRead;
    // A byte below 0x80 is already data, so the message runs on the status before it. Its head
    // shows blanks for the channel but is 16 characters wide like the other, which keeps the notes
    // in one column.
    const std::string head = eventByte >= 0x80 ? channelText(r.status) + newStatusText : "      Note:     ";
    return head + noteName(r.data1) + " Vel:" + numberText(r.data2, 4);
}

void noteMessageEffects() {
    SmfReadState& r = smfRead;
    r.noteNumber = r.data1;
    if (r.absoluteClock > eventStats.lastNoteClock) eventStats.lastNoteClock = r.absoluteClock;
    updateDrumHints(r.data1);
}

std::string systemMessageText(uint8_t status) {
    const SmfReadState& r = smfRead;
    switch (status) {
        case 0xF2:
            // Counted through the pitch bend filter, though the class is not marked as seen.
            countWhenAllowed(kClassPitchBend);
            return "SongPosPtr " + numberText(r.data1, 4) + " " + numberText(r.data2, 4);
        case 0xF3:
            countWhenAllowed(kClassChannelPressure);
            return "SongSelect " + numberText(r.data1, 4);
        case 0xF6: return "TuneRequest";
        case 0xF8: return "TimingClock";
        case 0xFA: return "Start      ";
        case 0xFB: return "Continue   ";
        case 0xFC: return "Stop       ";
        case 0xFE: return "ActiveSense";
        default: return "";
    }
}

std::string channelMessageText(uint8_t eventByte) {
    SmfReadState& r = smfRead;
    EventStatistics& s = eventStats;
    switch (r.status & 0xF0) {
        case 0x80:
            noteMessageEffects();
            return noteMessageText(eventByte, "Note Off: ");
        case 0x90:
            noteMessageEffects();
            // A Note On with velocity 0 is MIDI's other way to end a note, so it adds nothing
            // here; its clock and drum hints have been taken all the same.
            if (r.data2 > 0) ++s.noteCount;
            return noteMessageText(eventByte, "Note On:  ");
        case 0xA0:
            markClassSeen(kClassKeyPressure);
            countWhenAllowed(kClassKeyPressure);
            return channelText(r.status) + "Key Pressure " + noteName(r.data1) + " Vel:" + numberText(r.data2, 4);
        case 0xB0: {
            // Cleared first, so that a code left by an earlier controller does not count this one.
            r.ts10ControllerCode = kNoTs10Controller;
            std::string text = channelText(r.status) + describeController(r.data1, r.data2);
            if (r.ts10ControllerCode != kNoTs10Controller) ++s.otherCount;
            return text;
        }
        case 0xC0:
            markClassSeen(kClassPatchChange);
            // Program numbers run from 0 to 127, so 255 can stand for none, and later changes
            // leave the first in place.
            if (s.firstProgram == kNoProgram) s.firstProgram = r.data1;
            countWhenAllowed(kClassPatchChange);
            return channelText(r.status) + "Prog Change  " + numberText(r.data1, 4);
        case 0xD0:
            markClassSeen(kClassChannelPressure);
            countWhenAllowed(kClassChannelPressure);
            return channelText(r.status) + "Chan Press   " + numberText(r.data1, 4);
        case 0xE0:
            markClassSeen(kClassPitchBend);
            countWhenAllowed(kClassPitchBend);
            return channelText(r.status) + "Pitch Wheel  " + numberText(r.data1, 4) + " " + numberText(r.data2, 4);
        default: return systemMessageText(r.status);
    }
}

// The meta data as characters, one per byte, as far as a text may go.
std::string metaChars() {
    const uint32_t n = std::min<uint32_t>(metaDataKept(), kMaxEventText);
    return std::string(reinterpret_cast<const char*>(smfRead.metaData.data() + 1), n);
}

// Piano goes in as 'Piano' and a blank, 8 characters: ten such names fill the 80, and an eleventh
// is cut off whole.
void collectName(const std::string& chars) {
    std::string& name = eventStats.nameCollection;
    name += "'" + chars + "' ";
    if (name.size() > kMaxNameCollection) name.resize(kMaxNameCollection);
}

// Beats per minute of a Set Tempo; 0 microseconds, or a tempo the 16-bit fields cannot hold,
// is shown but not taken.
std::string tempoText() {
    // Three bytes, highest first: 07 A1 20 is 500000 microseconds per quarter note, which makes
    // 120 beats per minute.
    const uint32_t microseconds = (static_cast<uint32_t>(metaByte(1)) << 16) | (metaByte(2) << 8) | metaByte(3);
    if (microseconds == 0) return numberText(0, 3);
    const int64_t bpm = std::llround(60000000.0 / microseconds);
    if (bpm <= kMaxTempo) {
        eventStats.currentTempo = static_cast<int16_t>(bpm);
        // The longest time three bytes can hold still rounds to 4, so a taken tempo is not 0 and 0
        // can mean none yet.
        if (eventStats.fileTempo == 0) eventStats.fileTempo = eventStats.currentTempo;
    }
    return numberText(bpm, 3);
}

std::string powerOfTwoText(uint8_t exponent) {
    // Shifting a 64-bit value by 64 or more is undefined, so such exponents stay in power form: 3
    // gives 8, 70 gives 2^70.
    return exponent < 64 ? std::to_string(uint64_t{1} << exponent) : "2^" + std::to_string(exponent);
}

std::string timeSignatureText() {
    const SmfReadState& r = smfRead;
    recordMeterChange(r.absoluteTick, r.absoluteClock, metaByte(1), metaByte(2));
    return std::to_string(metaByte(1)) + "/" + powerOfTwoText(metaByte(2)) + "     " + hexByte(metaByte(3)) +
           " " + hexByte(metaByte(4));
}

std::string smpteText() {
    std::string text;
    for (uint32_t i = 1; i <= 5; ++i) text += " " + hexByte(metaByte(i));
    return text;
}

}  // namespace

std::string noteName(uint8_t note) {
    if (note < kLowestPianoKey || note > kHighestPianoKey) tone(kOutsidePianoToneHz, kOutsidePianoToneMs);
    if (note >= 128) return hexByte(note) + "h";
    // Note 60 gives C and 60 / 12 - 1 = 4; the blank added below makes it as wide as C#4.
    std::string name = kPitchNames[note % 12] + std::to_string(note / 12 - 1);
    if (name.size() == 2) name += " ";
    return name;
}

// Flats are a negative signed byte seen as unsigned: 255 is -1, one flat, so F.
std::string keyName(uint8_t s) {
    switch (s) {
        case 0: return "C";
        case 1: return "G";
        case 2: return "D";
        case 3: return "A";
        case 4: return "E";
        case 5: return "B";
        case 255: return "F";
        case 254: return "Bb";
        case 253: return "Eb";
        case 252: return "Ab";
        case 251: return "Db";
        default: return "F#";
    }
}

std::string describeChannelEvent(uint8_t eventByte) {
    // The data bytes must be in smfRead before the text is built from them.
    readMessageData(eventByte);
    std::string text = channelMessageText(eventByte);
    if (smfRead.absoluteClock > eventStats.lastEventClock) eventStats.lastEventClock = smfRead.absoluteClock;
    return text;
}

std::string describeMetaEvent(uint8_t metaType) {
    std::string text;
    switch (metaType) {
        case 0x00: text = "Sequence Number: " + std::to_string(metaByte(1) * 256 + metaByte(2)); break;
        case 0x01: text = "Text: " + metaChars(); break;
        case 0x02: text = "Copyright Notice " + metaChars(); break;
        case 0x03:
            collectName(metaChars());
            text = "Seq/Track Name:  " + metaChars();
            break;
        case 0x04:
            collectName(metaChars());
            text = "Instrument Name: " + metaChars();
            break;
        case 0x05: text = "Lyric:           " + metaChars(); break;
        case 0x06: text = "Marker Pointer:  " + metaChars(); break;
        case 0x07: text = "Cue Point:       " + metaChars(); break;
        case 0x20: text = "Midi Chan Prefix " + std::to_string(metaByte(1)); break;
        case 0x21: text = "Midi Port/Cable  " + std::to_string(metaByte(1)); break;
        case kMetaEndOfTrack: text = "End of Track Data"; break;
        case 0x51: text = "Set Tempo        " + tempoText(); break;
        case 0x54: text = "SMPTE Offset:    " + smpteText(); break;
        case 0x58: text = "Time Signature   " + timeSignatureText(); break;
        case 0x59:
            text = "Key Signature    " + keyName(metaByte(1)) + " " + (metaByte(2) == 0 ? "Major" : "minor");
            break;
        case 0x7F: text = "SequencerSpecific"; break;
        default: text = "Undefined Meta " + hexByte(metaType); break;
    }
    // metaChars alone may reach the limit, so a label in front of it can push the text over; the
    // end of the data is then lost.
    if (text.size() > kMaxEventText) text.resize(kMaxEventText);
    return text;
}

// The event's start must have been read already, as status and eventByte are taken from smfRead.
std::string describeEvent() {
    switch (smfRead.status) {
        case kStatusMeta:
            readMetaEvent();
            return describeMetaEvent(smfRead.metaType);
        case kStatusSysex:
            skipSysex();
            return "System Exclusive Msg";
        default: return describeChannelEvent(smfRead.eventByte);
    }
}
