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

constexpr int kMapRows = 18;              // tracks per column of the map
constexpr int kRightColumn = 41;
// A name starts 17 cells into its entry and keeps to its column: up to the window's edge when
// the map has one column, short of the right column (one blank between) when it has two.
constexpr size_t kNameCellsOneColumn = 60;
constexpr size_t kNameCellsTwoColumns = 21;
constexpr size_t kTrackAndChannelCells = 4;  // " tk ch " in place of the four blanks
constexpr int kQuestionRow = 21;
constexpr uint8_t kArrow = 26;

SmfTrackChoice& choice(int t) { return conversion.tracks[static_cast<size_t>(t)]; }

const SmfPart& part(int p) { return smfParts.parts[static_cast<size_t>(p)]; }

bool qualifies(int p) { return part(p).noteCount >= 1 || part(p).otherCount >= 1; }

int shownTracks() { return std::min(lastTransferTrack(), kMaxShownTracks); }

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

// Step 1 of the choice: the first qualifying tracks up to the limit; returns how many qualify.
int chooseFirstTracks(int limit) {
    int count = 0;
    for (int t = firstTransferTrack(); t <= lastTransferTrack(); ++t) {
        SmfTrackChoice& c = choice(t);
        c.selected = false;
        c.ts10Track = 0;
        if (!qualifies(t)) continue;
        if (count < limit) {
            c.selected = true;
            c.ts10Track = count + 1;
        }
        ++count;
    }
    return count;
}

void showMapEntry(int t) {
    const SmfTrackChoice& c = choice(t);
    if (t <= kMapRows) gotoXY(2, t + 1);
    else gotoXY(kRightColumn, t - 16);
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
    const size_t cells = shownTracks() > kMapRows ? kNameCellsTwoColumns : kNameCellsOneColumn;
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

// Lets the user answer for every shown track; stops at an Escape.
void askTrackByTrack(int limit) {
    const int first = firstTransferTrack();
    clearWindow();
    showTrackMap(first);
    for (int t = first; t <= shownTracks() && lastKey != kKeyEsc; ++t) {
        SmfTrackChoice& c = choice(t);
        setColour(kTextColour);
        if (!c.selected) lowVideo();
        gotoXY(1, kQuestionRow);
        clearToEndOfLine();
        writeText(" Transfer Track # " + std::to_string(t) + " ? ");
        askYesNoDefault(c.selected ? 'Y' : 'N');
        if (lastKey == 'N') {
            c.selected = false;
            c.ts10Track = 0;
        } else if (lastKey == 'Y') {
            c.selected = true;
        }
        renumberTracks(limit);
        showTrackMap(first);
    }
}

}  // namespace

int firstTransferTrack() {
    int p = 1;
    while (p <= smfParts.count && part(p).track < smfHeader.format + 1) ++p;
    return p;
}

int lastTransferTrack() { return smfParts.count; }

void selectTracks(int limit) {
    const int count = chooseFirstTracks(limit);
    if (count > limit) {
        newLine();
        writeText(" Too Many Tracks - Do you want the first " + limitWord(limit));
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
    const int shown = shownTracks();
    const std::string title = settings.splitChannels ? "Part Notes Map Tk Ch Description" : "Track Notes Map Description";
    gotoXY(2, 2);
    setColour(kHeadingColour);
    writeText(title);
    if (shown > kMapRows) {
        gotoXY(kRightColumn, 2);
        writeText(title);
    }
    int selectedShown = 0;
    for (int t = first; t <= shown; ++t) {
        showMapEntry(t);
        if (choice(t).selected) ++selectedShown;
    }
    const int row = shown <= kMapRows ? shown + 3 : (shown < kMaxShownTracks ? shown - 14 : 21);
    setColour(kHeadingColour);
    gotoXY(kRightColumn, row);
    writeText("Transfer" + rightAligned(selectedShown, 3) + " Tracks");
}
