/*
 * Turns the notes, meters and tempos gathered by a reading into a picture that can be drawn, and
 * answers questions about it. Notes go in through addPictureNote; finishPicture then puts
 * everything in order, lays out measureStarts, cuts the notes to it and counts the sixteenths each
 * track plays. The measure lookups and sums and the texts read those results, so they are meant to
 * follow finishPicture. PictureReporter sits in front of another reporter and keeps a copy of each
 * problem in the picture's notices.
 */
#include "view/song_picture.h"

#include <algorithm>
#include <cmath>

#include "core/meter.h"

namespace {

constexpr int kLargestDenominatorCode = 6;  // a sixty-fourth
constexpr double kMicrosecondsPerMinute = 60000000.0;

bool earlier(const PictureNote& a, const PictureNote& b) {
    return a.start != b.start ? a.start < b.start : a.key < b.key;
}

// The meters by clock, one at the start (the 4/4 a MIDI file begins in when it says
// nothing), and none that repeats the meter before it.
void orderMeters(std::vector<PictureMeter>& meters) {
    // Stable, so that meters at one clock keep the order they were added in, on which "the later
    // one" below depends.
    std::stable_sort(meters.begin(), meters.end(),
                     [](const PictureMeter& a, const PictureMeter& b) { return a.startClock < b.startClock; });
    if (meters.empty() || meters.front().startClock > 0) meters.insert(meters.begin(), PictureMeter{});
    std::vector<PictureMeter> kept;
    for (PictureMeter m : meters) {
        m.startClock = std::max(m.startClock, int32_t{0});
        // Of two meters at one clock the later one counts.
        if (!kept.empty() && kept.back().startClock == m.startClock) kept.pop_back();
        // Compared after the pop above: with 4/4 at 0 and both 3/4 and 4/4 at 96, the 3/4 is
        // popped and the second 4/4 is then dropped as a repeat of the first.
        if (!kept.empty() && kept.back().numerator == m.numerator && kept.back().denominatorCode == m.denominatorCode)
            continue;
        kept.push_back(m);
    }
    meters = kept;
}

void orderTempos(std::vector<PictureTempo>& tempos) {
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const PictureTempo& a, const PictureTempo& b) { return a.startClock < b.startClock; });
    // Of two tempos at one clock the later one in the file is in force, as the conversion
    // takes it: files often begin with a default tempo and then the real one.
    std::vector<PictureTempo> kept;
    for (const PictureTempo& t : tempos) {
        if (!kept.empty() && kept.back().startClock == t.startClock) kept.pop_back();
        kept.push_back(t);
    }
    tempos = kept;
    // playTimeText adds up time from the first tempo's clock on, so without an entry at 0 the
    // clocks before it would count for nothing. Unlike meters, tempos that repeat the one before
    // are kept.
    if (tempos.empty() || tempos.front().startClock > 0) tempos.insert(tempos.begin(), PictureTempo{});
}

// Measures follow one another in the meter in force; a meter change inside a measure starts
// a new one there, as a MIDI file's Time Signature does. A picture of nothing has one measure.
void countMeasures(SongPicture& p, Reporter& reporter) {
    p.measureStarts.clear();
    int32_t clock = 0;
    size_t meter = 0;
    do {
        while (meter + 1 < p.meters.size() && p.meters[meter + 1].startClock <= clock) ++meter;
        p.measureStarts.push_back(clock);
        const PictureMeter& m = p.meters[meter];
        // Added in 64 bits, since a measure that begins near INT32_MAX would overflow the clock.
        int64_t next = int64_t{clock} + clocksPerMeasureOf(m.numerator, m.denominatorCode);
        // With measures of 384 clocks and a new meter at 480, the starts are 0, 384 and 480: the
        // second measure is only 96 clocks long.
        if (meter + 1 < p.meters.size()) next = std::min<int64_t>(next, p.meters[meter + 1].startClock);
        clock = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
    } while (clock < p.endClock && clock < INT32_MAX && static_cast<int>(p.measureStarts.size()) < kMaxPictureMeasures);
    // Only true when the measure limit stopped the loop. The end clock moves back so that the play
    // time matches what is drawn.
    if (clock < p.endClock) {
        reporter.warning("the picture ends at measure " + std::to_string(kMaxPictureMeasures));
        p.endClock = clock;
    }
    // The closing entry lets the end of measure m be read as measureStarts[m + 1], the last
    // measure included.
    p.measureStarts.push_back(clock);
}

// Notes past the last measure are not drawn.
void cutToMeasures(SongPicture& p) {
    const int32_t end = p.measureStarts.back();
    for (PictureTrack& t : p.tracks) {
        std::erase_if(t.notes, [end](const PictureNote& n) { return n.start >= end; });
        // The notes left all start before the end, so the cut never makes one empty.
        for (PictureNote& n : t.notes) n.end = std::min(n.end, end);
    }
}

// The sixteenths of the measures that a stretch of sounding notes touches. The stretches come
// in order and do not overlap, so a sixteenth already counted is only ever the last one.
struct SixteenthCount {
    int lastMeasure = -1;
    int32_t lastSixteenth = -1;
};

// In a measure from clock 0, a stretch 20 to 50 touches sixteenths 0 to 2 and adds 3. A next
// stretch 60 to 70 lies in sixteenth 2 again: first is raised to 3, past last, and nothing is
// added.
void countStretch(const SongPicture& p, PictureTrack& t, int32_t start, int32_t end, SixteenthCount& c) {
    for (int m = measureAt(p, start); m < measureCount(p) && p.measureStarts[static_cast<size_t>(m)] < end; ++m) {
        const int32_t from = p.measureStarts[static_cast<size_t>(m)];
        const int32_t to = p.measureStarts[static_cast<size_t>(m) + 1];
        int32_t first = (std::max(start, from) - from) / kClocksPerSixteenth;
        // The end is exclusive, hence the - 1: a stretch ending at 48 reaches sixteenth 1, not 2.
        const int32_t last = (std::min(end, to) - 1 - from) / kClocksPerSixteenth;
        if (m == c.lastMeasure) first = std::max(first, c.lastSixteenth + 1);
        if (last >= first) t.playedSixteenths[static_cast<size_t>(m)] += static_cast<uint16_t>(last - first + 1);
        c.lastSixteenth = m == c.lastMeasure ? std::max(c.lastSixteenth, last) : last;
        c.lastMeasure = m;
    }
}

// Needs the notes sorted by start and measureStarts complete.
void countPlayedSixteenths(const SongPicture& p, PictureTrack& t) {
    t.playedSixteenths.assign(static_cast<size_t>(measureCount(p)), 0);
    SixteenthCount count;
    size_t i = 0;
    while (i < t.notes.size()) {
        const int32_t start = t.notes[i].start;
        int32_t end = t.notes[i].end;
        // Joins overlapping notes into one stretch, so a chord counts once. A note that starts
        // exactly where the stretch ends opens a new one.
        for (++i; i < t.notes.size() && t.notes[i].start < end; ++i) end = std::max(end, t.notes[i].end);
        countStretch(p, t, start, end, count);
    }
}

std::string denominatorText(uint8_t code) {
    // The code is a power of two, 2 for a quarter; the bound also keeps the shift within an int.
    return code <= kLargestDenominatorCode ? std::to_string(1 << code) : "?";
}

}  // namespace

void addPictureNote(SongPicture& picture, PictureTrack& track, PictureNote note) {
    // The limit is on the whole picture, not on each track.
    if (picture.noteCount >= kMaxPictureNotes) {
        picture.notesLeftOut = true;
        return;
    }
    // A note at INT32_MAX has no later clock to end at and stays empty; cutToMeasures drops it, as
    // no measure reaches beyond that clock.
    if (note.end <= note.start) note.end = note.start == INT32_MAX ? INT32_MAX : note.start + 1;
    track.notes.push_back(note);
    ++picture.noteCount;
}

void finishPicture(SongPicture& picture) {
    PictureReporter intoNotices(picture, menuReporter);
    finishPicture(picture, intoNotices);
}

// The order matters: the notes must have extended endClock and the meters be sorted before the
// measures are counted, and the notes be cut before their sixteenths are.
void finishPicture(SongPicture& picture, Reporter& reporter) {
    if (picture.notesLeftOut)
        reporter.warning("more than " + std::to_string(kMaxPictureNotes) + " notes: the picture keeps the first");
    for (PictureTrack& t : picture.tracks) {
        std::stable_sort(t.notes.begin(), t.notes.end(), earlier);
        for (const PictureNote& n : t.notes) picture.endClock = std::max(picture.endClock, n.end);
    }
    orderMeters(picture.meters);
    orderTempos(picture.tempos);
    countMeasures(picture, reporter);
    cutToMeasures(picture);
    for (PictureTrack& t : picture.tracks) countPlayedSixteenths(picture, t);
}

std::string moreNoticesText(const SongPicture& picture) {
    const size_t n = picture.notices.size();
    return n > 1 ? " (and " + std::to_string(n - 1) + " more)" : "";
}

void PictureReporter::damage(const std::string& text) {
    picture_.notices.push_back(text);
    next_.damage(text);
}

void PictureReporter::warning(const std::string& text) {
    picture_.notices.push_back(text);
    next_.warning(text);
}

void PictureReporter::failure(const FileFailure& failure) {
    // The notices hold text only, while the next reporter gets the failure itself.
    picture_.notices.push_back(fileFailureText(failure, true));
    next_.failure(failure);
}

// Without measures this is -1, and loops that run up to it do nothing.
int measureCount(const SongPicture& picture) { return static_cast<int>(picture.measureStarts.size()) - 1; }

int measureAt(const SongPicture& picture, int32_t clock) {
    const auto& starts = picture.measureStarts;
    if (starts.size() < 2) return 0;
    // The closing entry is left out of the search, so a clock at or past the end gives the last
    // measure. With starts 0, 384, 768, clock 384 gives 1 and so does 900.
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, clock);
    return std::max(0, static_cast<int>(after - starts.begin()) - 1);
}

int sixteenthsIn(const SongPicture& picture, int first, int count) {
    int sixteenths = 0;
    for (int m = std::max(first, 0); m < std::min(first + count, measureCount(picture)); ++m) {
        const int32_t length = picture.measureStarts[static_cast<size_t>(m) + 1] - picture.measureStarts[static_cast<size_t>(m)];
        // Rounded up, as countStretch counts a begun sixteenth whole: 100 clocks are 5.
        sixteenths += (length + kClocksPerSixteenth - 1) / kClocksPerSixteenth;
    }
    return sixteenths;
}

int playedIn(const PictureTrack& track, int first, int count) {
    int played = 0;
    for (int m = std::max(first, 0); m < std::min<int>(first + count, static_cast<int>(track.playedSixteenths.size())); ++m)
        played += track.playedSixteenths[static_cast<size_t>(m)];
    return played;
}

int beatsPerMinute(uint32_t microseconds) {
    if (microseconds == 0) return 0;
    return static_cast<int>(std::lround(kMicrosecondsPerMinute / microseconds));
}

std::string tempoText(const SongPicture& picture) {
    const uint32_t first = picture.tempos.empty() ? kDefaultQuarterMicroseconds : picture.tempos.front().microseconds;
    bool changes = false;
    // Compares the rounded values, so 500000 and 501000, both shown as 120, are no change.
    for (const PictureTempo& t : picture.tempos) changes = changes || beatsPerMinute(t.microseconds) != beatsPerMinute(first);
    return "Tempo " + std::to_string(beatsPerMinute(first)) + (changes ? " (changes)" : "");
}

std::string meterText(const SongPicture& picture) {
    const PictureMeter first = picture.meters.empty() ? PictureMeter{} : picture.meters.front();
    // orderMeters has removed repeats, so a second entry is a real change.
    return "Meter " + std::to_string(first.numerator) + "/" + denominatorText(first.denominatorCode) +
           (picture.meters.size() > 1 ? " (changes)" : "");
}

std::string measuresText(const SongPicture& picture) {
    const int n = measureCount(picture);
    return std::to_string(n) + (n == 1 ? " Measure" : " Measures");
}

std::string playTimeText(const SongPicture& picture) {
    double seconds = 0;
    const auto& tempos = picture.tempos;
    for (size_t i = 0; i < tempos.size() && tempos[i].startClock < picture.endClock; ++i) {
        // Each tempo lasts until the next one or the end of the picture: 192 clocks at 500000 and
        // 192 at 1000000 make 1 + 2 seconds, "0:03".
        const int32_t until = i + 1 < tempos.size() ? std::min(tempos[i + 1].startClock, picture.endClock) : picture.endClock;
        seconds += double(until - tempos[i].startClock) / kClocksPerQuarter * tempos[i].microseconds / 1e6;
    }
    // Rounded before the split into minutes, so 59.6 seconds gives "1:00" and not "0:60".
    const long whole = std::lround(seconds);
    const std::string secondsText = std::to_string(whole % 60);
    return std::to_string(whole / 60) + ":" + (secondsText.size() < 2 ? "0" : "") + secondsText;
}
