/*
 * Turns the event at the reader into text and updates the shared statistics on the way. For a
 * channel or system message, readMessageData fills smfRead, channelMessageEffects then counts,
 * marks and sounds tones, and appendChannelMessage builds the text from smfRead; a walk without
 * text stops after the second step. A meta event has no such split: describeMetaEvent collects
 * names, tempo and meter while it builds its text, so it must run once per event, after
 * readMetaEvent. describeEvent chooses the path by smfRead.status.
 */
#include "smf/midi_event_text.h"

#include <array>
#include <cmath>

#include "core/meter.h"
#include "core/midi_format.h"
#include "core/number_text.h"
#include "platform/speaker.h"
#include "smf/controllers.h"
#include "smf/drum_hints.h"
#include "smf/event_class.h"
#include "smf/event_statistics.h"
#include "smf/reader.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr std::array<const char*, 12> kPitchNames{"C", "C#", "D", "D#", "E", "F",
                                                  "F#", "G", "G#", "A", "A#", "B"};

// Marking a class as seen is separate: a class the filters block is still marked by the callers
// but adds nothing to otherCount.
void countWhenAllowed(int eventClass) {
    if (classAllowed(eventClass)) ++eventStats.otherCount;
}

// The name of a note without the tone of a note outside the piano keys.
const std::string& silentNoteName(uint8_t note) {
    // Built once, on the first call, with an entry for every uint8_t value, so a data byte above
    // 127 needs no range check before the lookup.
    static const std::array<std::string, 256> kNames = [] {
        std::array<std::string, 256> names;
        for (int n = 0; n < 256; ++n) {
            if (n >= 128) {
                names[n] = hexByte(static_cast<uint8_t>(n)) + "h";
                continue;
            }
            // Note 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, so "C4"; note 0 gives "C-1".
            names[n] = kPitchNames[n % 12] + std::to_string(n / 12 - 1);
            // Two-character names are padded to three, so that what follows "C4 " and "C#4" lines
            // up.
            if (names[n].size() == 2) names[n] += " ";
        }
        return names;
    }();
    return kNames[note];
}

void toneOutsidePiano(uint8_t note) {
    if (note < kLowestKeyNote || note > kHighestKeyNote) tone(kWarningToneHz, kWarningToneMs);
}

// Shared by Note On and Note Off: a Note On with velocity 0 also moves the last note clock and can
// clear a drum hint, though it is not counted as a note.
void noteMessageEffects() {
    SmfReadState& r = smfRead;
    r.noteNumber = r.data1;
    if (r.absoluteClock > eventStats.lastNoteClock) eventStats.lastNoteClock = r.absoluteClock;
    updateDrumHints(r.data1);
}

// What a channel or system message counts and marks, whether or not its text is wanted;
// a message that names a note sounds the tone of its name.
void channelMessageEffects() {
    SmfReadState& r = smfRead;
    EventStatistics& s = eventStats;
    switch (r.status & kStatusBits) {
        case kStatusNoteOff:
            noteMessageEffects();
            toneOutsidePiano(r.data1);
            break;
        case kStatusNoteOn:
            noteMessageEffects();
            if (r.data2 > 0) ++s.noteCount;
            toneOutsidePiano(r.data1);
            break;
        case kStatusKeyPressure:
            markClassSeen(kClassKeyPressure);
            countWhenAllowed(kClassKeyPressure);
            toneOutsidePiano(r.data1);
            break;
        case kStatusController:
            // Cleared before the call, so that the test after it sees only a code set by this
            // controller and not one left from an earlier message.
            r.ts10ControllerCode = kNoTs10Event;
            controllerEffects(r.data1, r.data2);
            if (r.ts10ControllerCode != kNoTs10Event) ++s.otherCount;
            break;
        case kStatusProgram:
            markClassSeen(kClassPatchChange);
            // kNoProgram means that the track has had no Program Change yet; later ones leave the
            // first in place.
            if (s.firstProgram == kNoProgram) s.firstProgram = r.data1;
            countWhenAllowed(kClassPatchChange);
            break;
        case kStatusChannelPressure:
            markClassSeen(kClassChannelPressure);
            countWhenAllowed(kClassChannelPressure);
            break;
        case kStatusPitchBend:
            markClassSeen(kClassPitchBend);
            countWhenAllowed(kClassPitchBend);
            break;
        default:
            // Masking with kStatusBits drops the low four bits that tell system messages apart, so
            // the whole status is compared here. These two follow the pitch bend and channel
            // pressure filters but mark no class as seen.
            if (r.status == 0xF2) countWhenAllowed(kClassPitchBend);
            else if (r.status == 0xF3) countWhenAllowed(kClassChannelPressure);
            break;
    }
    // Outside the switch, so that messages which count nothing, such as a timing clock, still move
    // the last event clock.
    if (r.absoluteClock > s.lastEventClock) s.lastEventClock = r.absoluteClock;
}

void appendChannel(std::string& text, uint8_t status) {
    text += "Ch";
    // The low four bits count channels from 0, the text from 1: status 0x93 shows channel 4.
    appendRightAligned(text, (status & kChannelBits) + 1, 2);
    text += "  ";
}

void appendNoteAndVelocity(std::string& text) {
    text += silentNoteName(smfRead.data1);
    text += " Vel:";
    appendRightAligned(text, smfRead.data2, 4);
}

void appendNoteMessage(std::string& text, uint8_t eventByte, const char* newStatusText) {
    if (eventByte >= 0x80) {
        appendChannel(text, smfRead.status);
        text += newStatusText;
    } else {
        // Under running status the event starts with a data byte and the line names neither
        // channel nor On or Off. The blanks make this as wide as the 16 characters of the other
        // branch, so the note names stay in one column.
        text += "      Note:     ";
    }
    appendNoteAndVelocity(text);
}

void appendSystemMessage(std::string& text, uint8_t status) {
    const SmfReadState& r = smfRead;
    switch (status) {
        case 0xF2:
            text += "SongPosPtr ";
            appendRightAligned(text, r.data1, 4);
            text += ' ';
            appendRightAligned(text, r.data2, 4);
            break;
        case 0xF3:
            text += "SongSelect ";
            appendRightAligned(text, r.data1, 4);
            break;
        case 0xF6: text += "TuneRequest"; break;
        case 0xF8: text += "TimingClock"; break;
        case 0xFA: text += "Start      "; break;
        case 0xFB: text += "Continue   "; break;
        case 0xFC: text += "Stop       "; break;
        case 0xFE: text += "ActiveSense"; break;
        // An undefined status such as 0xF4 adds no text.
        default: break;
    }
}

// The text of the message whose data bytes have been read.
void appendChannelMessage(std::string& text, uint8_t eventByte) {
    const SmfReadState& r = smfRead;
    switch (r.status & kStatusBits) {
        case kStatusNoteOff: appendNoteMessage(text, eventByte, "Note Off: "); break;
        case kStatusNoteOn: appendNoteMessage(text, eventByte, "Note On:  "); break;
        case kStatusKeyPressure:
            appendChannel(text, r.status);
            text += "Key Pressure ";
            appendNoteAndVelocity(text);
            break;
        case kStatusController:
            appendChannel(text, r.status);
            appendControllerText(text, r.data1, r.data2);
            break;
        case kStatusProgram:
            appendChannel(text, r.status);
            text += "Prog Change  ";
            appendRightAligned(text, r.data1, 4);
            break;
        case kStatusChannelPressure:
            appendChannel(text, r.status);
            text += "Chan Press   ";
            appendRightAligned(text, r.data1, 4);
            break;
        case kStatusPitchBend:
            appendChannel(text, r.status);
            text += "Pitch Wheel  ";
            appendRightAligned(text, r.data1, 4);
            text += ' ';
            appendRightAligned(text, r.data2, 4);
            break;
        default: appendSystemMessage(text, r.status); break;
    }
}

// The meta data as characters, one per byte, as far as a text may go.
std::string metaChars() {
    const uint32_t n = std::min<uint32_t>(metaDataKept(), kMaxEventText);
    // The data bytes are counted from 1, as in metaByte, so the text starts one past the front of
    // the array. The length is passed because a text may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(smfRead.metaData.data() + 1), n);
}

void collectName(const std::string& chars) {
    std::string& name = eventStats.nameCollection;
    // An empty collection marks the first name of the track. Even an empty name adds its quotes
    // below, so a second name cannot replace firstName.
    if (name.empty()) eventStats.firstName = chars;
    name += "'" + chars + "' ";
    name.resize(cutLengthBetweenCharacters(name, kMaxNameCollection));
}

// Beats per minute of a Set Tempo; 0 microseconds, or a tempo the 16-bit fields cannot hold,
// is shown but not taken. The last one at the start is the file tempo: the one in force when
// the music begins.
std::string tempoText() {
    const uint32_t microseconds = metaTempoMicroseconds();
    if (microseconds == 0) return numberText(0, 3);
    // 500000 microseconds give 120 beats per minute. 1000 give 60000, which is above kMaxTempo, so
    // both tempo fields keep their earlier values.
    const int64_t bpm = std::llround(60000000.0 / microseconds);
    if (bpm <= kMaxTempo) {
        eventStats.currentTempo = static_cast<int16_t>(bpm);
        if (atFileStart()) eventStats.fileTempo = eventStats.currentTempo;
    }
    return numberText(bpm, 3);
}

std::string powerOfTwoText(uint8_t exponent) {
    // The file may hold any exponent up to 255, and shifting a 64-bit value by 64 or more is
    // undefined. Exponent 3 gives "8", 64 gives "2^64".
    return exponent < 64 ? std::to_string(uint64_t{1} << exponent) : "2^" + std::to_string(exponent);
}

std::string timeSignatureText() {
    const SmfReadState& r = smfRead;
    // The meter change is recorded as part of building the text, so a second call for the same
    // event would record it again.
    recordMeterChange(meterTick(), r.absoluteClock, metaByte(1), metaByte(2));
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
    // The message texts use silentNoteName instead, because channelMessageEffects has already
    // sounded the tone for them.
    toneOutsidePiano(note);
    return silentNoteName(note);
}

std::string keyName(uint8_t s) {
    switch (s) {
        case 0: return "C";
        case 1: return "G";
        case 2: return "D";
        case 3: return "A";
        case 4: return "E";
        case 5: return "B";
        // The count of flats is a negative signed byte read as unsigned: -1 arrives as 255, -5 as
        // 251.
        case 255: return "F";
        case 254: return "Bb";
        case 253: return "Eb";
        case 252: return "Ab";
        case 251: return "Db";
        default: return "F#";
    }
}

std::string describeChannelEvent(uint8_t eventByte) {
    std::string text;
    appendChannelEvent(text, eventByte);
    return text;
}

void appendChannelEvent(std::string& text, uint8_t eventByte) {
    readChannelEvent(eventByte);
    appendChannelMessage(text, eventByte);
}

void readChannelEvent(uint8_t eventByte) {
    // The data bytes must be read first, since the effects take data1 and data2 from smfRead.
    readMessageData(eventByte);
    channelMessageEffects();
}

std::string describeMetaEvent(uint8_t metaType) {
    std::string text;
    switch (metaType) {
        // The high byte comes first: bytes 1 and 2 give 1 * 256 + 2 = 258.
        case 0x00: text = "Sequence Number: " + std::to_string(metaByte(1) * 256 + metaByte(2)); break;
        case 0x01: text = "Text: " + metaChars(); break;
        case 0x02: text = "Copyright Notice " + metaChars(); break;
        case kMetaTrackName:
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
        case kMetaTempo: text = "Set Tempo        " + tempoText(); break;
        case 0x54: text = "SMPTE Offset:    " + smpteText(); break;
        case kMetaTimeSignature: text = "Time Signature   " + timeSignatureText(); break;
        case 0x59:
            text = "Key Signature    " + keyName(metaByte(1)) + " " + (metaByte(2) == 0 ? "Major" : "minor");
            break;
        case 0x7F: text = "SequencerSpecific"; break;
        default: text = "Undefined Meta " + hexByte(metaType); break;
    }
    // metaChars limits only the file's text, so the label can push the total over: "Text: " with
    // 255 characters makes 261, and the last 6 are dropped.
    if (text.size() > kMaxEventText) text.resize(kMaxEventText);
    return text;
}

TextEnd eventTextEnd(std::string_view text) {
    // Length alone cannot tell a cut text from one that is exactly 255 bytes long, so both count
    // as possibly cut.
    return text.size() >= kMaxEventText ? TextEnd::MayBeCut : TextEnd::Whole;
}

std::string describeEvent() {
    switch (smfRead.status) {
        case kStatusMeta:
            readMetaEvent();
            return describeMetaEvent(smfRead.metaType);
        case kStatusSysex:
            // The data is not shown but must still be passed over, or the next event would be read
            // from inside it.
            skipSysex();
            return "System Exclusive Msg";
        default: return describeChannelEvent(smfRead.eventByte);
    }
}
