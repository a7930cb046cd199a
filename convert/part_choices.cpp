#include "convert/part_choices.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/services/settings.h"
#include "convert/conversion_state.h"
#include "convert/track_config.h"
#include "convert/track_selection.h"
#include "convert/track_to_ts10.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "smf/event_class.h"
#include "smf/parts.h"
#include "smf/reader.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "smf/selection.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

SmfTrackChoice& choice(int p) { return conversion.tracks[static_cast<size_t>(p)]; }
const SmfPart& part(int p) { return smfParts.parts[static_cast<size_t>(p)]; }

// A track's name is its names, each in quotes and followed by a blank, cut to 60 characters.
// A name that does not end in a quote and its blank was cut: the cut took the closing quote
// of its last name, which the warning puts back, or left only the opening quote of a name,
// which goes.
std::string quotedTrackName(std::string name) {
    const bool whole = name.empty() || name.ends_with("' ");
    const bool emptyNameLeft = name.ends_with("' '");
    if (emptyNameLeft) name.pop_back();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!whole && !emptyNameLeft && !name.empty() && name.back() != '\'') name += '\'';
    return name;
}

std::string partText(int p) {
    const SmfPart& sp = part(p);
    std::string text = "Part " + std::to_string(p) + " (Track " + std::to_string(sp.track) + " ch " +
                       std::to_string(sp.channel + 1);
    const std::string trackName = quotedTrackName(smfTracks[static_cast<size_t>(sp.track)].name);
    if (!trackName.empty()) text += " " + trackName;
    return text + "), " + std::to_string(sp.noteCount) + (sp.noteCount == 1 ? " note" : " notes");
}

constexpr int kNamedControllers = 4;  // dropped controllers named in the warning

// The words bring their own leading blank; a count of 0 takes the plural.
std::string countText(uint32_t count, const char* one, const char* more) {
    return std::to_string(count) + (count == 1 ? one : more);
}

// The file plays in a meter the sequence does not keep: a Time Signature of another meter,
// or, when the first one comes after the start, the 4/4 the file begins in.
bool meterChangesDropped(uint8_t numerator, uint8_t denominatorCode) {
    bool setAtStart = false;
    // Entries are numbered from 1, and the cap keeps the index inside the table whatever the count
    // says.
    const int entries = std::min(meterMap.count, kMaxMeterEntries);
    for (int i = 1; i <= entries; ++i) {
        const MeterEntry& e = meterMap.entries[static_cast<size_t>(i)];
        if (e.numerator != numerator || e.denominatorCode != denominatorCode) return true;
        setAtStart = setAtStart || e.startClock <= 0;
    }
    // Reached only when every entry equals the kept meter. If 3/4 is kept and first set at clock
    // 480, the file still opens in 4/4, so a change is lost; denominator code 2 stands for a
    // quarter, as a power of two.
    return entries > 0 && !setAtStart && (numerator != 4 || denominatorCode != 2);
}

// What the tempo track of a format 1 file holds besides tempo and meter: a track 1 without
// notes is not converted, so its convertible events are named.
void tempoTrackWarning(std::vector<std::string>& w) {
    if (smfHeader.format != 1 || firstTransferMidiTrack() == 1) return;
    const uint32_t others = smfTracks[1].otherCount;
    if (others > 0) w.push_back(" Left out: Track 1, the tempo track, " + countText(others, " other event", " other events"));
}

// The part whose first Program Change the parts on `channel` without one of their own take
// (partStart); 0 when no part of the channel sets a program.
int channelProgramPart(uint8_t channel) {
    for (int q = 1; q <= smfParts.count; ++q)
        if (part(q).channel == channel && part(q).firstProgram != kNoProgram) return q;
    return 0;
}

// Part p becomes a TS-10 track: it is among the first twelve parts selected.
bool isTransferred(int p) {
    int before = 0;
    for (int q = firstTransferTrack(); q < p; ++q)
        if (choice(q).selected) ++before;
    return choice(p).selected && before < kTrackCount;
}

// The first Program Change of part p sounds in the sequence: a part that is transferred takes
// it, on the same channel and without a program of its own. Otherwise it is lost with p.
bool programCarried(int p) {
    if (!settings.splitChannels || channelProgramPart(part(p).channel) != p) return false;
    for (int r = firstTransferTrack(); r <= lastTransferTrack(); ++r)
        if (part(r).channel == part(p).channel && part(r).firstProgram == kNoProgram && isTransferred(r)) return true;
    return false;
}

// The events of a part without notes that are lost with it: all but a first Program Change
// that another part takes over.
uint32_t eventsOfNotelessPart(int p) {
    const bool programCounted = classAllowed(kClassPatchChange) && programCarried(p);
    return part(p).otherCount - (programCounted && part(p).otherCount > 0 ? 1 : 0);
}

// The parts that are not transferred: those that qualify when more qualify than the sequence
// takes, and, with the split, those without notes that the default choice passes over.
void leftOutPartWarnings(std::vector<std::string>& w) {
    int qualifying = 0;
    for (int p = firstTransferTrack(); p <= lastTransferTrack(); ++p)
        if (partQualifies(p)) ++qualifying;
    int transferred = 0;
    for (int p = firstTransferTrack(); p <= lastTransferTrack(); ++p) {
        if (choice(p).selected && transferred < kTrackCount) {
            ++transferred;
        } else if (partQualifies(p)) {
            if (qualifying > kTrackCount) w.push_back(" Left out: " + partText(p));
        } else if (const uint32_t events = eventsOfNotelessPart(p); events > 0) {
            w.push_back(" Left out: " + partText(p) + ", " + countText(events, " other event", " other events"));
        }
    }
}

// A part without a Program Change of its own plays with the program its channel has in the
// file, set by another part on that channel (a MIDI program belongs to the channel, not to
// the track).
void takeChannelProgram(TsTrackStart& start) {
    const int q = channelProgramPart(start.channel);
    if (q == 0) return;
    start.program = part(q).firstProgram;
    start.bank = part(q).bank;
}

}  // namespace

void scanPartsAsSettingsSay(Reporter& reporter) {
    readyAcceptedMidiFile();
    resetConversionState();
    if (settings.drumSelector < kFirstUnusedSelector) conversion.drumSelection = settings.drumSelector;
    scanSmfTracksTo(reporter);
    markDrumParts();
}

void markDrumParts() {
    const uint16_t n = conversion.drumSelection;
    // Starts at part 1 rather than at the first transferable one, so a part that is not
    // transferred may be marked as well.
    for (int p = 1; p <= lastTransferTrack(); ++p) {
        bool drum = false;
        // With no selection made, the split alone marks the parts on the General MIDI drum
        // channel. A chosen channel counts from 1, so 10 matches stored channel 9; a chosen track
        // marks every part that came from it.
        if (n == 0) drum = settings.splitChannels && part(p).channel == kGmDrumChannel;
        else if (settings.drumSelectorIsChannel) drum = part(p).channel == n - 1;
        else drum = n <= kMaxScanTracks && part(p).track == n;
        // Marks are set but not cleared here, so those of an earlier selection last until the
        // conversion state is reset.
        if (drum) choice(p).drumTrack = true;
    }
}

bool isDrumPart(int p) {
    // "Every track" is answered from the selection itself, since 99 is above the highest track
    // number and markDrumParts marks no part for it.
    return choice(p).drumTrack || (!settings.drumSelectorIsChannel && conversion.drumSelection == kDrumEveryTrack);
}

TsTrackStart partStart(int p) {
    TsTrackStart start{part(p).channel, part(p).firstProgram, part(p).bank};
    if (settings.splitChannels && start.program == kNoProgram) takeChannelProgram(start);
    start.drumPatch = settings.splitChannels && isDrumPart(p);
    start.used = true;
    return start;
}

void collectConversionWarnings(const TrackConfig& entry) {
    std::vector<std::string>& w = conversion.warnings;
    w.clear();
    const int keptTempo = entry.bytes[kEntryTempoAt];
    const uint8_t keptNumerator = entry.bytes[kEntryMeterAt];
    const uint8_t keptDenominatorCode = entry.bytes[kEntryMeterAt + 1];
    if (smfScan.tempoChanges > 0)
        w.push_back(" " + countText(smfScan.tempoChanges, " Tempo change", " Tempo changes") +
                    " dropped: the sequence keeps Tempo " + std::to_string(keptTempo));
    if (smfScan.tempo > kMaxEntryTempo && keptTempo == kMaxEntryTempo)
        w.push_back(" Tempo " + std::to_string(smfScan.tempo) + " is kept as " + std::to_string(kMaxEntryTempo) +
                    ", the fastest a sequence holds");
    if (meterChangesDropped(keptNumerator, keptDenominatorCode))
        w.push_back(" Time Signature changes dropped: the sequence keeps " +
                    timeSignatureText(keptNumerator, keptDenominatorCode));
    if (smfScan.lyrics > 0 || smfScan.sysexMessages > 0) {
        std::string what = smfScan.lyrics > 0 ? countText(smfScan.lyrics, " Lyric", " Lyrics") : "";
        if (smfScan.lyrics > 0 && smfScan.sysexMessages > 0) what += " and ";
        if (smfScan.sysexMessages > 0)
            what += countText(smfScan.sysexMessages, " System Exclusive message", " System Exclusive messages");
        w.push_back(" " + what + " dropped: a sequence holds none");
    }
    tempoTrackWarning(w);
    leftOutPartWarnings(w);
}

void collectTransferWarnings() {
    std::vector<std::string>& w = conversion.warnings;
    if (conversion.shortenedNotes > 0)
        w.push_back(" " + countText(conversion.shortenedNotes, " Note", " Notes") + " shortened to " +
                    std::to_string(kMaxNoteDuration) + " Clocks, the longest a TS-10 note holds");
    if (conversion.droppedControllerEvents > 0) {
        // The first few numbers keep the line within the screen's width.
        std::string numbers;
        int named = 0;
        for (size_t c = 0; c < conversion.droppedControllers.size(); ++c) {
            if (!conversion.droppedControllers[c]) continue;
            // The fifth dropped controller ends the list: 3, 5, 20, 21 and 22 give "3, 5, 20, 21
            // ...", while the count in front still covers all the events.
            if (++named > kNamedControllers) {
                numbers += " ...";
                break;
            }
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(c);
        }
        w.push_back(" " + countText(conversion.droppedControllerEvents, " Controller event", " Controller events") +
                    " dropped (no TS-10 counterpart): " + numbers);
    }
    if (conversion.movedNotes > 0)
        w.push_back(" " + countText(conversion.movedNotes, " Note", " Notes") +
                    " outside A0 to C8 moved by octaves into the TS-10's keys");
}
