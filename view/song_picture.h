#pragma once

// The picture of what a file holds, worked out once from a MIDI file or from a TS-10
// sequence or song, and drawn twice: by the screens of F5 and F6 (the overview and the roll)
// and as an SVG piano roll by ts10conv. It holds the file's tracks with their notes, its
// measures, meters and tempos, and what was found damaged or left out on the way. Times are
// TS-10 clocks, 96 to the quarter note, whatever the resolution of the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/reporter.h"
#include "smf/event_statistics.h"  // kNoProgram

constexpr int32_t kClocksPerSixteenth = 24;
// The most measures a picture counts: a TS-10 sequence counts its measures in 16 bits.
constexpr int kMaxPictureMeasures = 65535;
// The most notes a picture keeps of one file; a file with more is drawn up to there.
constexpr size_t kMaxPictureNotes = 2000000;
constexpr uint32_t kDefaultQuarterMicroseconds = 500000;  // 120 to the minute

struct PictureNote {
    int32_t start = 0;     // clock of the Note On
    int32_t end = 1;       // clock of its end, at least start + 1
    uint8_t key = 0;       // MIDI note number 0..127
    uint8_t velocity = 1;  // 1..127
};

struct PictureTrack {
    std::string label;              // "3": the TS-10 track or the part; "S2": a song's own track 2
    std::string name;               // the part's name, or the TS-10 sound
    uint8_t channel = 0;            // 0..15
    uint8_t program = kNoProgram;   // the program it starts with, as a MIDI program number
    bool drums = false;             // a drum part
    std::vector<PictureNote> notes; // by start, then key
    // Per measure, the sixteenths in which a note of the track sounds (finishPicture).
    std::vector<uint16_t> playedSixteenths;
};

struct PictureMeter {
    int32_t startClock = 0;
    uint8_t numerator = 4;
    uint8_t denominatorCode = 2;
};

struct PictureTempo {
    int32_t startClock = 0;
    uint32_t microseconds = kDefaultQuarterMicroseconds;  // per quarter note
};

struct SongPicture {
    std::string title;                 // the file's name, and the sequence's
    std::vector<PictureTrack> tracks;
    std::vector<PictureMeter> meters;  // by clock; the first at 0 (finishPicture)
    std::vector<PictureTempo> tempos;  // by clock; the first at 0 (finishPicture)
    int32_t endClock = 0;              // where the last track or note ends
    // The clock of each measure's start, and behind the last measure its end (finishPicture).
    std::vector<int32_t> measureStarts;
    size_t noteCount = 0;              // notes kept, over all tracks
    bool notesLeftOut = false;         // the file held more than kMaxPictureNotes
    // What was found damaged in the file (where the reading stopped), or what the picture
    // leaves out; the screens and the SVG show the first of them.
    std::vector<std::string> notices;
};

// What a reading finds damaged, and the warnings of what it leaves out, go into the picture's
// notices and on to the caller's reporter; the rest goes on to it alone.
class PictureReporter : public Reporter {
public:
    PictureReporter(SongPicture& picture, Reporter& next) : picture_(picture), next_(next) {}
    void progress(const std::string& text) override { next_.progress(text); }
    void damage(const std::string& text) override;
    void warning(const std::string& text) override;
    void failure(const FileFailure& failure) override;

private:
    SongPicture& picture_;
    Reporter& next_;
};

// Adds a note unless the picture holds kMaxPictureNotes already. An end at or before the
// start becomes start + 1: a note sounds for at least a clock.
void addPictureNote(SongPicture& picture, PictureTrack& track, PictureNote note);

// Sorts what the reading gathered, counts the measures from the meters up to the end clock,
// and works out each track's played sixteenths. A picture longer than kMaxPictureMeasures
// ends there, and one of more than kMaxPictureNotes notes keeps the first: warnings of what
// it leaves out, to the reporter, or without one into the notices.
void finishPicture(SongPicture& picture, Reporter& reporter);
void finishPicture(SongPicture& picture);

// How many notices follow the first: " (and 2 more)", or empty.
std::string moreNoticesText(const SongPicture& picture);

int measureCount(const SongPicture& picture);
// The measure (from 0) that holds a clock; the last one for a clock past the end.
int measureAt(const SongPicture& picture, int32_t clock);
// Sixteenths in measures first .. first + count - 1 (from 0), and how many of them the track
// plays.
int sixteenthsIn(const SongPicture& picture, int first, int count);
int playedIn(const PictureTrack& track, int first, int count);

// The texts under the overview and in the SVG's title: "Tempo 120", "Meter 4/4" (with
// "changes" behind when the file changes them), "12 Measures", "0:24".
std::string tempoText(const SongPicture& picture);
std::string meterText(const SongPicture& picture);
std::string measuresText(const SongPicture& picture);
std::string playTimeText(const SongPicture& picture);
// Quarter notes per minute, rounded, of a Set Tempo's microseconds.
int beatsPerMinute(uint32_t microseconds);
