#include "view/svg_roll.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/file_text.h"
#include "view/svg_writer.h"

namespace {

constexpr double kSmallestWidth = 640;
constexpr double kLargestPixelsPerSixteenth = 16;  // a short song fills the smallest width, up to this
constexpr double kRightMargin = 16;
constexpr double kLineHeight = 18;       // of the lines of text above the legend
constexpr double kFirstLineY = 24;
constexpr double kLegendRow = 16;
constexpr double kLegendColumn = 250;    // the narrowest column; a long entry widens them all
constexpr double kLegendTextLeft = 20;   // from the swatch to its text
constexpr double kLegendGap = 12;        // between an entry and the next column
constexpr double kLegendFontSize = 11;   // the picture's font size
constexpr double kSideMargin = 8;
constexpr double kNumbersAbove = 18;     // room for the measure numbers over the roll
constexpr double kMarkStrip = 12;        // under the roll: the marks of the notes that differ
constexpr double kBottomMargin = 8;
constexpr double kSmallestNumberGap = 28;  // pixels from one measure number to the next
constexpr double kSmallestLineGap = 4;     // ... from one measure line to the next
constexpr int kKeysPerOctave = 12;
constexpr double kSoftestOpacity = 0.25;

constexpr const char* kTrackFills[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#9467bd", "#8c564b", "#e377c2",
                                       "#17becf", "#bcbd22", "#393b79", "#637939", "#8c6d31", "#7b4173"};
constexpr const char* kBackground = "#ffffff";
constexpr const char* kBlackKeyRow = "#eeeeee";
constexpr const char* kCLine = "#b8b8b8";
constexpr const char* kMeasureLine = "#999999";
constexpr const char* kLabelColour = "#444444";
constexpr const char* kAgreeingColour = "#208020";

bool isBlackKey(int key) {
    const int k = key % kKeysPerOctave;
    return k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
}

struct LegendEntry {
    std::string text;
    std::string colour;
    bool outline;  // a track of the second file
};

constexpr double kOutlineShade = 0.55;  // an outline is darker than its track's fill, so it shows over one

// A file of more tracks than there are fills takes them again, each round lighter or darker
// (the share of the fill kept, the rest white or black), so that no two tracks of a file of
// up to 64 parts look alike.
struct Round {
    double kept;
    int towards;
};
constexpr Round kRounds[] = {{1, 0}, {0.55, 255}, {0.6, 0}, {0.3, 255}, {0.4, 0}, {0.75, 255}};

// "#rrggbb" with `kept` of each of its channels and the rest of `towards`.
std::string shadedColour(std::string_view colour, double kept, int towards) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shaded = "#";
    for (size_t i = 1; i + 1 < colour.size(); i += 2) {
        const int channel = std::stoi(std::string(colour.substr(i, 2)), nullptr, 16);
        const int mixed = static_cast<int>(channel * kept + towards * (1 - kept));
        shaded += kHex[mixed / 16];
        shaded += kHex[mixed % 16];
    }
    return shaded;
}

// The colour of the outlines of track `index` of the second file: its fill colour, darker.
std::string outlineColour(int index) { return shadedColour(svgTrackColour(index), kOutlineShade, 0); }

bool startsCharacter(char c) { return (static_cast<uint8_t>(c) & 0xC0) != 0x80; }

// The width of a text in the picture's font, estimated from the character widths of a wide
// sans-serif font (DejaVu Sans, which renderers on Linux take for "sans-serif"), in ems, so
// that an entry is never much wider than estimated in any sans-serif font.
double legendTextWidth(std::string_view utf8) {
    double ems = 0;
    for (char c : utf8) {
        if (!startsCharacter(c)) continue;
        if (std::string_view(" .,:;'!|()[]ijlIJft").find(c) != std::string_view::npos) ems += 0.38;
        else if (std::string_view("mwMW").find(c) != std::string_view::npos) ems += 0.98;
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || static_cast<uint8_t>(c) >= 0x80) ems += 0.76;
        else ems += 0.64;
    }
    return ems * kLegendFontSize;
}

size_t charactersOf(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), startsCharacter));
}

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& utf8, size_t count) {
    size_t at = 0;
    for (size_t seen = 0; at < utf8.size(); ++at)
        if (startsCharacter(utf8[at]) && seen++ == count) break;
    return utf8.substr(0, at);
}

// The widest text an entry may have to stay within a picture of this width.
double legendTextLimit(double width) { return width - 2 * kSideMargin - kLegendTextLeft - kLegendGap; }

// "3 Strings  ch 4  prg 48": a name longer than the picture holds is cut, with an ellipsis,
// so that the channel and program still show.
std::string trackLegend(const PictureTrack& t, double limit) {
    std::string after = "  ch " + std::to_string(t.channel + 1) + "  prg " +
                        (t.program == kNoProgram ? std::string("-") : std::to_string(t.program));
    if (t.drums) after += "  drums";
    const std::string head = t.label + " ";
    const std::string name = utf8TextOf(t.name);
    std::string entry = head + name + after;
    for (size_t keep = charactersOf(name); keep > 0 && legendTextWidth(entry) > limit; --keep)
        entry = head + firstCharacters(name, keep - 1) + "\xe2\x80\xa6" + after;
    return entry;
}

std::vector<LegendEntry> legendOf(const SongPicture& p, const SongPicture* against, double width) {
    const double limit = legendTextLimit(width);
    std::vector<LegendEntry> entries;
    for (size_t i = 0; i < p.tracks.size(); ++i)
        entries.push_back({trackLegend(p.tracks[i], limit), svgTrackColour(static_cast<int>(i)), false});
    if (against != nullptr)
        for (size_t i = 0; i < against->tracks.size(); ++i)
            entries.push_back({trackLegend(against->tracks[i], limit), outlineColour(static_cast<int>(i)), true});
    return entries;
}

// Every column as wide as the longest entry needs, and never narrower than kLegendColumn.
double legendColumnWidth(const std::vector<LegendEntry>& entries) {
    double widest = 0;
    for (const LegendEntry& e : entries) widest = std::max(widest, legendTextWidth(e.text));
    return std::max(kLegendColumn, kLegendTextLeft + widest + kLegendGap);
}

// Lines of text: the title, the file's tempo and meter, against a second file the line of the
// notes that differ (under the title) and the second file's own line, and the first notice of
// each file.
int textLines(const SongPicture& p, const SongPicture* against) {
    int lines = against == nullptr ? 2 : 4;
    if (!p.notices.empty()) ++lines;
    if (against != nullptr && !against->notices.empty()) ++lines;
    return lines;
}
double legendTop(const SongPicture& p, const SongPicture* against) {
    return kFirstLineY + textLines(p, against) * kLineHeight - 4;
}

int legendColumns(double width, double columnWidth) {
    return std::max(1, static_cast<int>((width - 2 * kSideMargin) / columnWidth));
}

std::string octaveName(int key) { return "C" + std::to_string(key / kKeysPerOctave - 1); }

std::string rect(double x, double y, double w, double h) {
    return attribute("x", x) + attribute("y", y) + attribute("width", w) + attribute("height", h);
}

std::string line(double x1, double y1, double x2, double y2) {
    return attribute("x1", x1) + attribute("y1", y1) + attribute("x2", x2) + attribute("y2", y2);
}

std::string infoOf(const SongPicture& p) {
    return tempoText(p) + ",  " + meterText(p) + ",  " + measuresText(p) + ",  " + playTimeText(p);
}

void writeTextLine(int line, const std::string& attributes, const std::string& text) {
    writeElement("text", attribute("x", 8) + attribute("y", kFirstLineY + line * kLineHeight) + attributes, xmlText(text));
}

// What was found damaged or left out, the first notice of each file, in red.
void writeNotices(const SongPicture& p, const SongPicture* against) {
    int line = against == nullptr ? 2 : 4;
    for (const SongPicture* picture : {&p, against}) {
        if (picture == nullptr || picture->notices.empty()) continue;
        const std::string whose = against != nullptr ? picture->title + ": " : "";
        writeTextLine(line++, attribute("fill", kDifferenceColour), whose + picture->notices.front() + moreNoticesText(*picture));
    }
}

void writeHeading(const SongPicture& p, const RollAgainst* against, const RollGeometry& g) {
    writeSvgText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    openElement("svg", " xmlns=\"http://www.w3.org/2000/svg\"" + attribute("width", g.width) +
                           attribute("height", g.height) + " font-family=\"sans-serif\" font-size=\"11\"");
    writeElement("title", "", xmlText(p.title));
    writeElement("rect", attribute("width", g.width) + attribute("height", g.height) + attribute("fill", kBackground));
    writeTextLine(0, " font-size=\"16\" font-weight=\"bold\"", p.title);
    if (against == nullptr) {
        writeTextLine(1, "", infoOf(p));
        writeNotices(p, nullptr);
        return;
    }
    const int n = against->comparison.differing;
    writeTextLine(1, std::string(" font-weight=\"bold\"") + attribute("fill", n > 0 ? kDifferenceColour : kAgreeingColour),
                  differenceText(n));
    writeTextLine(2, "", infoOf(p));
    writeTextLine(3, "", "Outlines: " + against->picture.title + ",  " + infoOf(against->picture));
    writeNotices(p, &against->picture);
}

void writeLegend(const SongPicture& p, const SongPicture* against, const RollGeometry& g) {
    const std::vector<LegendEntry> entries = legendOf(p, against, g.width);
    const double columnWidth = legendColumnWidth(entries);
    const size_t columns = static_cast<size_t>(legendColumns(g.width, columnWidth));
    for (size_t i = 0; i < entries.size(); ++i) {
        const double x = kSideMargin + static_cast<double>(i % columns) * columnWidth;
        const double y = legendTop(p, against) + static_cast<double>(i / columns) * kLegendRow;
        const std::string paint = entries[i].outline
                                      ? attribute("fill", "none") + attribute("stroke", entries[i].colour) + attribute("stroke-width", 1.5)
                                      : attribute("fill", entries[i].colour);
        writeElement("rect", rect(x + 0.75, y + 0.75, 12.5, 8.5) + paint);
        writeElement("text", attribute("x", x + kLegendTextLeft) + attribute("y", y + 9), xmlText(entries[i].text));
    }
}

// Every how many measures a line or a number is drawn, 1, 2, 4 ..., so that they stand at
// least `gap` pixels apart (the measures of a long song are narrower than a line).
int measuresApart(double measureWidth, double gap) {
    int every = 1;
    while (every * measureWidth < gap && every < kMaxPictureMeasures) every *= 2;
    return every;
}

// Black keys as grey rows, a line under every C with its name, and the measure lines with
// their numbers, as many as there is room for.
void writeGrid(const SongPicture& p, const RollGeometry& g) {
    const double right = g.width - kRightMargin;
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
    const double first = noteX(g, p.measureStarts[1]) - noteX(g, p.measureStarts[0]);
    const int linesEvery = measuresApart(first, kSmallestLineGap);
    const int numbersEvery = measuresApart(first, kSmallestNumberGap);
    for (int m = 0; m <= measureCount(p); ++m) {
        // The end of the song always has its line.
        if (m % linesEvery != 0 && m != measureCount(p)) continue;
        const double x = noteX(g, p.measureStarts[static_cast<size_t>(m)]);
        writeElement("line", line(x, g.rollTop, x, bottom) + attribute("stroke", kMeasureLine));
        if (m < measureCount(p) && m % numbersEvery == 0)
            writeElement("text", attribute("x", x + 2) + attribute("y", g.rollTop - 5) + attribute("fill", kLabelColour),
                         std::to_string(m + 1));
    }
    closeElement("g");
}

double opacityOf(uint8_t velocity) { return kSoftestOpacity + (1 - kSoftestOpacity) * velocity / 127.0; }

// The note's rectangle, drawn `inset` pixels inside its row and its length (for outlines,
// whose strokes stay within the note).
std::string noteRect(const RollGeometry& g, const PictureNote& n, double inset = 0) {
    const double x = noteX(g, n.start);
    const double width = std::max(1.0, noteX(g, n.end) - x);
    return rect(x + std::min(inset, width / 4), keyY(g, n.key) + inset, std::max(width - 2 * inset, width / 2),
                kKeyHeight - 2 * inset);
}

bool differs(const std::vector<std::vector<NoteMatch>>* marks, size_t track, size_t note) {
    return marks != nullptr && (*marks)[track][note] != NoteMatch::Agrees;
}

void writeFilledNotes(const SongPicture& p, const RollGeometry& g, const std::vector<std::vector<NoteMatch>>* marks) {
    for (size_t t = 0; t < p.tracks.size(); ++t) {
        openElement("g", attribute("fill", svgTrackColour(static_cast<int>(t))));
        for (const PictureNote& n : p.tracks[t].notes)
            writeElement("rect", noteRect(g, n) + attribute("fill-opacity", opacityOf(n.velocity)));
        closeElement("g");
    }
    if (marks == nullptr) return;
    // The first file's notes that differ, ringed.
    openElement("g", attribute("fill", "none") + attribute("stroke", kDifferenceColour) + attribute("stroke-width", 1.5));
    for (size_t t = 0; t < p.tracks.size(); ++t)
        for (size_t i = 0; i < p.tracks[t].notes.size(); ++i)
            if (differs(marks, t, i)) writeElement("rect", noteRect(g, p.tracks[t].notes[i], -1.5));
    closeElement("g");
}

// The second file's notes as outlines in their tracks' colours, darker; those that differ dashed red.
void writeOutlinedNotes(const RollAgainst& against, const RollGeometry& g) {
    const SongPicture& p = against.picture;
    const auto& marks = against.comparison.second;
    for (size_t t = 0; t < p.tracks.size(); ++t) {
        openElement("g", attribute("fill", "none") + attribute("stroke", outlineColour(static_cast<int>(t))) +
                             attribute("stroke-width", 1));
        for (size_t i = 0; i < p.tracks[t].notes.size(); ++i)
            if (!differs(&marks, t, i)) writeElement("rect", noteRect(g, p.tracks[t].notes[i], 0.5));
        closeElement("g");
    }
    openElement("g", attribute("fill", "none") + attribute("stroke", kDifferenceColour) + attribute("stroke-width", 1.5) +
                         " stroke-dasharray=\"3 2\"");
    for (size_t t = 0; t < p.tracks.size(); ++t)
        for (size_t i = 0; i < p.tracks[t].notes.size(); ++i)
            if (differs(&marks, t, i)) writeElement("rect", noteRect(g, p.tracks[t].notes[i], 0.75));
    closeElement("g");
}

// A red mark under the roll where each note that differs begins.
void writeDifferenceMarks(const SongPicture& p, const std::vector<std::vector<NoteMatch>>& marks, const RollGeometry& g) {
    const double y = keyY(g, g.lowKey - 1) + 3;
    for (size_t t = 0; t < p.tracks.size(); ++t)
        for (size_t i = 0; i < p.tracks[t].notes.size(); ++i)
            if (differs(&marks, t, i))
                writeElement("rect", rect(noteX(g, p.tracks[t].notes[i].start) - 1, y, 2, kMarkStrip - 5) +
                                         attribute("fill", kDifferenceColour));
}

void widenKeys(const SongPicture& p, int& low, int& high) {
    for (const PictureTrack& t : p.tracks)
        for (const PictureNote& n : t.notes) {
            low = std::min<int>(low, n.key);
            high = std::max<int>(high, n.key);
        }
}

}  // namespace

std::string svgTrackColour(int index) {
    constexpr int kColours = static_cast<int>(std::size(kTrackFills));
    const Round round = kRounds[static_cast<size_t>(index / kColours) % std::size(kRounds)];
    return shadedColour(kTrackFills[static_cast<size_t>(index % kColours)], round.kept, round.towards);
}

RollGeometry rollGeometry(const SongPicture& picture, const SongPicture* against) {
    RollGeometry g;
    int32_t end = picture.measureStarts.back();
    if (against != nullptr) end = std::max(end, against->measureStarts.back());
    const double length = std::max<double>(end, 1);
    const double filling = (kSmallestWidth - kRollLeft - kRightMargin) / length;
    g.pixelsPerClock = std::clamp(filling, kPixelsPerSixteenth / kClocksPerSixteenth,
                                  kLargestPixelsPerSixteenth / kClocksPerSixteenth);
    g.pixelsPerClock = std::min(g.pixelsPerClock, kLargestRollWidth / length);
    int low = 127, high = 0;
    widenKeys(picture, low, high);
    if (against != nullptr) widenKeys(*against, low, high);
    if (low <= high) {
        g.lowKey = low / kKeysPerOctave * kKeysPerOctave;
        g.highKey = high / kKeysPerOctave * kKeysPerOctave + kKeysPerOctave - 1;
    }
    g.width = std::max(kSmallestWidth, kRollLeft + length * g.pixelsPerClock + kRightMargin);
    const std::vector<LegendEntry> legend = legendOf(picture, against, g.width);
    const size_t entries = legend.size();
    const size_t columns = static_cast<size_t>(legendColumns(g.width, legendColumnWidth(legend)));
    g.rollTop = legendTop(picture, against) + static_cast<double>((entries + columns - 1) / columns) * kLegendRow + kNumbersAbove;
    g.height = keyY(g, g.lowKey - 1) + (against != nullptr ? kMarkStrip : 0) + kBottomMargin;
    return g;
}

double noteX(const RollGeometry& g, int32_t clock) { return kRollLeft + clock * g.pixelsPerClock; }

double keyY(const RollGeometry& g, int key) { return g.rollTop + (g.highKey - key) * kKeyHeight; }

void writeSvgRoll(const SongPicture& picture, const RollAgainst* against) {
    const SongPicture* second = against != nullptr ? &against->picture : nullptr;
    const RollGeometry g = rollGeometry(picture, second);
    writeHeading(picture, against, g);
    writeLegend(picture, second, g);
    writeGrid(picture, g);
    writeFilledNotes(picture, g, against != nullptr ? &against->comparison.first : nullptr);
    if (against != nullptr) {
        writeOutlinedNotes(*against, g);
        writeDifferenceMarks(picture, against->comparison.first, g);
        writeDifferenceMarks(against->picture, against->comparison.second, g);
    }
    closeElement("svg");
}
