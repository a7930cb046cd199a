#include "core/midi_format.h"
#include "smf/note_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "core/byte_reader.h"
#include "smf/event_statistics.h"
#include "smf/midi_event_text.h"
#include "smf/reader.h"
#include "support/smf/smf_fixture.h"

namespace {

using Bytes = SmfBuilder::Bytes;

struct Note {
    int32_t tick;
    uint8_t key;
    int32_t length;
    bool operator==(const Note&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Note& n) {
    return out << "{" << n.tick << ", " << int(n.key) << ", " << n.length << "}";
}

class SmfNoteLengthTest : public ::testing::Test {
protected:
    void SetUp() override { resetSmfModules(); }
    void TearDown() override { resetByteReader(); }

    // Walks track t as the conversion does and asks the length of every sounding note
    // (a Note On above velocity 0, or a stray note above velocity 0).
    std::vector<Note> lengthsOfTrack(int t) {
        std::vector<Note> notes;
        const long long length = enterTrack(t);
        if (length < 0) return notes;
        while (!byteReader.atEnd && !trackEndReached()) {
            readEventStart();
            if (smfRead.status < 0x80) {
                const uint8_t key = smfRead.eventByte;
                if (readByte() > 0) notes.push_back({smfRead.absoluteTick, key, noteLengthAhead(key)});
                continue;
            }
            describeEvent();
            if (smfRead.status == kStatusMeta && smfRead.metaType == kMetaEndOfTrack) break;
            if ((smfRead.status & 0xF0) == 0x90 && smfRead.data2 > 0)
                notes.push_back({smfRead.absoluteTick, smfRead.data1, noteLengthAhead(smfRead.data1)});
        }
        advanceTrackPositions(static_cast<uint32_t>(length));
        return notes;
    }
    std::vector<Note> lengthsOf(SmfBuilder& file) {
        EXPECT_TRUE(openSmf(dir, file));
        return lengthsOfTrack(1);
    }
    TempDir dir;
};

TEST_F(SmfNoteLengthTest, NoteEndsAtTheNextNoteMessageOfItsKeyAndChannel) {
    SmfBuilder file;
    file.track()
        .noteOn(0, 0, 60, 64)
        .noteOn(0, 0, 64, 64)
        .noteOn(10, 1, 60, 64)    // another channel: no end for channel 0's C4
        .noteOff(10, 0, 61)       // another key
        .noteOff(76, 0, 60, 30)   // C4 ends at 96
        .noteOn(0, 0, 64, 0)      // E4 ends by velocity 0 at 96
        .noteOff(4, 1, 60)
        .endOfTrack(100);
    EXPECT_EQ(lengthsOf(file), (std::vector<Note>{{0, 60, 96}, {0, 64, 96}, {10, 60, 90}}));
}

TEST_F(SmfNoteLengthTest, NotesWithoutNoteOffsEndAtTheNextStrikeOrTheEndOfTrack) {
    SmfBuilder file;
    file.track().runningStatus(true).noteOn(0, 9, 36, 100).noteOn(48, 9, 36, 90).noteOn(48, 9, 42, 80).endOfTrack(104);
    EXPECT_EQ(lengthsOf(file), (std::vector<Note>{{0, 36, 48}, {48, 36, 152}, {96, 42, 104}}));
}

TEST_F(SmfNoteLengthTest, ReStrikeBeforeTheOldNoteOffKeepsItsLength) {
    // Each new Note On comes at the tick where the previous note of its key ends, written
    // before that note's Note Off. Every note lasts until its own Note Off.
    struct Case {
        const char* what;
        bool velocityZeroOff;
    };
    for (const Case c : {Case{"Note Off", false}, Case{"Note On velocity 0", true}}) {
        SmfBuilder file;
        file.track();
        auto off = [&](uint32_t delta) {
            if (c.velocityZeroOff) file.noteOn(delta, 0, 60, 0);
            else file.noteOff(delta, 0, 60);
        };
        file.noteOn(0, 0, 60, 64);
        file.noteOn(96, 0, 60, 64);
        off(0);
        file.noteOn(96, 0, 60, 64);
        file.noteOn(0, 0, 62, 64);  // other notes at the same tick do not matter
        off(0);
        off(96);
        file.noteOff(0, 0, 62);
        file.endOfTrack();
        EXPECT_EQ(lengthsOf(file), (std::vector<Note>{{0, 60, 96}, {96, 60, 96}, {192, 60, 96}, {192, 62, 96}}))
            << c.what;
        closeInputFile();
        resetSmfModules();
    }
}

TEST_F(SmfNoteLengthTest, NoteEndedByItsOwnNoteOffAtTheSameTickStaysEmpty) {
    SmfBuilder file;
    file.track()
        .noteOn(0, 0, 60, 64).noteOff(0, 0, 60)       // nothing sounded before: length 0
        .noteOn(10, 0, 60, 64).noteOn(0, 0, 60, 64)   // struck twice at once: the first is empty
        .noteOff(20, 0, 60).noteOff(0, 0, 60)
        .endOfTrack();
    EXPECT_EQ(lengthsOf(file), (std::vector<Note>{{0, 60, 0}, {10, 60, 0}, {10, 60, 20}}));
}

TEST_F(SmfNoteLengthTest, StrayNotesEndAtTheNextNoteOfChannelOneOrTheEndOfTrack) {
    SmfBuilder file;
    file.track()
        .raw({0x00, 60, 64, 0x10, 62, 64, 0x10, 60, 0})   // no status yet: three stray notes
        .noteOff(20, 0, 62)
        .noteOn(10, 1, 60, 64)                            // channel 2 ends none of them
        .endOfTrack(50);
    EXPECT_EQ(lengthsOf(file), (std::vector<Note>{{0, 60, 112}, {16, 62, 36}, {62, 60, 50}}));
}

TEST_F(SmfNoteLengthTest, TrackWithoutEndOfTrackEndsAtItsChunkOrTheFile) {
    SmfBuilder file;
    file.track().noteOn(0, 0, 60, 64).noteOn(30, 0, 62, 64)
        .track().noteOff(0, 0, 60).noteOff(40, 0, 62).endOfTrack();
    ASSERT_TRUE(openSmf(dir, file));
    EXPECT_EQ(lengthsOfTrack(1), (std::vector<Note>{{0, 60, 30}, {30, 62, 0}}));
    EXPECT_EQ(lengthsOfTrack(2), (std::vector<Note>{}));

    closeInputFile();
    resetSmfModules();
    SmfBuilder cut;
    // The file ends inside the Note Off at tick 80: it ends no note, the end of the file does.
    cut.track().noteOn(0, 0, 60, 64).noteOn(30, 0, 62, 64).noteOff(50, 0, 60).truncate(31);
    EXPECT_EQ(lengthsOf(cut), (std::vector<Note>{{0, 60, 80}, {30, 62, 50}}));
}

TEST_F(SmfNoteLengthTest, LookingAheadLeavesTheReadStateAsItWas) {
    SmfBuilder file;
    file.track().runningStatus(true).noteOn(0, 3, 60, 99).controller(5, 3, 7, 1).noteOn(5, 3, 60, 0).endOfTrack();
    ASSERT_TRUE(openSmf(dir, file));
    enterTrack(1);
    readEventStart();
    describeEvent();
    const SmfReadState before = smfRead;
    const uint32_t position = byteReader.position;
    const EventStatistics stats = eventStats;
    EXPECT_EQ(noteLengthAhead(60), 10);
    EXPECT_EQ(byteReader.position, position);
    EXPECT_FALSE(byteReader.atEnd);
    EXPECT_EQ(smfRead.data1, before.data1);
    EXPECT_EQ(smfRead.data2, before.data2);
    EXPECT_EQ(smfRead.status, before.status);
    EXPECT_EQ(smfRead.runningStatus, before.runningStatus);
    EXPECT_EQ(smfRead.absoluteTick, before.absoluteTick);
    EXPECT_EQ(eventStats.noteCount, stats.noteCount);
    EXPECT_EQ(eventStats.otherCount, stats.otherCount);
    EXPECT_EQ(eventStats.classSeen, stats.classSeen);
    // The walk goes on from where it stood.
    readEventStart();
    EXPECT_EQ(describeEvent(), "Ch 4  Volume Pedal    1");
}

// The look-ahead rule read literally, note by note, with the re-strike mend: the reference
// that the one-pass lengths must equal on any track.
struct RefEvent {
    int32_t tick;
    uint8_t channel, key, velocity;
    bool on;  // status 9n
};

std::vector<int32_t> referenceLengths(const std::vector<RefEvent>& events, int32_t endTick) {
    std::vector<int32_t> lengths;
    std::vector<bool> restrikeSounding(events.size(), false);
    // Whether a note of the event's key and channel sounds just before it.
    std::map<std::pair<int, int>, bool> sounding;
    for (size_t i = 0; i < events.size(); ++i) {
        const RefEvent& e = events[i];
        const auto slot = std::make_pair(e.channel, e.key);
        restrikeSounding[i] = sounding[slot];
        if (e.on && e.velocity > 0) {
            sounding[slot] = true;
        } else {
            // A Note Off that went to the earlier note of a re-strike leaves the new note sounding.
            bool passedOn = false;
            for (size_t j = i; j-- > 0;) {
                if (events[j].channel != e.channel || events[j].key != e.key) continue;
                passedOn = events[j].on && events[j].velocity > 0 && restrikeSounding[j] && events[j].tick == e.tick;
                break;
            }
            sounding[slot] = passedOn;
        }
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const RefEvent& e = events[i];
        if (!e.on || e.velocity == 0) continue;
        bool skipOwnOff = restrikeSounding[i];
        int32_t end = endTick;
        for (size_t j = i + 1; j < events.size(); ++j) {
            const RefEvent& n = events[j];
            if (n.channel != e.channel || n.key != e.key) continue;
            const bool isOff = !n.on || n.velocity == 0;
            if (skipOwnOff && isOff && n.tick == e.tick) {
                skipOwnOff = false;
                continue;
            }
            end = n.tick;
            break;
        }
        lengths.push_back(end - e.tick);
    }
    return lengths;
}

// The reference lengths of the sounding notes of track t of the open file, from its note
// messages as the reader sees them; the track's only meta event is its End of Track.
std::vector<int32_t> referenceLengthsOfTrack(int t) {
    enterTrack(t);
    std::vector<RefEvent> seen;
    while (true) {
        readEventStart();
        describeEvent();
        if (smfRead.status == kStatusMeta) break;
        const uint8_t s = smfRead.status & 0xF0;
        if (s == 0x80 || s == 0x90)
            seen.push_back({smfRead.absoluteTick, static_cast<uint8_t>(smfRead.status & 0x0F), smfRead.data1,
                            smfRead.data2, s == 0x90});
    }
    return referenceLengths(seen, smfRead.absoluteTick);
}

std::vector<int32_t> lengthsOnly(const std::vector<Note>& notes) {
    std::vector<int32_t> lengths;
    for (const Note& n : notes) lengths.push_back(n.length);
    return lengths;
}

TEST_F(SmfNoteLengthTest, OnePassEqualsTheNoteByNoteRuleOnRandomTracks) {
    // Dense tracks on few keys and two channels, with re-strikes, Note Offs of both kinds
    // and controllers between them.
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        SmfBuilder file;
        file.track().runningStatus(round % 2 == 0);
        const int count = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            const uint32_t delta = random() % 3 == 0 ? random() % 20 : 0;
            const uint8_t channel = static_cast<uint8_t>(random() % 2);
            const uint8_t key = static_cast<uint8_t>(60 + random() % 3);
            const uint8_t velocity = random() % 3 == 0 ? 0 : 64;
            switch (random() % 7) {
                case 0: file.controller(delta, channel, 7, 1); break;
                case 1:
                case 2:
                case 3: file.noteOn(delta, channel, key, velocity); break;
                default: file.noteOff(delta, channel, key, velocity); break;
            }
        }
        file.endOfTrack(5);
        resetSmfModules();
        ASSERT_TRUE(openSmf(dir, file));
        const std::vector<Note> got = lengthsOfTrack(1);
        closeInputFile();

        resetSmfModules();
        ASSERT_TRUE(openSmf(dir, file));
        const std::vector<int32_t> expected = referenceLengthsOfTrack(1);
        closeInputFile();
        ASSERT_EQ(got.size(), expected.size()) << "round " << round;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].length, expected[i]) << "round " << round << " note " << i;
    }
}

TEST_F(SmfNoteLengthTest, LongTrackKeepsEveryLengthAcrossThePassWindows) {
    // More note messages than the pass keeps at a time. The window closes on a re-strike whose
    // earlier note's Note Off, at the same tick, opens the next window; so the key still
    // sounds there, and the next strike of it is a re-strike too. A note is held over every
    // window to the end of the track, another ends in the next window.
    const int window = static_cast<int>(kNoteLengthWindow);
    SmfBuilder file;
    file.track().runningStatus(true);
    file.noteOn(0, 1, 40, 64);  // note message 1
    file.noteOn(0, 0, 60, 64);
    file.noteOn(0, 0, 70, 64);
    for (int i = 3; i < window - 1; i += 2) file.noteOn(1, 0, 62, 64).noteOn(1, 0, 62, 0);
    file.noteOn(1, 0, 60, 64);  // note message `window`, at tick window - 3
    file.noteOff(0, 0, 60);
    file.noteOff(5, 0, 70);
    file.noteOn(1, 0, 60, 64).noteOff(0, 0, 60);
    for (int i = 0; i < 2 * window; ++i) file.noteOn(1, 0, 64, i % 2 == 0 ? 64 : 0);
    file.noteOff(7, 0, 60);
    file.endOfTrack(10);
    // A second track: a walk that leaves the first one early starts its own pass there.
    file.track().noteOn(0, 0, 60, 64).noteOff(30, 0, 60).endOfTrack();
    ASSERT_TRUE(openSmf(dir, file));
    const std::vector<int32_t> expected = referenceLengthsOfTrack(1);
    closeInputFile();

    resetSmfModules();
    ASSERT_TRUE(openSmf(dir, file));
    const std::vector<Note> notes = lengthsOfTrack(1);
    EXPECT_EQ(lengthsOnly(notes), expected);
    const int32_t restrikeTick = window - 3;
    const int32_t endTick = restrikeTick + 6 + 2 * window + 7 + 10;
    EXPECT_EQ(notes.front(), (Note{0, 40, endTick}));
    EXPECT_EQ(notes[1], (Note{0, 60, restrikeTick}));
    EXPECT_NE(std::find(notes.begin(), notes.end(), Note{restrikeTick, 60, 6}), notes.end());
    EXPECT_NE(std::find(notes.begin(), notes.end(), Note{restrikeTick + 6, 60, 2 * window + 7}), notes.end());
    EXPECT_EQ(lengthsOfTrack(2), (std::vector<Note>{{0, 60, 30}}));

    // Track 1 walked only as far as its third note, then track 2.
    resetSmfModules();
    ASSERT_TRUE(openSmf(dir, file));
    const long long length = enterTrack(1);
    for (int asked = 0; asked < 3;) {
        readEventStart();
        describeEvent();
        if ((smfRead.status & 0xF0) == 0x90 && smfRead.data2 > 0) {
            noteLengthAhead(smfRead.data1);
            ++asked;
        }
    }
    advanceTrackPositions(static_cast<uint32_t>(length));
    EXPECT_EQ(lengthsOfTrack(2), (std::vector<Note>{{0, 60, 30}}));
}

}  // namespace
