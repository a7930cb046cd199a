/*
 * Checks the text lines made from sequencer track events, and the running clock that goes with
 * them. A caller passes the same clock through successive events: eventText reads it as the time
 * of the event, then moves it on by the event's delay, so it holds the time of the next one. Bars,
 * beats and clocks are worked out from the global meter and resolution, which the fixture sets
 * before each test.
 */
#include "tsfile/ts10_event_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/meter.h"
#include "tsfile/tsfile_reset.h"

namespace {

class EventTextTest : public ::testing::Test {
protected:
    // The meter outlives a test, and one test below leaves it at 6/8, so it is set anew here. The
    // second argument is a power of two: 4, 2 means 4/4, with beats of 96 clocks and bars of 384.
    void SetUp() override {
        resetTsfile();
        meterTiming.resolution = 96;
        setMeter(4, 2);
    }
};

struct TextCase {
    TrackEvent event;
    std::string text;
    int32_t clockAfter;  // from clock 100
};

// The low seven bits of the first byte are the delay to the next event, so 0x80 is none and 0xFF
// is 127. Types 0 to 87 are notes and 88 to 175 key pressure for the same keys, so 175 - 88 = 87
// gives C8. A long delay takes its 16-bit value instead of the short one: 0x0102 moves the clock
// by 258, and the 5 in its first byte isn't added.
TEST_F(EventTextTest, EveryEventType) {
    // In the first note 0x65 holds velocity 100 plus, in bit 0, the top bit of the duration: 0x160
    // = 352 clocks, or 3 beats and 64. Note-off counts from the clock before the delay: 100 + 352
    // = 452 is 68 clocks into the second bar, shown as 2. 1.69 because positions start at one.
    const std::vector<TextCase> cases = {
        // Notes: velocity unshifted, duration, note-off position, and their own "Dly" form.
        {{0x90, 39, 0x65, 0x60}, "C4   Vel 100  Duration   0. 3.64  Off:   2. 1.69  Dly  16 Clks", 116},
        {{0x80, 0, 0x04, 0x60}, "A0   Vel   4  Duration   0. 1. 0  Off:   1. 3. 5  ", 100},
        {{0x81, 87, 0x40, 0x00, 0x10, 0x00}, "C8   Vel  64  Duration  10. 2.64  Off:  11. 4.69  Dly   1 Clks", 101},
        {{0x80, 91, 0x00, 0x40}, "C1   Key Pressure  64", 100},
        {{0x82, 175, 0x00, 0x7F}, "C8   Key Pressure 127  Delay   2 Clks", 102},
        {{0x80, 0xB0, 0x11, 0x40}, "Pitch Bend     64", 100},
        {{0xFF, 0xB1, 0x00, 0x05}, "Mod Wheel       5  Delay 127 Clks", 227},
        {{0x80, 0xB2, 0x00, 0}, "Patch Select  OO (None) ", 100},
        {{0x80, 0xB2, 0x00, 32}, "Patch Select  O* (Right)", 100},
        {{0x80, 0xB2, 0x00, 64}, "Patch Select  *O (Left) ", 100},
        {{0x83, 0xB2, 0x00, 127}, "Patch Select  ** (Both)   Delay   3 Clks", 103},
        {{0x80, 0xB2, 0x00, 5}, "Patch Select    5", 100},
        {{0x80, 0xB3, 0x00, 1}, "Foot Pedal      1", 100},
        {{0x80, 0xB4, 0x00, 2}, "Volume Pedal    2", 100},
        {{0x80, 0xB5, 0x00, 0}, "Sustain Pedal OFF", 100},
        {{0x84, 0xB5, 0x00, 127}, "Sustain Pedal  ON  (127)  Delay   4 Clks", 104},
        {{0x80, 0xB6, 0x00, 0}, "Sostenuto Ped OFF", 100},
        {{0x80, 0xB6, 0x00, 9}, "Sostenuto Ped  ON  (  9)", 100},
        {{0x80, 0xB7, 0x00, 3}, "Eff FootSwtch   3", 100},
        {{0x80, 0xB8, 0x00, 4}, "Ext Controler   4", 100},
        {{0x80, 0xB9, 0x00, 5}, "Timbre (71)     5", 100},
        {{0x80, 0xBA, 0x00, 6}, "Brightness      6", 100},
        {{0x80, 0xBB, 0x00, 7}, "Release (72)    7", 100},
        {{0x80, 0xBC, 0x00, 8}, "Attack (73)     8", 100},
        {{0x80, 0xBD, 0x00, 9}, "Rate (75)       9", 100},
        {{0x80, 0xBE, 0x00, 10}, "Chan Pressure  10", 100},
        {{0x80, 0xC0, 0x00, 11}, "Pan (10)       11", 100},
        {{0x85, 0xD9, 0x02, 0x05}, "Patch Change    5  Bank  2  Delay   5 Clks", 105},
        {{0x80, 0xDA, 0x33, 100}, "Mix Volume    100", 100},
        {{0x80, 0xDB, 0x33, 64}, "Mix Panning    64", 100},
        {{0x80, 0xDD, 0x00, 0xFB}, "Tempo Change  -  5", 100},
        {{0x80, 0xDD, 0x00, 10}, "Tempo Change  + 10", 100},
        {{0x80, 0xDD, 0x00, 0x80}, "Tempo Change  -128", 100},
        {{0x85, 0xE6, 0x01, 0x02}, "Long Delay    258 Clocks", 358},
        {{0x86, 0xE8}, "Overdub Evnt", 106},
        {{0x87, 0xE9}, "End of Track", 107},
        {{0x88, 0xBF, 0x00, 1}, "Unknown Event Type (BF)", 108},
        {{0x80, 0xFF, 0x00, 1}, "Unknown Event Type (FF)", 100},
    };
    for (const TextCase& c : cases) {
        // Every case starts from its own clock, since the call changes it.
        int32_t clock = 100;
        EXPECT_EQ(eventText(c.event, clock), c.text) << "type " << int(c.event.type);
        EXPECT_EQ(clock, c.clockAfter) << "type " << int(c.event.type);
    }
}

// One clock of delay leads from the position before the track to clock 1 of the first beat.
TEST_F(EventTextTest, TheFirstLongDelayOfATrack) {
    int32_t clock = kClockBeforeTrack;
    EXPECT_EQ(positionText(clock), "   1. 1. 0");
    EXPECT_EQ(eventText(TrackEvent{0x80, 0xE6, 0x00, 0x01}, clock), "Long Delay    1 Clocks");
    EXPECT_EQ(positionText(clock), "   1. 1. 1");
}

// Durations count from zero, unlike positions: 1000 = 2 * 384 + 2 * 96 + 40 gives 2. 2.40.
TEST_F(EventTextTest, DurationsInTheMeterInForce) {
    EXPECT_EQ(durationText(1000), "  2. 2.40");
    EXPECT_EQ(durationText(96), "  0. 1. 0");
    EXPECT_EQ(durationText(0), "  0. 0. 0");
    EXPECT_EQ(durationText(32767), " 85. 1.31");
    setMeter(3, 2);
    EXPECT_EQ(durationText(300), "  1. 0.12");
    setMeter(1, 0);  // beats of 384 clocks take a three-place clock field
    EXPECT_EQ(durationText(400), "  1. 0. 16");
    // Beats are eighths of 48 clocks here, so 100 = 2 * 48 + 4.
    setMeter(6, 3);
    EXPECT_EQ(durationText(100), "  0. 2. 4");
}

}  // namespace
