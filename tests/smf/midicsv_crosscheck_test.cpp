// MIDI files made by other programs from Debian's packages (csvmidi, abc2midi) from the text
// sources in tests/data, listed and scanned, and the listing checked event by event against
// what midicsv, an independent reader, reads from the same file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "console/keys.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "platform/printer_device.h"
#include "smf/midi_listing.h"
#include "smf/reader.h"
#include "smf/scan.h"
#include "smf/scan_results.h"
#include "support/console/headless.h"
#include "support/external_tool.h"
#include "support/midicsv.h"
#include "support/smf/smf_fixture.h"

namespace {

// Takes a MIDI file through two readings and compares them: the program's printed listing, and
// midicsv's rows for the same bytes. The rows become events, and their time signatures become a
// table of meters, which turns each listed measure, beat and unit back into an absolute tick and
// clock so the two lists can be matched index by index. The scan tests instead run the scan and
// compare the end of its screen report, and the stored track results, with fixed values. In both
// paths the tool must write T.MID into the fixture's directory before it is opened, and opening
// consumes the header before the tracks are walked.
const std::string kData = TS10_TEST_DATA_DIR;

struct CsvEvent {
    int track = 0;
    long tick = 0;
    std::string type;
    std::vector<std::string> fields;  // after the type
};

// Rows keep the order of the file, because the comparison later pairs them with listing lines by
// index alone.
std::vector<CsvEvent> parseCsv(const std::string& csv) {
    std::vector<CsvEvent> events;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> parts;
        std::istringstream fields(line);
        std::string part;
        while (std::getline(fields, part, ',')) {
            // For a field of blanks only, find_first_not_of gives npos and the erase empties the
            // field.
            part.erase(0, part.find_first_not_of(' '));
            parts.push_back(part);
        }
        if (parts.size() < 3) continue;
        CsvEvent e{std::stoi(parts[0]), std::stol(parts[1]), parts[2], {parts.begin() + 3, parts.end()}};
        // Track 0 holds midicsv's rows about the file as a whole, and Start_track marks a chunk
        // rather than an event; neither has a line in the listing, so keeping them would shift
        // every index. End_track stays, since the listing prints it.
        if (e.track > 0 && e.type != "Start_track") events.push_back(e);
    }
    return events;
}

std::string unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
}

// A pattern with a single conversion may leave b out: snprintf ignores surplus arguments. Results
// beyond 63 characters are cut.
std::string format(const char* pattern, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Note names written out here, apart from the program's own.
std::string nameOfNote(int key) {
    // Key 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, so "C4", padded to "C4 " to take the same
    // width as "C#4".
    static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::string name = names[key % 12] + std::to_string(key / 12 - 1);
    return name.size() == 2 ? name + " " : name;
}

// What the listing's text of an event must hold, from midicsv's row.
std::string expectedText(const CsvEvent& e) {
    auto n = [&](size_t i) { return std::stoi(e.fields.at(i)); };
    // midicsv's fields here are channel, key, velocity. The channel is not part of the expected
    // text, so a wrong channel on a note would not show up here.
    if (e.type == "Note_on_c" || e.type == "Note_off_c") return nameOfNote(n(1)) + " Vel:" + format("%4d", n(2));
    if (e.type == "Control_c") return format("Ch%2d  ", n(0) + 1);
    if (e.type == "Program_c") return format("Ch%2d  Prog Change  %4d", n(0) + 1, n(1));
    // midicsv gives the bend as one 14-bit number and the listing as its low and high seven bits:
    // 8192 becomes 0 and 64.
    if (e.type == "Pitch_bend_c") return format("Pitch Wheel  %4d %4d", n(1) & 127, n(1) >> 7);
    if (e.type == "Channel_aftertouch_c") return format("Chan Press   %4d", n(1));
    if (e.type == "Poly_aftertouch_c") return "Key Pressure " + nameOfNote(n(1)) + format(" Vel:%4d", n(2));
    // Microseconds per quarter note become beats per minute, rounded to nearest: 500000 gives 120,
    // and 666667 gives 90.
    if (e.type == "Tempo") return format("Set Tempo        %3d", static_cast<int>(std::lround(60000000.0 / n(0))));
    // The second field is the exponent of the denominator: 6 and 3 stand for 6/8.
    if (e.type == "Time_signature") return format("Time Signature   %d/%d", n(0), 1 << n(1));
    if (e.type == "Key_signature") return "Key Signature    ";
    if (e.type == "SMPTE_offset") return "SMPTE Offset:    ";
    if (e.type == "Title_t") return "Seq/Track Name:  " + unquoted(e.fields.at(0));
    if (e.type == "Copyright_t") return "Copyright Notice " + unquoted(e.fields.at(0));
    if (e.type == "Text_t") return "Text: " + unquoted(e.fields.at(0));
    if (e.type == "Instrument_name_t") return "Instrument Name: " + unquoted(e.fields.at(0));
    if (e.type == "Lyric_t") return "Lyric:           " + unquoted(e.fields.at(0));
    if (e.type == "Marker_t") return "Marker Pointer:  " + unquoted(e.fields.at(0));
    if (e.type == "Cue_point_t") return "Cue Point:       " + unquoted(e.fields.at(0));
    if (e.type == "System_exclusive") return "System Exclusive Msg";
    if (e.type == "Sequencer_specific") return "SequencerSpecific";
    if (e.type == "End_track") return "End of Track Data";
    // A row type with no rule above yields a text that the listing should not contain, so the
    // comparison fails instead of skipping the event.
    return "unexpected " + e.type;
}

// The meters of the file as its time signatures give them, to turn the listing's positions
// back into ticks and clocks.
struct Meter {
    // Starts count from 0 and measures from 1. A beat is the signature's own unit, so in 6/8 at
    // 480 ticks a quarter it is 240 ticks or 48 clocks.
    long startTick, startClock, measure, ticksPerMeasure, ticksPerBeat, clocksPerMeasure, clocksPerBeat;
};

std::vector<Meter> metersOf(const std::vector<CsvEvent>& events, long resolution) {
    // Until a signature says otherwise the meter is 4/4, with 96 clocks to the quarter note.
    std::vector<Meter> meters{{0, 0, 1, 4 * resolution, resolution, 384, 96}};
    for (const CsvEvent& e : events) {
        if (e.type != "Time_signature") continue;
        const Meter& last = meters.back();
        const long n = std::stol(e.fields.at(0)), d = std::stol(e.fields.at(1));
        // For 6/8 at resolution 480 this gives 6 * 480 * 4 / 8 = 1440 ticks and 6 * 96 * 4 / 8 =
        // 288 clocks.
        const long perMeasure = n * resolution * 4 / (1L << d), clocks = n * 96 * 4 / (1L << d);
        // The start clock is tick * 96 / resolution rounded half up. A 6/8 at tick 1920 after 4/4
        // at resolution 480 starts at clock 384, in measure 1 + 1920 / 1920 = 2. The division
        // drops a remainder, so signatures are expected on bar lines and in rising tick order.
        Meter m{e.tick, (e.tick * 96 * 2 + resolution) / (2 * resolution),
                last.measure + (e.tick - last.startTick) / last.ticksPerMeasure, perMeasure, perMeasure / n, clocks,
                clocks / n};
        // A signature at tick 0 replaces the assumed 4/4, so the table keeps a single meter for
        // measure 1.
        if (e.tick == 0) meters.back() = m;
        else meters.push_back(m);
    }
    return meters;
}

const Meter& meterAt(const std::vector<Meter>& meters, long measure) {
    // Needs a table that is not empty and is sorted by measure; of meters starting in the same
    // measure the last one wins.
    size_t i = 0;
    while (i + 1 < meters.size() && meters[i + 1].measure <= measure) ++i;
    return meters[i];
}

struct ListedEvent {
    int track;
    long tick, clock;
    std::string text;
};

// A number right-aligned in `width` places at `at`; false when the field holds anything else.
bool fieldNumber(const std::string& line, size_t at, size_t width, long& value) {
    if (at + width > line.size()) return false;
    const std::string field = line.substr(at, width);
    const size_t first = field.find_first_not_of(' ');
    // A blank field is no number, and returning here also keeps stol from throwing on it.
    if (first == std::string::npos) return false;
    for (size_t i = first; i < field.size(); ++i)
        if (field[i] < '0' || field[i] > '9') return false;
    value = std::stol(field.substr(first));
    return true;
}

// The two positions of a listing line, " mmmm.bb.tt(t)   mmmm.bb.cc  text", as six numbers.
bool listedPositions(const std::string& line, long (&n)[6], std::string& text) {
    if (line.size() < 2 || line[0] != ' ') return false;
    // The tick column is two or three places wide. A three-digit tick has its last digit where the
    // two-place layout wants a blank, so the first try fails and the second one matches.
    for (const size_t tickWidth : {size_t{2}, size_t{3}}) {
        // The second position starts at index 14 or 15, and the text twelve places after it.
        const size_t second = 1 + 4 + 1 + 2 + 1 + tickWidth + 3;
        if (line.size() < second + 10 + 2) continue;
        if (line[5] != '.' || line[8] != '.' || line.compare(9 + tickWidth, 3, "   ") != 0) continue;
        if (line[second + 4] != '.' || line[second + 7] != '.' || line.compare(second + 10, 2, "  ") != 0) continue;
        if (fieldNumber(line, 1, 4, n[0]) && fieldNumber(line, 6, 2, n[1]) && fieldNumber(line, 9, tickWidth, n[2]) &&
            fieldNumber(line, second, 4, n[3]) && fieldNumber(line, second + 5, 2, n[4]) &&
            fieldNumber(line, second + 8, 2, n[5])) {
            text = line.substr(second + 12);
            return true;
        }
    }
    return false;
}

std::vector<ListedEvent> parseListing(const std::string& listing, const std::vector<Meter>& meters) {
    const std::string heading = " Track ";
    std::vector<ListedEvent> events;
    std::istringstream lines(listing);
    std::string line;
    int track = 0;
    while (std::getline(lines, line)) {
        // A carriage return left in place would make the heading's number fail the digits-only
        // check and would stay at the end of each text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        long trackNumber = 0;
        // The prefix test must come first: it ensures the line is at least as long as the heading,
        // so the subtraction cannot wrap around.
        if (line.compare(0, heading.size(), heading) == 0 &&
            fieldNumber(line, heading.size(), line.size() - heading.size(), trackNumber))
            track = static_cast<int>(trackNumber);
        long n[6];
        std::string text;
        if (!listedPositions(line, n, text)) continue;
        const Meter& t = meterAt(meters, n[0]);
        // The clock position needs its own lookup, since rounding can carry it into the next
        // measure: at resolution 480, tick 1919 is in measure 1 of 4/4 but rounds to clock 384,
        // the start of measure 2.
        const Meter& c = meterAt(meters, n[3]);
        // Beats, ticks and clocks are printed from 1. With 6/8 starting at tick 1920 in measure 2,
        // position 2.5.1 is 1920 + 4 * 240 = 2880, and its clock is 384 + 4 * 48 = 576.
        events.push_back({track, t.startTick + (n[0] - t.measure) * t.ticksPerMeasure + (n[1] - 1) * t.ticksPerBeat + n[2] - 1,
                          c.startClock + (n[3] - c.measure) * c.clocksPerMeasure + (n[4] - 1) * c.clocksPerBeat + n[5] - 1,
                          text});
    }
    return events;
}

class SmfToolsTest : public SmfListingFixture {
protected:
    bool open() {
        if (!openInputFile(dir.path("T.MID"))) return false;
        std::array<uint8_t, kSmfHeaderSize> header{};
        // Reading the header through readByte leaves the reader at the first track chunk, where
        // the listing and the scan begin.
        for (uint8_t& b : header) b = readByte();
        return checkSmfHeader(header);
    }
    // The printer listing, checked line by line against midicsv's reading of the file.
    void listAndCompare() {
        ASSERT_TRUE(open());
        // The answer is queued beforehand, as the listing runs to its end within one call.
        pressKeys("Y");
        smfListing.lineCounter = 2;
        listSmfTracks();
        const std::vector<CsvEvent> csv = parseCsv(midicsvOf(dir.path("T.MID")));
        const std::vector<ListedEvent> listed = parseListing(printed(), metersOf(csv, smfHeader.resolution));
        // Must stop the comparison, since the loop indexes both lists. It also catches a listing
        // line whose layout was not recognised, because the parser drops such lines silently.
        ASSERT_EQ(listed.size(), csv.size());
        for (size_t i = 0; i < csv.size(); ++i) {
            const CsvEvent& e = csv[i];
            const ListedEvent& l = listed[i];
            EXPECT_EQ(l.track, e.track) << i;
            EXPECT_EQ(l.tick, e.tick) << i << " " << l.text;
            EXPECT_EQ(l.clock, (e.tick * 96 * 2 + smfHeader.resolution) / (2 * smfHeader.resolution)) << i << " " << l.text;
            // Containment is enough, as some expected texts are only a label or a channel, such as
            // those for controllers and key signatures.
            EXPECT_NE(l.text.find(expectedText(e)), std::string::npos) << i << ": " << l.text << " / " << e.type;
        }
        closeInputFile();
    }
    std::vector<std::string> scanReport() {
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(open());
        scanSmfTracks();
        std::vector<std::string> lines;
        for (int row = 2; row <= 24; ++row) {
            std::string text = screenRow(row).substr(1, 78);
            // On a blank row npos + 1 wraps to 0, so the whole text goes and the row is skipped.
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) lines.push_back(text);
        }
        return lines;
    }
};

TEST_F(SmfToolsTest, FileFromCsvmidiListsAsMidicsvReadsIt) {
    csvmidi(kData + "/smf_features.csv", dir.path("T.MID"));
    listAndCompare();
}

TEST_F(SmfToolsTest, FileFromAbc2midiListsAsMidicsvReadsIt) {
    abc2midi(kData + "/little_tune.abc", dir.path("T.MID"));
    listAndCompare();
}

TEST_F(SmfToolsTest, ScanOfTheCsvmidiFile) {
    csvmidi(kData + "/smf_features.csv", dir.path("T.MID"));
    const std::vector<std::string> lines = scanReport();
    // 5280 ticks: one measure of 4/4, then 3360 ticks of 6/8 (1440 each): measure 4. The
    // last note ends at clock 480, counted in 6/8 from the start: measure 2, beat 5.
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    // The controllers line fills all 78 columns kept from a row, so its last word breaks into "O"
    // and "thers" and the tail takes four rows.
    EXPECT_EQ(tail, (std::vector<std::string>{
                        " Tempo: 120    Measures: 4",
                        " Last TS-10 Note Off will occur at:   2. 5. 1",
                        " Controllers: ProgChng  VolPed  SusPed  PtchBend  ChanPres  KeyPres  MixPan  O",
                        "thers",
                    }))
        << ::testing::PrintToString(lines);
    EXPECT_EQ(smfTracks[2].name, "'Piano' 'Grand' ");
    EXPECT_EQ(smfTracks[2].firstProgram, 3);
    EXPECT_EQ(smfTracks[2].bank, 2);
    EXPECT_EQ(smfTracks[2].noteCount, 4u);
    EXPECT_EQ(smfTracks[3].noteCount, 6u);
    EXPECT_EQ(smfTracks[3].firstChannel, 9);
    EXPECT_EQ(smfScan.ts10Numerator, 6);
    // The code is a power of two, as in the file's time signature: 3 means eighths, so the meter
    // is 6/8.
    EXPECT_EQ(smfScan.ts10DenominatorCode, 3);
}

TEST_F(SmfToolsTest, ScanOfTheAbc2midiFile) {
    abc2midi(kData + "/little_tune.abc", dir.path("T.MID"));
    const std::vector<std::string> lines = scanReport();
    // Three rows are enough here, since a single controller name leaves the last line unbroken.
    const std::vector<std::string> tail(lines.end() - 3, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        " Tempo: 90    Measures: 4",
                        " Last TS-10 Note Off will occur at:   4. 1. 1",
                        " Controllers: ProgChng",
                    }))
        << ::testing::PrintToString(lines);
    EXPECT_EQ(smfTracks[2].noteCount, 9u);
    EXPECT_EQ(smfTracks[3].noteCount, 3u);
    EXPECT_EQ(smfTracks[2].firstProgram, 73);
    EXPECT_EQ(smfTracks[3].firstProgram, 33);
    EXPECT_EQ(smfTracks[3].firstChannel, 1);
}

}  // namespace
