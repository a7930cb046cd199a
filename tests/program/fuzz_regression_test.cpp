// Every input that ever made a fuzz target fail (a crash, a hang, memory out
// of bounds), kept under data/fuzz/<target>/ and run again through the same code as the
// target runs. Under AddressSanitizer these also show that nothing is read out of bounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fuzz/fuzz_runs.h"

namespace {

struct Target {
    const char* name;
    void (*run)(const uint8_t* data, size_t size);
};

constexpr Target kTargets[] = {
    {"midi_listing_fuzz", runMidiListing},
    {"midi_scan_fuzz", runMidiScan},
    {"midi_to_ts10_fuzz", runMidiToTs10},
    {"settings_file_fuzz", runSettingsFile},
    {"setup_files_fuzz", runSetupFiles},
    {"ts10_browser_fuzz", runTs10Browser},
    {"ts10_to_midi_fuzz", runTs10ToMidi},
    {"view_fuzz", runViews},
};

class FuzzRegressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareFuzzRuns();
    }
    void run(const Target& target, const std::string& path) {
        const std::vector<uint8_t> bytes = readWholeFile(path);
        EXPECT_NO_THROW(target.run(bytes.data(), bytes.size())) << target.name << ": " << path;
    }
    std::string saved(const std::string& target, const std::string& name) {
        return std::string(TS10_TEST_DATA_DIR) + "/fuzz/" + target + "/" + name;
    }
};

TEST_F(FuzzRegressionTest, EverySavedInputRunsToItsEnd) {
    int inputs = 0;
    for (const Target& target : kTargets)
        for (const std::string& path : savedFuzzInputs(TS10_TEST_DATA_DIR, target.name)) {
            run(target, path);
            ++inputs;
        }
    EXPECT_GT(inputs, 0);
}

// A track of 223 bytes whose delta times add up to billions of ticks: past what a sequence
// holds, so the track stops there (told as damage), and the file written is short and whole,
// not thousands of measures of Long Delays.
TEST_F(FuzzRegressionTest, HugeDeltaTimesStopTheTrackWhereASequenceEnds) {
    run(kTargets[2], saved("midi_to_ts10_fuzz", "huge_delta_times.mid"));
    const std::string written = fuzzFolder() + "FUZZ.EFT";
    ASSERT_TRUE(std::filesystem::exists(written));
    const auto size = std::filesystem::file_size(written);
    EXPECT_EQ(size % 512, 0u);
    EXPECT_LT(size, 64u * 1024);
}

}  // namespace
