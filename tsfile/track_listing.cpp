/*
 * Lists one track, its header, parameters and events, on the screen with page pauses or on the
 * printer. Both routes reset the clock and measure count, find the first sound event position and
 * decode from there until the end event, the end of the file or, on the screen, Esc. They share
 * the listing state: the clock gives each event its position, the line counter decides on pauses,
 * and lastKey tells the caller whether to go on.
 */
#include "tsfile/track_listing.h"

#include <string>

#include "console/colours.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/printer.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "platform/pc_keys.h"
#include "tsfile/decoder.h"
#include "tsfile/listing_context.h"
#include "tsfile/param_block.h"
#include "tsfile/ts10_event_text.h"
#include "tsfile/ts10_format.h"

namespace {

std::string trackHeader(int track) {
    std::string text = std::string(listingContext.isSong ? "Song " : "") + "Track # " +
                       std::to_string(track);
    // Track 0 is never marked as muted; the flag is looked up from track 1 on.
    if (track >= 1 && listingContext.muted[track]) text += "  TRACK MUTED";
    return text;
}

// Damaged data found in a track, for the listing's caller.
void reportDamage(int track, const std::string& what) {
    listing.reporter->damage((listingContext.isSong ? "song track " : "track ") + std::to_string(track) + ": " + what);
}

void startTrackClock() {
    clearMeterMap();
    listing.clock = kClockBeforeTrack;
    startMeasureCount();
}

// Decodes the next event; false when the file ended before any event began, so that nothing
// is left to list (a truncated event that did begin is still listed, its missing bytes 0).
bool nextEvent(uint32_t& position, TrackEvent& event) {
    position = decodeEvent(position, event);
    return !(byteReader.atEnd && event.delayByte < kEventStart);
}

bool endsTrack(const TrackEvent& event) {
    // The end of the file counts as an end too, so a truncated last event is listed once and not
    // decoded again.
    return event.type == kEventEndOfTrack || byteReader.atEnd;
}

void listTrackEventsOnScreen(uint32_t position) {
    TrackEvent event;
    do {
        if (!nextEvent(position, event)) break;
        setColour(kHeadingColour);
        writeText("  " + positionText(listing.clock));
        setColour(kTextColour);
        writeText("  " + eventText(event, listing.clock));
        newLine();
        ++listing.lineCounter;
        // A key typed during the listing takes effect without a pause: Esc ends the track, 'N'
        // turns page pauses off, and another key after 'N' turns them on again.
        if (keyWaiting()) readKey();
        if (listing.lineCounter >= kLinesPerPage && lastKey != 'N') {
            pagePause();
            newLine();
            newLine();
        }
    } while (!endsTrack(event) && lastKey != kKeyEsc);
}

void listTrackOnScreen(int track) {
    const uint32_t pointer = trackPointer(track);
    setColour(kHeadingColour);
    lastKey = kKeyBlank;
    newLine();
    writeText(" Listing for " + trackHeader(track));
    startTrackClock();
    newLine();
    newLine();
    showTrackParams(track);
    if (track >= 1) newLine();
    listing.lineCounter += kTrackHeaderLines;

    if (pointer != 0) {
        const TrackStart start =
            findFirstEvent(trackFilePosition(pointer), TrackStartVariant::Resynchronising);
        // Unsound data is reported, but the listing still goes on from firstEvent unless the file
        // has ended.
        if (!start.sound) {
            reportDamage(track, "ERROR IN TRACK DATA");
            setColour(kWarningColour);
            writeText(" ERROR IN TRACK DATA ");
            newLine();
            newLine();
            listing.lineCounter += kStartErrorLines;
            setColour(kTextColour);
        }
        if (start.fileEnded) {
            reportDamage(track, "the file ends before its first event");
            pressAnyKeyToExit();
            // Acts as an Esc from the user, so listTracks starts no further track and finalPause
            // does not ask again.
            lastKey = kKeyEsc;
            return;
        }
        listTrackEventsOnScreen(start.firstEvent);
    }
    // 'N' holds for one track only. The counter may have run far past a page without pauses, so it
    // is set back before the test below.
    if (lastKey == 'N') {
        lastKey = kKeyBlank;
        listing.lineCounter = 7;
    }
    if (lastKey != kKeyEsc && listing.lineCounter >= kTrackEndPauseLines) {
        pagePause();
        newLine();
    }
}

void listTrackOnPrinter(int track) {
    const uint32_t pointer = trackPointer(track);
    printLine();
    printText("Listing for " + trackHeader(track));
    startTrackClock();
    printLine();
    printLine();
    printTrackParams(track);
    if (track >= 1) printLine();
    printLine();

    if (pointer != 0) {
        const TrackStart start =
            findFirstEvent(trackFilePosition(pointer), TrackStartVariant::Scanning);
        if (!start.sound) {
            reportDamage(track, "ERROR IN TRACK DATA");
            printText("ERROR IN TRACK DATA ");
            printLine();
            printLine();
        }
        // Unlike the screen route, this leaves lastKey alone, so the remaining tracks are still
        // printed.
        if (start.fileEnded) reportDamage(track, "the file ends before its first event");
        uint32_t position = start.firstEvent;
        TrackEvent event;
        while (!start.fileEnded && nextEvent(position, event)) {
            // Taken in its own statement, so that the position is fixed before eventText is handed
            // the clock.
            const std::string at = positionText(listing.clock);
            printLine("  " + at + "  " + eventText(event, listing.clock));
            if (endsTrack(event)) break;
        }
    }
    printLine();
}

}  // namespace

void pagePause() {
    // Reset before the key is read, so lines written afterwards count towards a new page.
    listing.lineCounter = 0;
    pressAnyKeyOrEsc();
}

void listTrack(int track) {
    if (listingSink == ListingSink::Printer)
        listTrackOnPrinter(track);
    else
        listTrackOnScreen(track);
}
