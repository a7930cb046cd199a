#include "convert/track_selection.h"

#include <algorithm>
#include <string>

#include "app/services/settings.h"
#include "console/colours.h"
#include "console/file_text.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "convert/conversion_state.h"
#include "platform/pc_keys.h"
#include "smf/parts.h"
#include "smf/reader.h"
#include "smf/scan_results.h"

namespace {

constexpr int kMapRows = 18;              // parts per column of the map
constexpr int kMapFirstRow = 3;           // below the title row
constexpr int kRightColumn = 41;
// A name starts 17 cells into its entry and keeps to its column: up to the window's edge when
// the page has one column, short of the right column (one blank between) when it has two.
constexpr size_t kNameCellsOneColumn = 60;
constexpr size_t kNameCellsTwoColumns = 21;
constexpr size_t kTrackAndChannelCells = 4;  // " tk ch " in place of the four blanks
// The question and the count lie below the longest page, the count where the question's
// clearing does not reach it.
constexpr int kQuestionRow = 21;
constexpr int kCountRow = 22;
constexpr uint8_t kArrow = 26;

SmfTrackChoice& choice(int t) { return conversion.tracks[static_cast<size_t>(t)]; }

const SmfPart& part(int p) { return smfParts.parts[static_cast<size_t>(p)]; }

// The texts that count what the map shows: parts with the split, tracks without it.
const char* unitWord() { return settings.splitChannels ? "Part" : "Track"; }

// The first part of the page that holds part p: pages of 36 from the first part offered.
int pageFirst(int p) {
    const int first = firstTransferTrack();
    return first + (p - first) / kMaxShownTracks * kMaxShownTracks;
}

int pageLast(int first) { return std::min(lastTransferTrack(), first + kMaxShownTracks - 1); }

std::string rightAligned(long value, size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string limitWord(int limit) {
    if (limit == 16) return "sixteen?";
    if (limit == 12) return "twelve? ";
    if (limit == 8) return "eight? ";
    return std::to_string(limit) + "? ";
}

// Step 1 of the choice: the first qualifying parts up to the limit; returns how many qualify.
int chooseFirstTracks(int limit) {
    int count = 0;
    for (int t = firstTransferTrack(); t <= lastTransferTrack(); ++t) {
        SmfTrackChoice& c = choice(t);
        c.selected = false;
        c.ts10Track = 0;
        if (!partQualifies(t)) continue;
        if (count < limit) {
            c.selected = true;
            c.ts10Track = count + 1;
        }
        ++count;
    }
    return count;
}

// Part t in its place on the page that starts with part `first`.
void showMapEntry(int t, int first, bool twoColumns) {
    const SmfTrackChoice& c = choice(t);
    const int slot = t - first;
    if (slot < kMapRows) gotoXY(2, kMapFirstRow + slot);
    else gotoXY(kRightColumn, kMapFirstRow + slot - kMapRows);
    setColour(kHeadingColour);
    writeText(rightAligned(t, 2));
    if (c.ts10Track > 0) {
        writeText(std::string(1, static_cast<char>(kArrow)) + rightAligned(c.ts10Track, 2));
    } else {
        lowVideo();
        writeText(" --");
    }
    setColour(kTextColour);
    if (!c.selected) lowVideo();
    writeText(rightAligned(part(t).noteCount, 6) + " ");
    writeText(c.drumTrack ? "D" : " ");
    const size_t cells = twoColumns ? kNameCellsTwoColumns : kNameCellsOneColumn;
    // With the split, each part shows the MIDI track and the channel it comes from, in the
    // four cells the name gives up for them.
    if (settings.splitChannels) {
        writeText(" " + rightAligned(part(t).track, 3) + rightAligned(part(t).channel + 1, 3) + " ");
        writeFileText(part(t).name, cells - kTrackAndChannelCells);
    } else {
        writeText("    ");
        writeFileText(part(t).name, cells);
    }
}

// Lets the user answer for every part, the map turning its pages with the questions; stops
// at an Escape.
void askTrackByTrack(int limit) {
    int shownPage = 0;
    for (int t = firstTransferTrack(); t <= lastTransferTrack() && lastKey != kKeyEsc; ++t) {
        if (pageFirst(t) != shownPage) {
            shownPage = pageFirst(t);
            clearWindow();
            showTrackMap(shownPage);
        }
        SmfTrackChoice& c = choice(t);
        setColour(kTextColour);
        if (!c.selected) lowVideo();
        gotoXY(1, kQuestionRow);
        clearToEndOfLine();
        writeText(std::string(" Transfer ") + unitWord() + " # " + std::to_string(t) + " ? ");
        askYesNoDefault(c.selected ? 'Y' : 'N');
        if (lastKey == 'N') {
            c.selected = false;
            c.ts10Track = 0;
        } else if (lastKey == 'Y') {
            c.selected = true;
        }
        renumberTracks(limit);
        showTrackMap(shownPage);
    }
}

}  // namespace

int firstTransferTrack() {
    int p = 1;
    while (p <= smfParts.count && part(p).track < firstTransferMidiTrack()) ++p;
    return p;
}

int firstTransferMidiTrack() {
    const bool tempoTrackOnly = smfHeader.format == 1 && smfScan.scannedTracks >= 1 && smfTracks[1].noteCount == 0;
    return tempoTrackOnly ? 2 : 1;
}

int lastTransferTrack() { return smfParts.count; }

bool partQualifies(int p) {
    // With the split, a part of controllers alone (volume and pan on another channel) would
    // take a track from one that plays.
    if (settings.splitChannels) return part(p).noteCount >= 1;
    return part(p).noteCount >= 1 || part(p).otherCount >= 1;
}

void selectTracks(int limit) {
    const int count = chooseFirstTracks(limit);
    if (count > limit) {
        newLine();
        writeText(std::string(" Too Many ") + unitWord() + "s - Do you want the first " + limitWord(limit));
        if (settings.batchConvert) lastKey = 'Y';
        else askYesNo();
        if (lastKey == 'N') askTrackByTrack(limit);
    }
    if (!settings.batchConvert) {
        gotoXY(1, 9);
        clearToBottom();
    }
}

void renumberTracks(int limit) {
    int j = 0;
    for (int t = firstTransferTrack(); t <= lastTransferTrack(); ++t) {
        SmfTrackChoice& c = choice(t);
        if (c.selected && j < limit) c.ts10Track = ++j;
    }
}

void showTrackMap(int first) {
    const int last = pageLast(first);
    const bool twoColumns = last - first + 1 > kMapRows;
    const std::string title = settings.splitChannels ? "Part Notes Map Tk Ch Description" : "Track Notes Map Description";
    gotoXY(2, 2);
    setColour(kHeadingColour);
    writeText(title);
    if (twoColumns) {
        gotoXY(kRightColumn, 2);
        writeText(title);
    }
    for (int t = first; t <= last; ++t) showMapEntry(t, first, twoColumns);
    int selected = 0;
    for (int t = firstTransferTrack(); t <= lastTransferTrack(); ++t)
        if (choice(t).selected) ++selected;
    setColour(kHeadingColour);
    gotoXY(kRightColumn, kCountRow);
    writeText("Transfer" + rightAligned(selected, 3) + " " + unitWord() + "s");
}
