#include "smf/scan.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/services/settings.h"
#include "console/colours.h"
#include "console/file_text.h"
#include "console/line_breaking.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "smf/event_class.h"
#include "smf/event_statistics.h"
#include "smf/midi_event_text.h"
#include "smf/midi_listing.h"
#include "smf/parts.h"
#include "smf/reader.h"
#include "smf/scan_results.h"
#include "smf/time_division.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr size_t kMaxScanText = 80;
constexpr uint8_t kLastTextMeta = 0x07;

// The order in which the report names the classes a file uses.
constexpr std::array<int, kFilterCount> kReportOrder{1, 2, 3, 9, 6, 16, 5, 4, 10, 11,
                                                     12, 13, 14, 15, 8, 7, 17, 18, 19, 20};

struct ScanWork {
    int32_t greatestEndClock = 0;
    // The clock past which the current track's events are too late for a sequence, in the
    // meter in force up to the tick lateUntilTick.
    int64_t lateClock = 0;
    int32_t lateUntilTick = INT32_MIN;
    uint8_t firstChannel = kNoChannel;
    uint32_t tempoInForce = kDefaultTempoMicroseconds;
    Reporter* reporter = nullptr;
};

enum class TrackEnd { Read, FileEnded, NotFound };

void showWarningLine(const std::string& text) {
    setColour(kWarningColour);
    writeText(text);
    newLine();
    setColour(kTextColour);
}

// Damage found in the file, in the report and to the reporter, and kept for the end of the
// conversion: track t (0 for none) is named where the report's heading does not stand above.
void damageLine(ScanWork& work, const std::string& text, int t = 0) {
    showWarningLine(text);
    const std::string what = withoutBlanksAround(text);
    work.reporter->damage((t > 0 ? "track " + std::to_string(t) + ": " : "") + what);
    smfScan.damage.push_back(" " + (t > 0 ? "Track " + std::to_string(t) + ": " : "") + what);
}

// What the conversion has no room for in a file that is whole: a warning, not damage.
void lossLine(ScanWork& work, const std::string& text) {
    showWarningLine(text);
    work.reporter->warning(withoutBlanksAround(text));
}

// A sequence holds one tempo: a Set Tempo after the start that changes the tempo in force is
// counted, so that the conversion can say what it drops. The start is clock 0: a Set Tempo a
// few ticks in, before the sequence's first clock (as some programs write the tempo at tick
// 1), is the tempo the sequence starts with, and so is the last of several there.
void countTempoChange(ScanWork& work) {
    if (smfRead.metaType != kMetaTempo || smfRead.metaLength < 3) return;
    const uint32_t microseconds = metaTempoMicroseconds();
    if (!atFileStart() && microseconds != work.tempoInForce) ++smfScan.tempoChanges;
    work.tempoInForce = microseconds;
}

// A text event on a line of its own, one blank in. A text longer than the window's row (a
// long copyright or track name) is broken at blanks, each row one blank in as the first, so
// that no word is cut at the window's edge.
void showEventText(const std::string& text) {
    const ScreenText shown = screenTextOf(text, kMaxScanText, eventTextEnd(text));
    const size_t width = static_cast<size_t>(kWorkWindow.right - kWorkWindow.left + 1) - 1;
    for (const std::string& row : breakAtBlanks(shown.cells, width)) {
        writeText(" ");
        // Codes such as 13 in a UTF-8 text are pictures (a note), not a carriage return.
        if (shown.decoded) writeCharacters(row);
        else writeText(row);
        newLine();
    }
}

void scanMetaEvent(ScanWork& work) {
    readMetaEvent();
    countTempoChange(work);
    if (smfRead.metaType == kMetaLyric) ++smfScan.lyrics;
    const std::string text = describeMetaEvent(smfRead.metaType);
    if (smfRead.metaType > kLastTextMeta) return;
    showEventText(text);
}

// One event of the track, as every walk reads it; only the texts of text events are shown,
// so no other text is made.
void scanEvent(ScanWork& work) {
    const uint8_t status = smfRead.status;
    if (status < 0x80) {
        skipStrayData(smfRead.eventByte);
    } else if (status == kStatusMeta) {
        scanMetaEvent(work);
    } else if (status == kStatusSysex) {
        skipSysex();
        ++smfScan.sysexMessages;
    } else {
        // The two hooks bracket the reading of the data bytes, so the second finds the message
        // complete. System messages have their data read too, but touch neither the hooks nor the
        // first channel.
        if (status < kStatusSystemFirst) beforeChannelMessage(status);
        readChannelEvent(smfRead.eventByte);
        if (status < kStatusSystemFirst) {
            afterChannelMessage(status);
            if (work.firstChannel == kNoChannel) work.firstChannel = status & kChannelBits;
        }
    }
}

// No meter has measures shorter than this: positions below 65535 of them cannot be too late.
constexpr int32_t kShortestMeasure = 6;  // 1/64
constexpr int64_t kSurelyInSequence = int64_t{kMaxSequenceMeasures} * kShortestMeasure;

// The event just started lies past what a TS-10 sequence holds: past its 65535 measures in the
// meter in force, or at the largest clock or tick 32 bits count, where positions stop.
bool tooLateForASequence(ScanWork& work) {
    const int64_t clock = smfRead.absoluteClock;
    if (clock < kSurelyInSequence && smfRead.absoluteTick < INT32_MAX) return false;
    if (smfRead.absoluteTick == INT32_MAX || clock >= INT32_MAX) return true;
    const int32_t tick = meterTick();
    if (tick > work.lateUntilTick) {
        followMeterMap(tick);
        work.lateClock = int64_t{kMaxSequenceMeasures} * std::max(meterTiming.clocksPerMeasure, int32_t{1});
        work.lateUntilTick = meterInForceUntil(tick);
    }
    return clock > work.lateClock;
}

// The track stops before the event that starts at `from`, at `tick` and `clock`: damage, said.
TrackEnd stopLateTrack(int t, ScanWork& work, uint32_t from, int32_t tick, int32_t clock) {
    const int32_t lateTick = smfRead.absoluteTick;
    smfTracks[t].lateFrom = from;
    smfRead.absoluteTick = tick;
    smfRead.absoluteClock = clock;
    followMeterMap(meterTick());
    const std::string text =
        " Events from Tick " + std::to_string(lateTick) + " on are past what a TS-10 Sequence holds: left out";
    damageLine(work, text, t);
    return TrackEnd::Read;
}

TrackEnd scanEvents(int t, ScanWork& work) {
    while (!trackEndReached()) {
        const uint32_t from = byteReader.position;
        const int32_t tick = smfRead.absoluteTick;
        const int32_t clock = smfRead.absoluteClock;
        readEventStart();
        if (tooLateForASequence(work)) return stopLateTrack(t, work, from, tick, clock);
        // The measure state follows the meter map as the listing's positions would, where it
        // counts: for a Time Signature, which is recorded from it, and at the track's end.
        if (smfRead.status == kStatusMeta) followMeterMap(meterTick());
        if (byteReader.atEnd) break;
        scanEvent(work);
        if (byteReader.atEnd) break;
        if (smfRead.status == kStatusMeta && smfRead.metaType == kMetaEndOfTrack) return TrackEnd::Read;
    }
    followMeterMap(meterTick());
    if (!byteReader.atEnd) return TrackEnd::Read;
    damageLine(work, " End of File before End of Track", t);
    return TrackEnd::FileEnded;
}

void measureTrackEnd(ScanWork& work) {
    SmfScanSummary& s = smfScan;
    const int32_t clock = smfRead.absoluteClock;
    const int32_t perMeasure = meterTiming.clocksPerMeasure > 0 ? meterTiming.clocksPerMeasure : 1;
    // A track ending exactly on a bar line does not open another measure: at 384 clocks per
    // measure, clock 384 gives 383 / 384 + 1 = 1 and clock 385 gives 2.
    const int32_t ts10EndMeasure = (clock - 1) / perMeasure + 1;
    // Length and meter are taken together from the track that ends latest; on a tie the earlier
    // track stays. If no track ends past clock 0, the measures stay 0 and the meter keeps its
    // earlier value.
    if (clock > work.greatestEndClock) {
        s.ts10Measures = static_cast<uint32_t>(ts10EndMeasure);
        work.greatestEndClock = clock;
        s.ts10Numerator = measureState.numerator;
        s.ts10DenominatorCode = measureState.denominatorCode;
        s.ts10ClocksPerMeasure = static_cast<uint32_t>(meterTiming.clocksPerMeasure);
    }
    const int32_t smfEndMeasure = endMeasureOf(meterTick());
    // The sign is tested before the cast, since a negative measure would turn into a huge unsigned
    // one.
    if (smfEndMeasure > 0 && static_cast<uint32_t>(smfEndMeasure) > s.smfMeasures)
        s.smfMeasures = static_cast<uint32_t>(smfEndMeasure);
}

void keepTrackResults(int t, const ScanWork& work) {
    const EventStatistics& st = eventStats;
    SmfTrackInfo& info = smfTracks[t];
    info.trackPosition = trackPositions.current;
    info.name = st.nameCollection.substr(0, cutLengthBetweenCharacters(st.nameCollection, kMaxTrackName));
    info.plainName = st.firstName;
    info.noteCount = st.noteCount;
    info.otherCount = st.otherCount;
    info.firstChannel = work.firstChannel == kNoChannel ? 0 : work.firstChannel;
    info.firstProgram = st.firstProgram;
    info.bank = st.bank;
    if (st.noteCount >= 1) {
        writeText(" NoteCount: " + std::to_string(st.noteCount));
        if (st.rolandHint) writeText(" ** Roland **");
        if (st.yamahaHint) writeText(" ** Yamaha **");
        newLine();
    }
}

TrackEnd scanTrack(int t, ScanWork& work) {
    startTrackStatistics();
    smfTracks[t] = SmfTrackInfo{};
    work.firstChannel = kNoChannel;
    work.lateUntilTick = INT32_MIN;
    startTrackChannels(t);
    setColour(kHeadingColour);
    writeLine(" Track # " + std::to_string(t));
    setColour(kTextColour);
    if (!checkTrackChunk(t)) {
        damageLine(work, " Error in Previous Track Length ", t);
        if (!searchTrackChunk(t)) {
            damageLine(work, " End of File: Track " + std::to_string(t) + " not found");
            return TrackEnd::NotFound;
        }
    }
    const uint32_t length = readTrackLength();
    startTrackRead(length);
    if (t == 1) clearMeterMap();
    startMeasureCount();
    const TrackEnd end = scanEvents(t, work);
    endTrackChannels();
    measureTrackEnd(work);
    advanceTrackPositions(length);
    keepTrackResults(t, work);
    return end;
}

void reportTempoAndMeasures() {
    SmfScanSummary& s = smfScan;
    newLine();
    setColour(kHeadingColour);
    // 0 means that no Set Tempo was seen.
    if (eventStats.fileTempo == 0) eventStats.fileTempo = kDefaultTempo;
    s.tempo = eventStats.fileTempo;
    writeText(" Tempo: " + std::to_string(s.tempo) + "    Measures: " + std::to_string(s.smfMeasures) + "    ");
    if (s.smfMeasures != s.ts10Measures)
        writeText(std::string("TS-10") + " Measures: " + std::to_string(s.ts10Measures) + " at " +
                  timeSignatureText(s.ts10Numerator, s.ts10DenominatorCode));
    // The last track walked leaves the meter state at its own end; it is set back to measure 1 at
    // clock 0, in the meter of the track that ends latest, before reportLastClocks writes its
    // positions.
    setMeter(s.ts10Numerator, s.ts10DenominatorCode);
    measureState.measureBase = 1;
    measureState.clockBase = 0;
    newLine();
    newLine();
}

void reportLastClocks() {
    const SmfScanSummary& s = smfScan;
    writeText(std::string(" Last ") + "TS-10" + " Note Off will occur at:" + clockPositionText(s.lastNoteClock));
    if (s.lastEventClock > s.lastNoteClock) writeText("    Last Event at:" + clockPositionText(s.lastEventClock));
    newLine();
    newLine();
}

void reportClassesSeen() {
    setColour(kHeadingColour);
    writeText(" Controllers: ");
    setColour(kTextColour);
    // kReportOrder holds each class from 1 to 20 once; a class missing from it would go unnamed
    // even when seen.
    for (int c : kReportOrder)
        if (smfScan.classSeen[c]) showClassName(c);
    // showClassName leaves high or low video switched on.
    setColour(kTextColour);
    newLine();
}

}  // namespace

void showClassName(int eventClass) {
    if (classAllowed(eventClass)) highVideo();
    else lowVideo();
    writeText(classReportName(eventClass));
}

void scanSmfTracks() { scanSmfTracksTo(menuReporter); }

void scanSmfTracksTo(Reporter& reporter) {
    newLine();
    writeText(" Please wait - reading tracks . . . ");
    newLine();
    eventStats.classSeen.fill(false);
    eventStats.lastEventClock = 0;
    eventStats.lastNoteClock = 0;
    smfScan.smfMeasures = 0;
    smfScan.ts10Measures = 0;
    smfScan.scannedTracks = 0;
    smfScan.tempoChanges = 0;
    smfScan.lyrics = 0;
    smfScan.sysexMessages = 0;
    smfScan.damage.clear();
    trackPositions.next = kFirstTrackPosition;
    trackPositions.search = 0;

    ScanWork work;
    work.reporter = &reporter;
    const int tracks = std::min<int>(smfHeader.trackCount, kMaxScanTracks);
    TrackEnd end = TrackEnd::Read;
    for (int t = 1; t <= tracks && end == TrackEnd::Read; ++t) {
        end = scanTrack(t, work);
        if (end != TrackEnd::NotFound) smfScan.scannedTracks = t;
    }
    if (end == TrackEnd::Read && smfHeader.trackCount > kMaxScanTracks)
        lossLine(work, " Only " + std::to_string(kMaxScanTracks) + " Tracks are read: Tracks " +
                           std::to_string(kMaxScanTracks + 1) + " to " + std::to_string(smfHeader.trackCount) +
                           " are left out");

    buildParts();
    if (smfParts.leftOut > 0)
        lossLine(work, " " + std::to_string(smfParts.leftOut) + " Parts are left out: a conversion takes the first " +
                           std::to_string(kMaxParts));

    smfScan.lastNoteClock = eventStats.lastNoteClock;
    smfScan.lastEventClock = eventStats.lastEventClock;
    smfScan.classSeen = eventStats.classSeen;
    reportTempoAndMeasures();
    reportLastClocks();
    reportClassesSeen();
}
