/*
 * Draws the overview page from viewState and moves its position as keys come in. The position is
 * made up of the first measure, the measures to a column, the top track and the picked track,
 * which live in viewState and so outlast a redraw. overviewKey only changes these numbers;
 * drawOverview brings them into range again and paints the whole window afresh. startOverview is
 * to run once for a new picture, as it picks the scale that the column sums divide by.
 */
#include "view/overview_page.h"

#include <algorithm>
#include <string>

#include "console/colours.h"
#include "console/file_text.h"
#include "console/keys.h"
#include "console/screen.h"
#include "view/page_text.h"
#include "view/view_state.h"

namespace {

// Columns of the work window.
constexpr int kLabelColumn = 1;      // 3 places, right-aligned
constexpr int kNameColumn = 5;       // 12 places
constexpr int kNameWidth = 12;
constexpr int kChannelColumn = 18;   // 2 places
constexpr int kProgramColumn = 21;   // 3 places
constexpr int kDrumColumn = 25;
constexpr int kBarColumn = 26;
// The 52 measure columns run from here to 27 + 52 - 1 = 78, the last column of the page, so a
// wider track head leaves room for fewer of them.
constexpr int kFirstMeasureColumn = 27;
// Rows of the work window.
constexpr int kTitleRow = 1;
constexpr int kMeasureNumberRow = 2;
constexpr int kFirstTrackRow = 3;
constexpr int kMoreTracksRow = 21;
constexpr int kSummaryRow = 22;
constexpr int kNoticeRow = 23;
constexpr int kNumberEvery = 8;      // columns from one measure number to the next

constexpr uint8_t kEmptyMark = 250;  // a small dot: the columns that carry a measure number
constexpr uint8_t kBar = 179;

ViewState& v = viewState;

int measures() { return measureCount(v.picture); }
int tracks() { return static_cast<int>(v.picture.tracks.size()); }
// Rounds up, so that measures left over get a column too: 9 measures at 4 to a column need (9 + 3)
// / 4 = 3.
int columnsNeeded(int scale) { return (measures() + scale - 1) / scale; }
// The furthest the page scrolls, with the song's last column at the right edge: 120 measures at 2
// to a column need 60 columns, which gives (60 - 52) * 2 = 16. A song that fits gives 0. The
// result is a multiple of the scale, so clamping to it keeps the columns aligned.
int lastFirstMeasure() { return std::max(0, columnsNeeded(v.measuresPerColumn) - kOverviewColumns) * v.measuresPerColumn; }

// The first measure is rounded down to a multiple of the scale, which the column sums rely on. The
// picked track is settled before the top one, whose limits come from it: with index 20 picked the
// top is at least 20 - 18 + 1 = 3, which puts the pick in the last row. Without tracks both end at
// 0.
void keepPositionInRange() {
    const int s = v.measuresPerColumn;
    v.firstMeasure = std::clamp(v.firstMeasure / s * s, 0, lastFirstMeasure());
    v.selectedTrack = std::clamp(v.selectedTrack, 0, std::max(tracks() - 1, 0));
    v.topTrack = std::clamp(v.topTrack, std::max(0, v.selectedTrack - kOverviewRows + 1), v.selectedTrack);
}

// The shade of how much of a column's sixteenths a track plays: none, up to a quarter, a
// half, three quarters, more.
uint8_t shadeOf(int played, int sixteenths) {
    if (played <= 0 || sixteenths <= 0) return ' ';
    // Rounded up, so that a single sixteenth already shows: of 16, 1 to 4 played give 1, 5 gives
    // (20 + 15) / 16 = 2, and 13 to 16 give 4.
    const int quarters = (4 * played + sixteenths - 1) / sixteenths;
    static constexpr uint8_t kShades[] = {176, 177, 178, 219};
    return kShades[std::clamp(quarters, 1, 4) - 1];
}

// The measure (from 0) a column begins with.
int measureOfColumn(int column) { return v.firstMeasure + column * v.measuresPerColumn; }
// Counted from the start of the song and not of the window, so the numbers scroll along with their
// measures: at 2 measures to a column, measures 0, 16 and 32 carry one.
bool carriesNumber(int column) { return measureOfColumn(column) % (kNumberEvery * v.measuresPerColumn) == 0; }
int shownColumns() { return std::min(kOverviewColumns, columnsNeeded(v.measuresPerColumn) - v.firstMeasure / v.measuresPerColumn); }

void drawTitleRow() {
    putText(kLabelColumn, kTitleRow, kHeadingColour, " ");
    // The measure after the last column, counted from 0, is the number from 1 of the last measure
    // shown. The last column may hold fewer measures than the scale, hence the limit: 9 measures
    // at 4 to a column would give 12.
    const std::string position = "Measures " + std::to_string(v.firstMeasure + 1) + "-" +
                                 std::to_string(std::min(measures(), measureOfColumn(shownColumns()))) + " of " +
                                 std::to_string(measures());
    const int positionColumn = kPageWidth - static_cast<int>(position.size()) + 1;
    // The title starts in column 2, behind the blank and in the colour set with it. Cut to
    // positionColumn - 4 places it ends at positionColumn - 3, which leaves two blanks before the
    // position.
    writeFileText(cutFileText(v.picture.title, static_cast<size_t>(positionColumn - 4)));
    putText(positionColumn, kTitleRow, kHeadingColour, position);
}

void drawMeasureNumbers() {
    putText(kLabelColumn, kMeasureNumberRow, kHeadingColour, "  # Name         Ch Prg D");
    for (int c = 0; c < shownColumns(); ++c) {
        if (!carriesNumber(c)) continue;
        const std::string number = std::to_string(measureOfColumn(c) + 1);
        // A number cut at the edge would name another measure.
        if (kFirstMeasureColumn + c + static_cast<int>(number.size()) - 1 > kPageWidth) continue;
        putText(kFirstMeasureColumn + c, kMeasureNumberRow, kHeadingColour, number);
    }
}

void drawTrackHead(const PictureTrack& track, int row, bool selected) {
    // The bar is laid first, as 25 blanks, so that the gaps between the fields have its background
    // too.
    if (selected) {
        textBackground(kBarBackground);
        putText(kLabelColumn, row, kBarTextColour, std::string(kBarColumn - 1, ' '));
    }
    const uint8_t heading = selected ? kBarTextColour : kHeadingColour;
    const uint8_t text = selected ? kBarTextColour : kTextColour;
    putText(kLabelColumn, row, heading, rightAligned(track.label, 3));
    gotoXY(kNameColumn, row);
    setColour(text);
    writeFileText(track.name, kNameWidth);
    putText(kChannelColumn, row, text, rightAligned(std::to_string(track.channel + 1), 2));
    putText(kProgramColumn, row, text, rightAligned(track.program == kNoProgram ? "-" : std::to_string(track.program), 3));
    if (track.drums) putText(kDrumColumn, row, selected ? kBarTextColour : kHighlightColour, "D");
    // Without this the measure cells of the picked row would stand on the bar's background.
    textBackground(v.background);
}

void drawTrackRow(int index, int row) {
    const PictureTrack& track = v.picture.tracks[static_cast<size_t>(index)];
    drawTrackHead(track, row, index == v.selectedTrack);
    putText(kBarColumn, row, kDimTextColour, std::string(1, static_cast<char>(kBar)));
    // Taken from the track's index and not its row, so a track keeps its colour when the rows
    // scroll.
    const uint8_t colour = trackColour(index);
    for (int c = 0; c < shownColumns(); ++c) {
        const int first = measureOfColumn(c);
        const uint8_t shade =
            shadeOf(playedIn(track, first, v.measuresPerColumn), sixteenthsIn(v.picture, first, v.measuresPerColumn));
        gotoXY(kFirstMeasureColumn + c, row);
        if (shade == ' ' && carriesNumber(c)) {
            setColour(kDimTextColour);
            writeCharacter(kEmptyMark);
        } else {
            setColour(colour);
            writeCharacter(shade);
        }
    }
}

void drawTracks() {
    if (tracks() == 0) putText(kLabelColumn, kFirstTrackRow, kTextColour, " The file holds no tracks to show.");
    for (int r = 0; r < kOverviewRows && v.topTrack + r < tracks(); ++r) drawTrackRow(v.topTrack + r, kFirstTrackRow + r);
    if (tracks() > kOverviewRows)
        putText(kLabelColumn, kMoreTracksRow, kDimHeadingColour,
                " Tracks " + std::to_string(v.topTrack + 1) + "-" +
                    std::to_string(std::min(tracks(), v.topTrack + kOverviewRows)) + " of " + std::to_string(tracks()));
}

void drawSummary() {
    std::string text = " " + tempoText(v.picture) + "   " + meterText(v.picture) + "   " + measuresText(v.picture) +
                       "   " + playTimeText(v.picture);
    if (v.measuresPerColumn > 1) text += "   Column: " + std::to_string(v.measuresPerColumn) + " Measures";
    putText(kLabelColumn, kSummaryRow, kHeadingColour, text);
    drawNoticeLine(kNoticeRow);
}

}  // namespace

void startOverview() {
    v.firstMeasure = 0;
    v.topTrack = 0;
    v.selectedTrack = 0;
    v.measuresPerColumn = 1;
    // 150 measures need 150 columns, then 75, then 38, which fits in 52: the scale stops at 4.
    while (v.measuresPerColumn < kLargestScale && columnsNeeded(v.measuresPerColumn) > kOverviewColumns)
        v.measuresPerColumn *= 2;
}

void drawOverview() {
    setColour(kTextColour);
    clearWindow();
    // Has to come before the drawing, which indexes the tracks and counts the columns from these
    // values unchecked.
    keepPositionInRange();
    drawTitleRow();
    drawMeasureNumbers();
    drawTracks();
    drawSummary();
}

bool overviewKey(uint8_t key) {
    const int s = v.measuresPerColumn;
    switch (key) {
        case kMappedLeft: v.firstMeasure -= s; break;
        case kMappedRight: v.firstMeasure += s; break;
        case kMappedPgUp: v.firstMeasure -= kOverviewColumns * s; break;
        case kMappedPgDn: v.firstMeasure += kOverviewColumns * s; break;
        case kMappedHome: v.firstMeasure = 0; break;
        case kMappedEnd: v.firstMeasure = lastFirstMeasure(); break;
        case kMappedUp: --v.selectedTrack; break;
        case kMappedDown: ++v.selectedTrack; break;
        case '+': v.measuresPerColumn = std::max(1, s / 2); break;
        case '-': v.measuresPerColumn = std::min(kLargestScale, s * 2); break;
        default: return false;
    }
    // The cases above may step past either end, or leave a first measure that is no multiple of
    // the new scale: going from 4 to 8 measures a column, a first measure of 12 is rounded down to
    // 8.
    keepPositionInRange();
    return true;
}
