/*
 * Lists one picked sequence or song: its header, then a song's steps, then the events of its
 * tracks, in pages on the screen or straight to the printer. listTs10Entry sets the sink, line
 * counter and reporter, has the entry's header loaded into listingContext and branches to the song
 * or the sequence routine. The header builders read that shared context, so the load has to come
 * first. Between stages, lastKey carries an Esc onwards and listing.lineCounter carries the screen
 * lines used since the last pause.
 */
#include "tsfile/sequence_listing.h"

#include <string>
#include <vector>

#include "console/colours.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/printer.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "platform/pc_keys.h"
#include "tsfile/container.h"
#include "tsfile/decoder.h"
#include "tsfile/listing_context.h"
#include "tsfile/param_block.h"
#include "tsfile/track_listing.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

// A header line: pieces that are labels or values, as the track parameter block has them.
using HeaderLine = ParamLine;

ParamPiece label(std::string text) { return {std::move(text), true}; }
ParamPiece value(std::string text) { return {std::move(text), false}; }

// With no layered track even the label is left out, so the header line ends after the selected
// track. Layered tracks 2 and 5 give the label followed by "   2   5".
std::string layeredText(const std::string& label) {
    if (listingContext.layeredTracks.empty()) return "";
    std::string text = label;
    for (uint8_t t : listingContext.layeredTracks) text += numberText(t, 4);
    return text;
}

std::string punchText() {
    const ListingContext& c = listingContext;
    return "Punch In:" + positionText(static_cast<int32_t>(c.punchIn)) + "   Punch Out:" +
           positionText(static_cast<int32_t>(c.punchOut));
}

// The four header lines of a sequence, without their leading blank.
std::vector<std::string> sequenceHeader() {
    const ListingContext& c = listingContext;
    // The tempo goes in as the plain number here, while songHeader passes its tempo through
    // songTempoText, so the two cannot share one line builder as they stand.
    return {
        "Sequence: " + c.name + "     Effect: " + effectName(c.effect),
        std::to_string(c.measures) + " Measures    " +
            timeSignatureText(c.numerator, c.denominatorCode) +
            "    Tempo: " + std::to_string(c.tempo) + "    Time: " + sequencePlayTime(c),
        punchText(),
        "Selected Track:" + numberText(c.selectedTrack, 3) + layeredText("    Layered Tracks:"),
    };
}

// Builds pieces instead of whole strings, so that the screen can colour labels and values apart
// while the printer joins them with plainText. The leading blank is part of each first label; for
// a sequence, showSequenceHeader adds it.
std::vector<HeaderLine> songHeader() {
    const ListingContext& c = listingContext;
    return {
        {label(" Song: "), value(c.name), label("    Song Steps: "),
         value(std::to_string(c.songSteps)), label("    Tempo: "), value(songTempoText(c.tempo))},
        {label(" Effect: "), value(effectName(c.effect)), label("   "),
         value(timeSignatureText(c.numerator, c.denominatorCode)), label(" For "),
         value(std::to_string(c.measures)), label(" Measures")},
        {label(" Punch In:"), value(positionText(static_cast<int32_t>(c.punchIn))),
         label("   Punch Out:"), value(positionText(static_cast<int32_t>(c.punchOut)))},
        {label(" Selected Song Track:"), value(numberText(c.selectedTrack, 3)),
         label(layeredText("    Layered Song Tracks:"))},
    };
}

void writePieces(const HeaderLine& line) {
    for (const ParamPiece& piece : line) {
        setColour(piece.isLabel ? kHeadingColour : kTextColour);
        writeText(piece.text);
    }
}

std::string plainText(const HeaderLine& line) {
    std::string text;
    for (const ParamPiece& piece : line) text += piece.text;
    return text;
}

void startListingScreen() {
    clearWindow();
    gotoXY(1, 3);
}

// Between tracks of a printer listing the keyboard is polled, so that Esc stops the rest.
void pollKeyboard() {
    if (keyWaiting()) readKey();
}

// Track 0 (for a sequence also when its pointer is 0), then every track that holds data,
// until Esc.
void listTracks(bool alwaysTrackZero) {
    for (int t = 0; t <= kTrackCount; ++t) {
        if (listingSink == ListingSink::Printer) pollKeyboard();
        // Tested before each track, so an Esc left by the song steps, by a pause in the previous
        // track or by the poll above ends the loop before another track starts.
        if (lastKey == kKeyEsc) return;
        // Track 0 is listed here whatever its pointer holds, and the continue keeps the pointer
        // test below from listing it a second time.
        if (t == 0 && alwaysTrackZero) {
            listTrack(0);
            continue;
        }
        if (trackPointer(t) != 0) listTrack(t);
    }
}

void finalPause() {
    // A counter of 0 means that a pause has just been taken and nothing was counted since, so the
    // user is not asked for a second key.
    if (lastKey != kKeyEsc && listing.lineCounter > 0) {
        pagePause();
        newLine();
    }
}

void listSequenceOnScreen() {
    startListingScreen();
    showSequenceHeader();
    listing.lineCounter = kSequenceHeaderLines;
    // A sequence without measures shows only its header, but the pause still keeps it on
    // the screen until the user has read it.
    if (listingContext.measures > 0) listTracks(true);
    finalPause();
}

void listSequenceOnPrinter() {
    const ListingContext& c = listingContext;
    newLine();
    writeText(" Sequence: " + c.name + "    " + timeSignatureText(c.numerator, c.denominatorCode));
    newLine();
    newLine();
    for (const std::string& line : sequenceHeader()) {
        printLine(line);
        printLine();
    }
    if (c.measures > 0) listTracks(true);
    printFormFeed();
    // An Esc that stopped the printout has done its work; left in lastKey, it would also end the
    // browser's page loop.
    lastKey = kKeyBlank;
}

// Reads the next step; false when the file ended before it (nothing is left to list).
bool nextStep(uint32_t& position, SongStep& step) {
    position = readSongStep(position, step);
    return !byteReader.atEnd;
}

void listStepsOnScreen() {
    uint32_t position = songStepsPosition();
    SongStep step;
    for (int number = 1; nextStep(position, step); ++number) {
        setColour(kHeadingColour);
        writeText(" Step" + numberText(number, 3));
        setColour(kTextColour);
        writeText(stepBody(step));
        newLine();
        ++listing.lineCounter;
        // The end marker is tested before the page length, so the last step brings up no pause of
        // its own. Its line stays in the counter for the tracks or finalPause.
        if (isEndOfSong(step)) break;
        if (listing.lineCounter >= kLinesPerPage) {
            pagePause();
            newLine();
            newLine();
            if (lastKey == kKeyEsc) break;
        }
    }
}

void listStepsOnPrinter() {
    uint32_t position = songStepsPosition();
    SongStep step;
    for (int number = 1; nextStep(position, step); ++number) {
        printLine(" Step" + numberText(number, 3) + stepBody(step));
        // Polling after the line is printed lets the current step finish. An Esc then ends the
        // steps, and listSong skips the tracks for the same key.
        pollKeyboard();
        if (isEndOfSong(step) || lastKey == kKeyEsc) break;
    }
}

void writeSongHeaderOnScreen() {
    startListingScreen();
    showSongHeader();
}

}  // namespace

void showSequenceHeader() {
    for (const std::string& line : sequenceHeader()) {
        writeText(" " + line);
        newLine();
        newLine();
    }
}

void showSongHeader() {
    for (const HeaderLine& line : songHeader()) {
        writePieces(line);
        newLine();
        newLine();
    }
    // writePieces leaves the colour of its last piece set, so the text colour is restored for
    // whatever is written next.
    setColour(kTextColour);
}

std::string stepBody(const SongStep& step) {
    if (isEndOfSong(step)) return "   End of Song";
    // sequenceIndex counts from 0 and the listed numbers from 1, so index 0 is shown as sequence
    // 1.
    return stepSequenceText(step.sequenceIndex + 1) + "    " + trackMaskText(step.muteMask, "M-") +
           "   " + trackMaskText(step.transposeMask, "T-") + "  " +
           stepTransposeText(stepTransposition(step)) + numberText(step.repeats, 4) + "x";
}


// In a 30-sequence file the parity of the configuration decides which half of the numbers gets
// names. With configuration 17, n = 31 takes directory name 1 and n = 12 becomes "Sequence 12";
// with 16, n = 12 takes name 12 and n = 31 stays a bare number. A 60-sequence file names its
// numbers directly.
std::string stepSequenceText(int n) {
    const uint8_t type = ts10FileType();
    const bool odd = ts10Configuration() % 2 == 1;
    const int count = sequenceEntryCount(type);
    // Only the names the directory holds are known; a step can name any of 256 sequences.
    auto named = [count](const std::string& lead, int number, int nameNumber) {
        // Keeps the index inside the directory: in a 60-sequence file n = 61 shows kBlankName
        // instead of reading past the listed names.
        const bool inList = nameNumber >= 1 && nameNumber <= count;
        return lead + numberText(number, 2) + ")  " +
               (inList ? seqFile.sequenceNames[nameNumber] : kBlankName);
    };
    if (count == 30) {
        if (odd && n > 30) return named("  (", n, n - 30);
        if (!odd && n <= 30) return named("  (", n, n);
        return "        Sequence" + numberText(n, 3);
    }
    if (count == 60) return named("   (", n, n);
    return "   Sequence" + numberText(n, 3);
}

void listSelection() { listTs10Entry(listingSink, menuReporter); }

void listTs10Entry(ListingSink sink, Reporter& reporter) {
    listingSink = sink;
    listing.lineCounter = kBrowserReportLines;
    listing.reporter = &reporter;
    gotoXY(1, kListingTopRow);
    clearToBottom();
    loadSequenceHeader();
    if (listingContext.isSong)
        listSong();
    else
        listSequence();
    // The caller's reporter may not outlive this call, so the shared pointer goes back to
    // menuReporter before returning.
    listing.reporter = &menuReporter;
    lastKey = kKeyBlank;
}

void listSequence() {
    if (listingSink == ListingSink::Printer)
        listSequenceOnPrinter();
    else
        listSequenceOnScreen();
}

void listSong() {
    // The header goes to the screen for a printer listing too; the printer then gets its own copy
    // below.
    writeSongHeaderOnScreen();
    listing.lineCounter += kSongHeaderLines;
    if (listingSink == ListingSink::Printer) {
        for (const HeaderLine& line : songHeader()) {
            printLine(plainText(line));
            printLine();
        }
        listStepsOnPrinter();
        if (listingContext.measures > 0 && lastKey != kKeyEsc) listTracks(false);
        printFormFeed();
        lastKey = kKeyBlank;
        return;
    }
    listStepsOnScreen();
    if (listingContext.measures > 0 && lastKey != kKeyEsc) listTracks(false);
    finalPause();
}
