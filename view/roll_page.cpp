/*
 * Draws one track's notes as a grid of half-block cells and moves the window over it. The window
 * is given by rollFirstMeasure and rollLowKey in viewState; times are turned into columns by their
 * distance from the start of that measure. drawRoll first gathers the loudest velocity for each
 * half cell and the columns with measure lines, then paints from these tables. rollKey only shifts
 * the window and draws nothing. startRoll places the window for the picked track, which has to
 * exist.
 */
#include "view/roll_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/colours.h"
#include "console/file_text.h"
#include "console/keys.h"
#include "console/screen.h"
#include "view/page_text.h"
#include "view/view_state.h"

namespace {

// Columns of the work window.
constexpr int kKeyNameColumn = 1;    // 3 places, right-aligned
constexpr int kHalfMarkColumn = 4;   // which half of the row the named C is
constexpr int kFirstTimeColumn = 6;  // the window starts with a measure, and so with its line
// Rows of the work window.
constexpr int kTitleRow = 1;
constexpr int kMeasureNumberRow = 2;
constexpr int kTopKeyRow = 3;
constexpr int kLegendRow = 22;
constexpr int kNoticeRow = 23;

constexpr int kKeysShown = 2 * kRollRows;
constexpr int kKeyCount = 128;
constexpr int kKeysPerOctave = 12;
constexpr int32_t kWindowClocks = kRollColumns * kClocksPerSixteenth;

constexpr uint8_t kUpperHalf = 223;
constexpr uint8_t kLowerHalf = 220;
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kBar = 179;

ViewState& v = viewState;

const PictureTrack& rollTrack() { return v.picture.tracks[static_cast<size_t>(v.selectedTrack)]; }
int32_t windowStart() { return v.picture.measureStarts[static_cast<size_t>(v.rollFirstMeasure)]; }
// The last entry of measureStarts is taken as the end of the song, not as a measure to show.
int32_t endClock() { return v.picture.measureStarts.back(); }

// The first measure that begins at or after a clock.
int firstMeasureFrom(int32_t clock) {
    // The search leaves out the last entry, the song's end. When no measure begins at or after the
    // clock, the index of that entry comes back, so callers have to limit the result.
    const auto& starts = v.picture.measureStarts;
    const auto at = std::lower_bound(starts.begin(), starts.end() - 1, clock);
    return static_cast<int>(at - starts.begin());
}

// The first measure from which the window reaches the end of the song. With measures of 16
// columns, a song of 10 is 160 columns long: 160 - 73 = 87, and the next measure begins at 96,
// index 6. When the last measure is longer than the window, none begins late enough and the last
// measure is taken.
int lastFirstMeasure() { return std::min(firstMeasureFrom(endClock() - kWindowClocks), measureCount(v.picture) - 1); }

void keepRollInRange() {
    v.rollFirstMeasure = std::clamp(v.rollFirstMeasure, 0, std::max(lastFirstMeasure(), 0));
    // An even low key keeps the same two keys together in a row however far the roll is moved, and
    // every C in the lower half. The highest is 128 - 38 = 90, which shows keys 90 to 127.
    v.rollLowKey = std::clamp(v.rollLowKey / 2 * 2, 0, kKeyCount - kKeysShown);
}

// A velocity's shade, softest first: dark grey, the dim and the bright form of the track's
// colour, white.
uint8_t velocityColour(uint8_t velocity) {
    const uint8_t colour = trackColour(v.selectedTrack);
    const uint8_t shades[] = {kDarkGrey, static_cast<uint8_t>(colour - kDimFormOffset), colour, kWhite};
    // Four steps of 32 velocities: 32 gives 31 / 32 = 0, 33 gives 1, and 97 to 127 give 3.
    // drawLegend writes out the same limits as text, so the two have to change together.
    return shades[std::min((std::max<int>(velocity, 1) - 1) / 32, 3)];
}

// The loudest velocity sounding in each half of each cell: [row from the bottom][column][half].
using RollCells = std::array<std::array<std::array<uint8_t, 2>, kRollColumns>, kRollRows>;

RollCells soundingCells() {
    RollCells cells{};
    const int32_t from = windowStart();
    for (const PictureNote& n : rollTrack().notes) {
        const int offset = n.key - v.rollLowKey;
        // Notes wholly outside the window are dropped here, so that the columns worked out below
        // need limiting only for notes that cross an edge.
        if (n.start >= from + kWindowClocks || n.end <= from || offset < 0 || offset >= kKeysShown) continue;
        const int first = std::max(0, (n.start - from) / kClocksPerSixteenth);
        // A note's end is the first clock at which it no longer sounds. The 1 taken off keeps a
        // note that ends on a column's border out of the next column.
        const int last = std::min(kRollColumns - 1, (n.end - 1 - from) / kClocksPerSixteenth);
        for (int c = first; c <= last; ++c) {
            // With 42 as the low key, key 61 has offset 19: row 9 from the bottom, upper half. A
            // cell left at 0 means that nothing sounds there.
            uint8_t& cell = cells[static_cast<size_t>(offset / 2)][static_cast<size_t>(c)][static_cast<size_t>(offset % 2)];
            cell = std::max(cell, n.velocity);
        }
    }
    return cells;
}

// The columns where a measure begins.
std::array<bool, kRollColumns> measureLines() {
    std::array<bool, kRollColumns> lines{};
    const int32_t from = windowStart();
    for (int m = v.rollFirstMeasure; m < measureCount(v.picture); ++m) {
        const int32_t offset = v.picture.measureStarts[static_cast<size_t>(m)] - from;
        if (offset >= kWindowClocks) break;
        lines[static_cast<size_t>(offset / kClocksPerSixteenth)] = true;
    }
    return lines;
}

void drawTitle() {
    const PictureTrack& t = rollTrack();
    putText(kKeyNameColumn, kTitleRow, kHeadingColour, " " + t.label + " ");
    setColour(kTextColour);
    writeFileText(t.name, 24);
    writeText("  Ch " + std::to_string(t.channel + 1) + "  Prg " +
              (t.program == kNoProgram ? std::string("-") : std::to_string(t.program)) + (t.drums ? "  Drums" : ""));
    // The window may reach past the end of the song, so the number is held to the count of
    // measures.
    const int lastShown = std::min(measureCount(v.picture), measureAt(v.picture, windowStart() + kWindowClocks - 1) + 1);
    const std::string position = "Measures " + std::to_string(v.rollFirstMeasure + 1) + "-" + std::to_string(lastShown) +
                                 " of " + std::to_string(measureCount(v.picture));
    putText(kPageWidth - static_cast<int>(position.size()) + 1, kTitleRow, kHeadingColour, position);
}

void drawMeasureNumbers(const std::array<bool, kRollColumns>& lines) {
    int freeFrom = 0;  // the first column a number may take, one blank after the last
    for (int c = 0; c < kRollColumns; ++c) {
        if (!lines[static_cast<size_t>(c)]) continue;
        const std::string number = std::to_string(measureAt(v.picture, windowStart() + c * kClocksPerSixteenth) + 1);
        // A number is left out whole when it would touch the one before or run over the edge. "12"
        // at column 16 makes 19 the next free column; at column 72 it would need 74 of the 73
        // columns.
        if (c >= freeFrom && c + static_cast<int>(number.size()) <= kRollColumns) {
            putText(kFirstTimeColumn + c, kMeasureNumberRow, kHeadingColour, number);
            freeFrom = c + static_cast<int>(number.size()) + 1;
        }
    }
}

void drawKeyNames(int screenRow, int lowerKey) {
    for (int half = 0; half < 2; ++half) {
        const int key = lowerKey + half;
        if (key % kKeysPerOctave != 0) continue;
        // Key 60 is named C4 (60 / 12 - 1), and key 0 is C-1, which just fills the 3 places.
        putText(kKeyNameColumn, screenRow, kHeadingColour, rightAligned("C" + std::to_string(key / kKeysPerOctave - 1), 3));
        gotoXY(kHalfMarkColumn, screenRow);
        setColour(kDimHeadingColour);
        writeCharacter(half == 1 ? kUpperHalf : kLowerHalf);
    }
}

void drawCell(uint8_t upper, uint8_t lower, bool measureLine) {
    if (upper > 0 && lower > 0) {
        // A character has one colour for both its halves, so the louder key sets the shade of the
        // two.
        setColour(velocityColour(std::max(upper, lower)));
        writeCharacter(kFullBlock);
    } else if (upper > 0 || lower > 0) {
        setColour(velocityColour(std::max(upper, lower)));
        writeCharacter(upper > 0 ? kUpperHalf : kLowerHalf);
    } else {
        setColour(kDimTextColour);
        writeCharacter(measureLine ? kBar : ' ');
    }
}

void drawKeys(const std::array<bool, kRollColumns>& lines) {
    const RollCells cells = soundingCells();
    for (int r = 0; r < kRollRows; ++r) {
        // Row 0 holds the lowest keys and goes to the bottom: 3 + 19 - 1 - 0 = 21, while row 18
        // goes to screen row 3.
        const int screenRow = kTopKeyRow + kRollRows - 1 - r;
        drawKeyNames(screenRow, v.rollLowKey + 2 * r);
        // Placed after the key name, which moves the cursor. From here the cells follow one
        // another, so drawCell has to write exactly one character each time, a blank for an empty
        // cell.
        gotoXY(kFirstTimeColumn, screenRow);
        for (int c = 0; c < kRollColumns; ++c) {
            const auto& cell = cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            drawCell(cell[1], cell[0], lines[static_cast<size_t>(c)]);
        }
    }
}

void drawLegend() {
    putText(kKeyNameColumn, kLegendRow, kHeadingColour, " Velocity");
    // The softest velocity of each step goes through velocityColour, so the legend shows the
    // colours of the track's own notes.
    const uint8_t softest[] = {1, 33, 65, 97};
    const char* ranges[] = {" 1-32", " 33-64", " 65-96", " 97-127"};
    for (int level = 0; level < 4; ++level) {
        setColour(kHeadingColour);
        writeText("  ");
        setColour(velocityColour(softest[level]));
        writeCharacter(kUpperHalf);
        setColour(kTextColour);
        writeText(ranges[level]);
    }
}

}  // namespace

void startRoll() {
    const PictureTrack& t = rollTrack();
    int low = 60, high = 60;  // middle C for a track without notes
    if (!t.notes.empty()) {
        low = high = t.notes.front().key;
        for (const PictureNote& n : t.notes) {
            low = std::min<int>(low, n.key);
            high = std::max<int>(high, n.key);
        }
    }
    // Puts the middle of the track's range in the middle of the 38 keys: for 60 alone, 60 - 19 + 1
    // = 42, which shows 42 to 79. A wider range is cut at both ends.
    v.rollLowKey = (low + high) / 2 - kKeysShown / 2 + 1;
    v.rollFirstMeasure = t.notes.empty() ? 0 : measureAt(v.picture, t.notes.front().start);
    keepRollInRange();
}

void drawRoll() {
    setColour(kTextColour);
    clearWindow();
    // windowStart indexes measureStarts with the first measure, so the range has to be settled
    // before anything is measured or drawn.
    keepRollInRange();
    const std::array<bool, kRollColumns> lines = measureLines();
    drawTitle();
    drawMeasureNumbers(lines);
    drawKeys(lines);
    drawLegend();
    drawNoticeLine(kNoticeRow);
}

bool rollKey(uint8_t key) {
    switch (key) {
        case kMappedLeft: --v.rollFirstMeasure; break;
        case kMappedRight: ++v.rollFirstMeasure; break;
        // Goes back to the earliest measure that begins within one window before this one: with
        // measures of 16 columns, from index 10 at column 160 to index 6 at 96. Where a single
        // measure is longer than the window that may find no earlier one, so at least one measure
        // is stepped.
        case kMappedPgUp: v.rollFirstMeasure = std::min(firstMeasureFrom(windowStart() - kWindowClocks), v.rollFirstMeasure - 1); break;
        // Goes on to the measure that holds the first clock not shown, so a measure cut at the
        // right edge is shown again from its start. The step of at least one gets past a measure
        // longer than the window.
        case kMappedPgDn: v.rollFirstMeasure = std::max(measureAt(v.picture, windowStart() + kWindowClocks), v.rollFirstMeasure + 1); break;
        case kMappedHome: v.rollFirstMeasure = 0; break;
        case kMappedEnd: v.rollFirstMeasure = lastFirstMeasure(); break;
        case kMappedUp: v.rollLowKey += 2; break;
        case kMappedDown: v.rollLowKey -= 2; break;
        default: return false;
    }
    // Also keeps the first measure a valid index for the next key, as the page keys read
    // windowStart before they change it.
    keepRollInRange();
    return true;
}
