#include "view/svg_roll.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "view/svg_writer.h"

namespace {

constexpr double kSmallestWidth = 640;
constexpr double kLargestPixelsPerSixteenth = 16;  // a short song fills the smallest width, up to this
constexpr double kRightMargin = 16;
constexpr double kTitleY = 24;
constexpr double kInfoY = 42;
constexpr double kLegendTop = 56;
constexpr double kLegendRow = 16;
constexpr double kLegendColumn = 250;
constexpr double kNumbersAbove = 18;    // room for the measure numbers over the roll
constexpr double kBottomMargin = 16;
constexpr double kSmallestNumberGap = 28;  // pixels from one measure number to the next
constexpr int kKeysPerOctave = 12;
constexpr double kSoftestOpacity = 0.25;

constexpr const char* kTrackFills[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#9467bd", "#8c564b", "#e377c2",
                                       "#17becf", "#bcbd22", "#393b79", "#637939", "#8c6d31", "#7b4173"};
constexpr const char* kBackground = "#ffffff";
constexpr const char* kBlackKeyRow = "#eeeeee";
constexpr const char* kCLine = "#b8b8b8";
constexpr const char* kMeasureLine = "#999999";
constexpr const char* kLabelColour = "#444444";

bool isBlackKey(int key) {
    const int k = key % kKeysPerOctave;
    return k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
}

int legendColumns(double width) { return std::max(1, static_cast<int>((width - 2 * 8) / kLegendColumn)); }
int legendRows(const SongPicture& p, double width) {
    const int columns = legendColumns(width);
    return (static_cast<int>(p.tracks.size()) + columns - 1) / columns;
}

std::string octaveName(int key) { return "C" + std::to_string(key / kKeysPerOctave - 1); }

std::string trackLegend(const PictureTrack& t) {
    std::string text = t.label + " " + t.name + "  ch " + std::to_string(t.channel + 1) + "  prg " +
                       (t.program == kNoProgram ? std::string("-") : std::to_string(t.program));
    return t.drums ? text + "  drums" : text;
}

std::string rect(double x, double y, double w, double h) {
    return attribute("x", x) + attribute("y", y) + attribute("width", w) + attribute("height", h);
}

std::string line(double x1, double y1, double x2, double y2) {
    return attribute("x1", x1) + attribute("y1", y1) + attribute("x2", x2) + attribute("y2", y2);
}

void writeHeading(const SongPicture& p, const RollGeometry& g) {
    writeSvgText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    openElement("svg", " xmlns=\"http://www.w3.org/2000/svg\"" + attribute("width", g.width) +
                           attribute("height", g.height) + " font-family=\"sans-serif\" font-size=\"11\"");
    writeElement("title", "", xmlText(p.title));
    writeElement("rect", attribute("width", g.width) + attribute("height", g.height) + attribute("fill", kBackground));
    writeElement("text", attribute("x", 8) + attribute("y", kTitleY) + " font-size=\"16\" font-weight=\"bold\"",
                 xmlText(p.title));
    const std::string info = tempoText(p) + ",  " + meterText(p) + ",  " + measuresText(p) + ",  " + playTimeText(p);
    writeElement("text", attribute("x", 8) + attribute("y", kInfoY), xmlText(info));
}

void writeLegend(const SongPicture& p, const RollGeometry& g) {
    const int columns = legendColumns(g.width);
    for (size_t i = 0; i < p.tracks.size(); ++i) {
        const double x = 8 + static_cast<double>(i % static_cast<size_t>(columns)) * kLegendColumn;
        const double y = kLegendTop + static_cast<double>(i / static_cast<size_t>(columns)) * kLegendRow;
        writeElement("rect", rect(x, y, 14, 10) + attribute("fill", svgTrackColour(static_cast<int>(i))));
        writeElement("text", attribute("x", x + 20) + attribute("y", y + 9), xmlText(trackLegend(p.tracks[i])));
    }
}

// Black keys as grey rows, a line under every C with its name, and the measure lines with
// their numbers, as many as there is room for.
void writeGrid(const SongPicture& p, const RollGeometry& g) {
    const double right = noteX(g, p.measureStarts.back());
    const double bottom = keyY(g, g.lowKey - 1);
    openElement("g", "");
    for (int key = g.lowKey; key <= g.highKey; ++key) {
        if (isBlackKey(key))
            writeElement("rect", rect(kRollLeft, keyY(g, key), right - kRollLeft, kKeyHeight) + attribute("fill", kBlackKeyRow));
        if (key % kKeysPerOctave != 0) continue;
        const double y = keyY(g, key - 1);
        writeElement("line", line(kRollLeft, y, right, y) + attribute("stroke", kCLine));
        writeElement("text", attribute("x", kRollLeft - 6) + attribute("y", y - 0.5) + " text-anchor=\"end\"" +
                                 attribute("fill", kLabelColour),
                     octaveName(key));
    }
    int every = 1;
    const double shortest = noteX(g, p.measureStarts[1]) - noteX(g, p.measureStarts[0]);
    while (every * shortest < kSmallestNumberGap && every < kMaxPictureMeasures) every *= 2;
    for (int m = 0; m <= measureCount(p); ++m) {
        const double x = noteX(g, p.measureStarts[static_cast<size_t>(m)]);
        writeElement("line", line(x, g.rollTop, x, bottom) + attribute("stroke", kMeasureLine));
        if (m < measureCount(p) && m % every == 0)
            writeElement("text", attribute("x", x + 2) + attribute("y", g.rollTop - 5) + attribute("fill", kLabelColour),
                         std::to_string(m + 1));
    }
    closeElement("g");
}

double opacityOf(uint8_t velocity) { return kSoftestOpacity + (1 - kSoftestOpacity) * velocity / 127.0; }

std::string noteRect(const RollGeometry& g, const PictureNote& n) {
    const double x = noteX(g, n.start);
    return rect(x, keyY(g, n.key), std::max(1.0, noteX(g, n.end) - x), kKeyHeight);
}

void writeNotes(const SongPicture& p, const RollGeometry& g) {
    for (size_t i = 0; i < p.tracks.size(); ++i) {
        openElement("g", attribute("fill", svgTrackColour(static_cast<int>(i))));
        for (const PictureNote& n : p.tracks[i].notes)
            writeElement("rect", noteRect(g, n) + attribute("fill-opacity", opacityOf(n.velocity)));
        closeElement("g");
    }
}

}  // namespace

const char* svgTrackColour(int index) {
    constexpr int kColours = static_cast<int>(std::size(kTrackFills));
    return kTrackFills[static_cast<size_t>(index % kColours)];
}

RollGeometry rollGeometry(const SongPicture& picture) {
    RollGeometry g;
    const double length = std::max<double>(picture.measureStarts.back(), 1);
    const double filling = (kSmallestWidth - kRollLeft - kRightMargin) / length;
    g.pixelsPerClock = std::clamp(filling, kPixelsPerSixteenth / kClocksPerSixteenth,
                                  kLargestPixelsPerSixteenth / kClocksPerSixteenth);
    g.pixelsPerClock = std::min(g.pixelsPerClock, kLargestRollWidth / length);
    int low = 127, high = 0;
    for (const PictureTrack& t : picture.tracks)
        for (const PictureNote& n : t.notes) {
            low = std::min<int>(low, n.key);
            high = std::max<int>(high, n.key);
        }
    if (low <= high) {
        g.lowKey = low / kKeysPerOctave * kKeysPerOctave;
        g.highKey = high / kKeysPerOctave * kKeysPerOctave + kKeysPerOctave - 1;
    }
    g.width = std::max(kSmallestWidth, kRollLeft + length * g.pixelsPerClock + kRightMargin);
    g.rollTop = kLegendTop + legendRows(picture, g.width) * kLegendRow + kNumbersAbove;
    g.height = keyY(g, g.lowKey - 1) + kBottomMargin;
    return g;
}

double noteX(const RollGeometry& g, int32_t clock) { return kRollLeft + clock * g.pixelsPerClock; }

double keyY(const RollGeometry& g, int key) { return g.rollTop + (g.highKey - key) * kKeyHeight; }

void writeSvgRoll(const SongPicture& picture) {
    const RollGeometry g = rollGeometry(picture);
    writeHeading(picture, g);
    writeLegend(picture, g);
    writeGrid(picture, g);
    writeNotes(picture, g);
    closeElement("svg");
}
