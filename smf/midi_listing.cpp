#include "smf/midi_listing.h"

#include <algorithm>

#include "console/colours.h"
#include "console/file_text.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/printer.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "platform/pc_keys.h"
#include "smf/midi_event_text.h"
#include "smf/note_length.h"
#include "smf/reader.h"
#include "smf/tick_clock.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr size_t kPrintBufferSize = 64 * 1024;
constexpr const char* kTrackLengthError = " Error in Previous Track Length ";
constexpr const char* kSearching = " Searching for next track.";

// How one track's walk ended.
enum class TrackEnd { Listed, FileEnded, NotFound };

// Every line goes either to the screen or, gathered in blocks, to the printer.
void put(const std::string& text) {
    if (smfListing.printer) appendPrintable(smfListing.printBuffer, text);
    else writeText(text);
}

void flushPrinter() {
    if (smfListing.printBuffer.empty()) return;
    printGathered(smfListing.printBuffer);
    smfListing.printBuffer.clear();
}

void endLine() {
    if (!smfListing.printer) {
        newLine();
        return;
    }
    smfListing.printBuffer += "\r\n";
    if (smfListing.printBuffer.size() >= kPrintBufferSize) flushPrinter();
}

void putLine(const std::string& text) {
    put(text);
    endLine();
}

// An event line ends in the event's text, which may be a text from the file: the printer gets
// its bytes, the screen its characters.
void putEventLine(const std::string& line, size_t textAt) {
    if (smfListing.printer) {
        putLine(line);
        return;
    }
    writeFileText(line, kWholeText, eventTextEnd(std::string_view(line).substr(textAt)));
    newLine();
}

std::string aboutTrack(int t) { return "track " + std::to_string(t) + ": "; }

void reportDisplacedTrack(int t) {
    smfListing.reporter->damage(aboutTrack(t) + withoutBlanksAround(kTrackLengthError));
    if (smfListing.printer) {
        endLine();
        putLine(std::string(kTrackLengthError) + kSearching);
    } else {
        writeText("\a");
        newLine();
        setColour(kWarningColour);
        writeText(kTrackLengthError);
        setColour(kTextColour);
        writeText(kSearching);
        newLine();
    }
    smfListing.lineCounter += 2;
}

// A data byte while the track has no status yet: a note on channel 1 without a status,
// listed with its length when it sounds.
std::string strayNoteText() {
    const uint8_t note = smfRead.eventByte;
    const uint8_t velocity = readByte();
    smfListing.lastVelocity = velocity;
    if (!smfListing.noteOnFlag || velocity == 0) return "";
    const int32_t clocks = clockOfTick(noteLengthAhead(note));
    return "Note:           " + noteName(note) + " Vel:" + numberText(velocity, 4) + "  " + lengthText(clocks);
}

// The event's text, appended to the line.
void appendEventText(std::string& line) {
    SmfListingState& l = smfListing;
    const uint8_t status = smfRead.status;
    if (status < 0x80) {
        line += strayNoteText();
        return;
    }
    if (status == kStatusMeta || status == kStatusSysex) {
        line += describeEvent();
        return;
    }
    appendChannelEvent(line, smfRead.eventByte);
    line += "  ";
    if ((status & kStatusBits) == kStatusNoteOff || (status & kStatusBits) == kStatusNoteOn) {
        l.noteOnFlag = (status & kStatusBits) == kStatusNoteOn;
        l.lastVelocity = smfRead.data2;
    }
}

void pauseWhenThePageIsFull() {
    SmfListingState& l = smfListing;
    ++l.lineCounter;
    if (!l.printer && l.lineCounter > kLinesPerScreenPage && lastKey != kKeyEsc && lastKey != 'N') {
        l.lineCounter = 0;
        readKey();
    }
    // Looking at the keyboard costs a system call on a terminal; the printer listing, which
    // never pauses, does it every few lines, still long before a person could notice.
    if (l.printer && ++l.linesSincePoll < kPrinterLinesPerKeyPoll) return;
    l.linesSincePoll = 0;
    if (keyWaiting()) readKey();
}

// A line of the listing that tells where the file ended; `about` names the track for the
// reporter, or is empty.
void reportEndOfFile(const std::string& what, const std::string& about) {
    smfListing.reporter->damage(about + withoutBlanksAround(what));
    setColour(kWarningColour);
    put(what);
    setColour(kTextColour);
    endLine();
    ++smfListing.lineCounter;
}

// The events of the current track, up to its End of Track, the end of its chunk or Esc.
TrackEnd listEvents(int t) {
    while (lastKey != kKeyEsc && !trackEndReached()) {
        setColour(kTextColour);
        readEventStart();
        if (byteReader.atEnd) {
            reportEndOfFile(" End of File before End of Track", aboutTrack(t));
            return TrackEnd::FileEnded;
        }
        // The position in the file's measures first: it brings the measure state to the
        // meter in force, from which the TS-10 position counts.
        std::string& line = smfListing.line;
        line.clear();
        line += ' ';
        appendPositionText(line, meterTick());
        line += "   ";
        appendClockPositionText(line, smfRead.absoluteClock);
        line += "  ";
        const size_t textAt = line.size();
        appendEventText(line);
        if (byteReader.atEnd) {
            reportEndOfFile(" End of File inside an Event", aboutTrack(t));
            return TrackEnd::FileEnded;
        }
        putEventLine(line, textAt);
        pauseWhenThePageIsFull();
        if (smfRead.status == kStatusMeta && smfRead.metaType == kMetaEndOfTrack) break;
    }
    return TrackEnd::Listed;
}

void listTrackBars() {
    SmfListingState& l = smfListing;
    const int32_t measures = endMeasureOf(meterTick());
    if (measures > l.smfMeasures) l.smfMeasures = measures;
    if (l.printer) {
        endLine();
        putLine("Track Bars: " + std::to_string(measures) + " Out of " + std::to_string(l.smfMeasures));
        if (lastKey != kKeyEsc) l.lineCounter += 2;
    } else {
        putLine(" Track Bars: " + std::to_string(measures) + "  Out of " + std::to_string(l.smfMeasures));
        if (lastKey != kKeyEsc) ++l.lineCounter;
    }
}

TrackEnd listTrack(int t) {
    SmfListingState& l = smfListing;
    l.noteOnFlag = true;
    if (!checkTrackChunk(t)) {
        reportDisplacedTrack(t);
        if (!searchTrackChunk(t)) {
            reportEndOfFile(" End of File: Track " + std::to_string(t) + " not found", "");
            return TrackEnd::NotFound;
        }
    }
    const uint32_t length = readTrackLength();
    startTrackRead(length);
    setColour(kHeadingColour);
    l.lineCounter += 2;
    startMeasureCount();
    if (t == 1) clearMeterMap();
    endLine();
    putLine(" Track " + std::to_string(t));
    endLine();

    const TrackEnd end = listEvents(t);
    if (lastKey == 'N' && !l.printer) {
        lastKey = kKeyBlank;
        l.lineCounter = kLineCounterAfterNextKey;
    }
    listTrackBars();
    advanceTrackPositions(length);
    return end;
}

}  // namespace

int32_t endMeasureOf(int32_t tick) {
    const int64_t rel = static_cast<int64_t>(tick) - measureState.tickBase - 1;
    const int64_t perMeasure = meterTiming.ticksPerMeasure > 0 ? meterTiming.ticksPerMeasure : 1;
    const int64_t measure = rel / perMeasure + measureState.measureBase;
    return static_cast<int32_t>(std::clamp<int64_t>(measure, INT32_MIN, INT32_MAX));
}

std::string lengthText(int32_t clocks) {
    const int32_t perMeasure = meterTiming.clocksPerMeasure > 0 ? meterTiming.clocksPerMeasure : 1;
    const int32_t m = clocks / perMeasure;
    const int32_t r = clocks - m * perMeasure;
    const int32_t q = r / kClocksPerQuarter;
    const int32_t k = r - q * kClocksPerQuarter;
    return numberText(m, 3) + "." + numberText(q, 2) + "." + numberText(k, 2);
}

void listSmfTracks() {
    askListingSink();
    if (lastKey == kKeyEsc) {
        smfListing.lineCounter = 0;
        lastKey = kKeyBlank;
        return;
    }
    listMidiFile(listingSink, menuReporter);
}

void listMidiFile(ListingSink sink, Reporter& reporter) {
    SmfListingState& l = smfListing;
    l.smfMeasures = 0;
    l.lineCounter = kLinesBeforeListing;
    trackPositions.search = 0;
    trackPositions.next = kFirstTrackPosition;
    lastKey = kKeyBlank;
    l.printer = sink == ListingSink::Printer;
    l.reporter = &reporter;
    for (int t = 1; t <= smfHeader.trackCount && lastKey != kKeyEsc; ++t)
        if (listTrack(t) != TrackEnd::Listed) break;
    if (l.printer) {
        flushPrinter();
        l.lineCounter = 0;
    }
    l.printer = false;
    l.reporter = &menuReporter;
    lastKey = kKeyBlank;
}

void resetSmfListing() { smfListing = SmfListingState{}; }
