#include "view/svg_roll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/byte_writer.h"
#include "support/svg_render.h"
#include "view/svg_writer.h"
#include "view_test.h"

namespace {

TEST(SvgWriter, FileTextsAreEscapedAndTheirControlCharactersShownAsQuestionMarks) {
    const struct {
        const char* text;
        const char* xml;
    } cases[] = {
        {"Bass & Drums", "Bass &amp; Drums"},
        {"<b>\"it's\"</b>", "&lt;b&gt;&quot;it&apos;s&quot;&lt;/b&gt;"},
        {"\x1b]0;PWNED\x07", "?]0;PWNED?"},           // ESC and BEL
        {"tab\there\x7f", "tab?here?"},
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},                // UTF-8 stays
        {"csi \xc2\x9b", "csi ?"},                     // a C1 control in UTF-8
        {"M\x81ller", "M\xc3\xbcller"},                // no UTF-8: the PC's character set
        {"\x01\x0d", "??"},
    };
    for (const auto& c : cases) EXPECT_EQ(xmlText(c.text), c.xml) << c.text;
    EXPECT_EQ(attribute("x", 12.5), " x=\"12.5\"");
    EXPECT_EQ(attribute("x", 3.0), " x=\"3\"");
    EXPECT_EQ(attribute("x", 1.0 / 3), " x=\"0.33\"");
}

// Two tracks at velocity 127 in a 4/4 measure of a file named with a control character.
SongPicture twoTracks() {
    SongPicture p;
    p.title = "T\x1b.MID";
    p.tracks.resize(2);
    p.tracks[0].label = "1";
    p.tracks[0].name = "Lead <1>";
    p.tracks[1].label = "2";
    p.tracks[1].name = "Bass";
    addPictureNote(p, p.tracks[0], {0, 96, 72, 127});
    addPictureNote(p, p.tracks[0], {192, 288, 76, 127});
    addPictureNote(p, p.tracks[1], {0, 384, 40, 127});
    addPictureNote(p, p.tracks[1], {96, 192, 43, 20});
    finishPicture(p);
    return p;
}

std::string writeSvg(const TempDir& dir, const SongPicture& p) {
    const std::string path = dir.path("roll.svg");
    createOutputFile(path);
    writerStart(0);
    writeSvgRoll(p);
    EXPECT_TRUE(writerClose(false));
    return path;
}

// The middle of a note's rectangle.
struct Point {
    int x, y;
};
Point middleOf(const RollGeometry& g, const PictureNote& n) {
    return {static_cast<int>((noteX(g, n.start) + noteX(g, n.end)) / 2), static_cast<int>(keyY(g, n.key) + kKeyHeight / 2)};
}

Rgba trackRgb(int track) { return rgbOf(std::string(svgTrackColour(track)).c_str()); }

TEST_F(ViewTest, TheRollIsValidXmlAndDrawsEachNoteInItsTracksColour) {
    const SongPicture p = twoTracks();
    const std::string path = writeSvg(dir, p);
    EXPECT_TRUE(wellFormedXml(path));
    const std::string svg = dir.read("roll.svg");
    EXPECT_NE(svg.find("<title>T?.MID</title>"), std::string::npos);
    EXPECT_NE(svg.find("1 Lead &lt;1&gt;  ch 1  prg -"), std::string::npos);
    EXPECT_NE(svg.find("Tempo 120,  Meter 4/4,  1 Measure,  0:02"), std::string::npos);

    const PngImage image = renderedSvg(path);
    const RollGeometry g = rollGeometry(p);
    EXPECT_EQ(image.width, static_cast<int>(g.width));
    EXPECT_EQ(g.lowKey, 36);  // whole octaves around the notes
    EXPECT_EQ(g.highKey, 83);
    for (int t = 0; t < 2; ++t)
        for (const PictureNote& n : p.tracks[static_cast<size_t>(t)].notes) {
            if (n.velocity != 127) continue;
            const Point m = middleOf(g, n);
            EXPECT_EQ(image.at(m.x, m.y), trackRgb(t)) << "track " << t << " key " << int(n.key);
        }
    // A soft note lets the background through; places without notes are background.
    const Point soft = middleOf(g, p.tracks[1].notes[1]);
    EXPECT_NE(image.at(soft.x, soft.y), trackRgb(1));
    const Point empty = middleOf(g, {288, 384, 74, 127});  // D5, a white key, after the lead's last note
    EXPECT_EQ(image.at(empty.x, empty.y), rgbOf("#ffffff"));
    const Point blackKey = middleOf(g, {288, 384, 73, 127});
    EXPECT_EQ(image.at(blackKey.x, blackKey.y), rgbOf("#eeeeee"));
}

TEST_F(ViewTest, AgainstAnotherFileAMovedNoteIsMarkedInRed) {
    const SongPicture first = twoTracks();
    SongPicture second = twoTracks();
    second.title = "OTHER.EFT";
    second.tracks[0].notes[1].start += 24;  // the lead's E5 a sixteenth later
    const NoteComparison comparison = compareNotes(first, second);
    ASSERT_EQ(comparison.differing, 1);
    const RollAgainst against{second, comparison};
    const std::string path = dir.path("against.svg");
    createOutputFile(path);
    writerStart(0);
    writeSvgRoll(first, &against);
    ASSERT_TRUE(writerClose(false));
    EXPECT_TRUE(wellFormedXml(path));
    EXPECT_NE(dir.read("against.svg").find(">1 notes differ</text>"), std::string::npos);

    const PngImage image = renderedSvg(path);
    const RollGeometry g = rollGeometry(first, &second);
    const Rgba red = rgbOf(kDifferenceColour);
    // The moved note is ringed in red, just outside its row; the note that agrees is not.
    const PictureNote& moved = first.tracks[0].notes[1];
    const PictureNote& agreeing = first.tracks[0].notes[0];
    EXPECT_EQ(image.at(middleOf(g, moved).x, static_cast<int>(keyY(g, moved.key) - 1.5)), red);
    EXPECT_NE(image.at(middleOf(g, agreeing).x, static_cast<int>(keyY(g, agreeing.key) - 1.5)), red);
    // Both still show their fill in the middle, and a red mark stands under the roll.
    EXPECT_EQ(image.at(middleOf(g, agreeing).x, middleOf(g, agreeing).y), trackRgb(0));
    const int markY = static_cast<int>(keyY(g, g.lowKey - 1) + 6);
    EXPECT_EQ(image.at(static_cast<int>(noteX(g, moved.start)), markY), red);
    EXPECT_NE(image.at(static_cast<int>(noteX(g, agreeing.start) + 20), markY), red);
}

// A General MIDI file of sixteen channels, or one of 64 parts, has more tracks than the roll
// has colours: each track still shows in a colour no other track, nor the background or the
// mark of a difference, has.
TEST_F(ViewTest, EveryTrackOfAFileOfManyPartsHasAColourOfItsOwn) {
    constexpr int kTracks = 64;
    SongPicture p;
    p.tracks.resize(kTracks);
    for (int t = 0; t < kTracks; ++t) {
        p.tracks[static_cast<size_t>(t)].label = std::to_string(t + 1);
        addPictureNote(p, p.tracks[static_cast<size_t>(t)], {t * 24, t * 24 + 24, static_cast<uint8_t>(40 + t), 127});
    }
    finishPicture(p);
    const PngImage image = renderedSvg(writeSvg(dir, p));
    const RollGeometry g = rollGeometry(p);
    std::vector<Rgba> seen = {rgbOf("#ffffff"), rgbOf("#eeeeee"), rgbOf(kDifferenceColour)};
    for (int t = 0; t < kTracks; ++t) {
        const Rgba colour = trackRgb(t);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), colour), 0) << "track " << t + 1;
        seen.push_back(colour);
        const Point m = middleOf(g, p.tracks[static_cast<size_t>(t)].notes[0]);
        EXPECT_EQ(image.at(m.x, m.y), colour) << "track " << t + 1;
    }
}

// Real files name their tracks at length ("Part 1 with a long name of thirty"): no legend
// entry may run into the next one, beside it or below it.
TEST_F(ViewTest, ALongTrackNameStaysInItsLegendEntry) {
    SongPicture p = twoTracks();
    p.tracks[0].name = "Acoustic Grand Piano, the left hand of the second verse";
    p.tracks.resize(3);
    p.tracks[2].label = "3";
    p.tracks[2].name = "Strings";
    addPictureNote(p, p.tracks[2], {0, 96, 60, 127});
    finishPicture(p);
    const std::string path = writeSvg(dir, p);
    const PngImage image = renderedSvg(path);
    const RollGeometry g = rollGeometry(p);
    // The swatches, by their colours, left to right and top to bottom.
    struct Swatch { int x = -1, y = -1; };
    Swatch swatch[3];
    for (int y = 0; y < static_cast<int>(g.rollTop); ++y)
        for (int x = 0; x < image.width; ++x)
            for (int t = 0; t < 3; ++t)
                if (swatch[t].x < 0 && image.at(x, y) == trackRgb(t)) swatch[t] = {x, y};
    for (const Swatch& s : swatch) ASSERT_GE(s.x, 0);
    // Whatever stands beside the first swatch, on its row, up to the next swatch or the picture's
    // edge, and the gap before the next one is background.
    const int rowEnd = swatch[1].y == swatch[0].y ? swatch[1].x : image.width;
    for (int x = rowEnd - 6; x < rowEnd; ++x)
        for (int y = swatch[0].y - 2; y < swatch[0].y + 10; ++y)
            EXPECT_EQ(image.at(x, y), rgbOf("#ffffff")) << x << "," << y;
    // The name fits the picture: it is kept whole.
    EXPECT_NE(dir.read("roll.svg").find("the second verse  ch 1  prg -"), std::string::npos);

    // A name wider than the picture itself is cut with an ellipsis, between characters, and the
    // channel and program still show.
    std::string endless;
    for (int i = 0; i < 20; ++i) endless += "S\xc3\xa5ngen ";
    p.tracks[0].name = endless + "THE END";
    std::filesystem::remove(dir.path("roll.svg"));
    writeSvg(dir, p);
    const std::string svg = dir.read("roll.svg");
    EXPECT_NE(svg.find("1 S\xc3\xa5ngen S\xc3\xa5ngen"), std::string::npos);
    EXPECT_NE(svg.find("\xe2\x80\xa6  ch 1  prg -"), std::string::npos);
    EXPECT_EQ(svg.find("THE END"), std::string::npos);
    EXPECT_EQ(renderedSvg(dir.path("roll.svg")).width, static_cast<int>(rollGeometry(p).width));
}

TEST_F(ViewTest, AnEmptyPictureIsStillAValidRollAndSaysWhatWasFound) {
    SongPicture p;
    p.title = "EMPTY.MID";
    p.notices = {"track 1: End of File before End of Track", "track 2: <gone>"};
    finishPicture(p);
    const std::string path = writeSvg(dir, p);
    EXPECT_TRUE(wellFormedXml(path));
    EXPECT_GT(renderedSvg(path).width, 0);
    EXPECT_NE(dir.read("roll.svg").find(" fill=\"#e00000\">track 1: End of File before End of Track (and 1 more)</text>"),
              std::string::npos);
}

}  // namespace
