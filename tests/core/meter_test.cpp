#include "core/meter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MeterTest : public ::testing::Test {
protected:
    void SetUp() override { resetMeterTiming(); }
};

struct MeterCase {
    uint16_t resolution;
    uint8_t numerator;
    uint8_t code;
    int32_t ticksPerMeasure, ticksPerBeat, clocksPerMeasure, clocksPerBeat;
};

TEST_F(MeterTest, SetMeterScalesMeasureAndBeatByTheNoteValue) {
    const MeterCase cases[] = {
        {96, 4, 2, 384, 96, 384, 96},
        {96, 6, 3, 288, 48, 288, 48},
        {96, 7, 6, 42, 6, 42, 6},
        {480, 3, 2, 1440, 480, 288, 96},  // clocks stay in TS-10 units
        {96, 1, 0, 384, 384, 384, 384},
        {96, 2, 1, 384, 192, 384, 192},
        {96, 5, 4, 120, 24, 120, 24},
        {96, 3, 5, 36, 12, 36, 12},
        {96, 4, 9, 384, 96, 384, 96},     // an unknown code acts as a quarter note
        {96, 0, 2, 96, 96, 96, 96},       // a damaged numerator 0 is taken as 1
        {1, 1, 6, 1, 1, 6, 6},            // no measure or beat shorter than one tick
        {1, 3, 3, 1, 1, 144, 48},
    };
    for (const MeterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "resolution " << c.resolution << ", "
                                        << int(c.numerator) << " over code " << int(c.code));
        meterTiming.resolution = c.resolution;
        setMeter(c.numerator, c.code);
        EXPECT_EQ(meterTiming.ticksPerMeasure, c.ticksPerMeasure);
        EXPECT_EQ(meterTiming.ticksPerBeat, c.ticksPerBeat);
        EXPECT_EQ(meterTiming.clocksPerMeasure, c.clocksPerMeasure);
        EXPECT_EQ(meterTiming.clocksPerBeat, c.clocksPerBeat);
    }
}

TEST_F(MeterTest, PositionTextsWithoutMapCountFromTheTrackStart) {
    struct Case {
        uint16_t resolution;
        uint8_t numerator, code;
        int32_t position;
        const char* ticks;   // positionText
        const char* clocks;  // clockPositionText
    };
    const Case cases[] = {
        {96, 4, 2, 0, "   1. 1. 1", "   1. 1. 1"},
        {96, 4, 2, -1, "   1. 1. 0", "   1. 1. 0"},  // the running clock before the first event
        {96, 4, 2, 95, "   1. 1.96", "   1. 1.96"},
        {96, 4, 2, 96, "   1. 2. 1", "   1. 2. 1"},
        {96, 4, 2, 384 * 3 + 96 * 2 + 5, "   4. 3. 6", "   4. 3. 6"},
        {96, 6, 3, 300, "   2. 1.13", "   2. 1.13"},
        {480, 4, 2, 0, "   1. 1.  1", "   1. 1. 1"},  // beats of 100 ticks and more: 3 places
        {480, 4, 2, 1920 * 2 + 481, "   3. 2.  2", "  12. 2. 2"},
        {96, 4, 2, 384 * 12345, "12346. 1. 1", "12346. 1. 1"},  // wider numbers are not cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        meterTiming.resolution = c.resolution;
        setMeter(c.numerator, c.code);
        startMeasureCount();
        EXPECT_EQ(positionText(c.position), c.ticks);
        EXPECT_EQ(clockPositionText(c.position), c.clocks);
    }
}

TEST_F(MeterTest, MeterChangeCountsMeasuresInTheOldMeterAndIsRecorded) {
    setMeter(4, 2);
    recordMeterChange(0, 0, 3, 2);           // 3/4 from the start
    recordMeterChange(288 * 2, 288 * 2, 6, 3);  // 6/8 from measure 3
    ASSERT_EQ(meterMap.count, 2);
    EXPECT_EQ(meterMap.entries[2].measure, 3);
    EXPECT_EQ(meterMap.entries[2].startTick, 576);
    EXPECT_EQ(measureState.measureBase, 3);
    EXPECT_EQ(meterTiming.ticksPerBeat, 48);

    EXPECT_EQ(positionText(0), "   1. 1. 1");
    EXPECT_EQ(positionText(575), "   2. 3.96");
    // A position on an entry's start stays with the entry before it.
    EXPECT_EQ(positionText(576), "   3. 1. 1");
    EXPECT_EQ(measureState.numerator, 3);
    EXPECT_EQ(positionText(577), "   3. 1. 2");
    EXPECT_EQ(measureState.numerator, 6);
    EXPECT_EQ(positionText(576 + 288 + 50), "   4. 2. 3");
    // The clock text uses the meter left in force by the last lookup, without the map.
    EXPECT_EQ(clockPositionText(576 + 289), "   4. 1. 2");
}

TEST_F(MeterTest, FullMapStillChangesTheMeterButRecordsNoMore) {
    for (int i = 0; i < kMaxMeterEntries; ++i) recordMeterChange(i * 384, i * 384, 4, 2);
    recordMeterChange(kMaxMeterEntries * 384, kMaxMeterEntries * 384, 3, 3);
    EXPECT_EQ(meterMap.count, kMaxMeterEntries);
    EXPECT_EQ(meterMap.entries[kMaxMeterEntries].numerator, 4);
    EXPECT_EQ(measureState.measureBase, kMaxMeterEntries + 1);
    EXPECT_EQ(meterTiming.ticksPerMeasure, 144);
}

TEST_F(MeterTest, LookupRunsOverEntriesInStoredOrderAcrossTracks) {
    // Track 1 sets 3/4 at 0 and 2/4 at 576; track 2 repeats 3/4 at 0. The repeat is appended
    // after track 1's entries, and the lookup walks on while the next entry starts before the
    // position, so a position past 576 ends on the repeat (3/4 from 0), not on the 2/4.
    recordMeterChange(0, 0, 3, 2);
    recordMeterChange(576, 576, 2, 2);
    startMeasureCount();
    recordMeterChange(0, 0, 3, 2);
    ASSERT_EQ(meterMap.count, 3);
    EXPECT_EQ(meterMap.entries[3].startTick, 0);
    EXPECT_EQ(positionText(576 + 192 + 1), "   3. 3. 2");
    EXPECT_EQ(measureState.numerator, 3);
    EXPECT_EQ(positionText(500), "   2. 3.21");  // entry 2 starts after it: entry 1
    EXPECT_EQ(positionText(10), "   1. 1.11");
    EXPECT_EQ(measureState.numerator, 3);
}

TEST_F(MeterTest, ClearMeterMapRestoresEveryEntry) {
    recordMeterChange(100, 100, 7, 3);
    clearMeterMap();
    EXPECT_EQ(meterMap.count, 0);
    const MeterEntry& e = meterMap.entries[1];
    EXPECT_EQ(e.startTick, -1);
    EXPECT_EQ(e.startClock, -1);
    EXPECT_EQ(e.measure, 1);
    EXPECT_EQ(e.numerator, 4);
    EXPECT_EQ(e.denominatorCode, 2);
}

}  // namespace
