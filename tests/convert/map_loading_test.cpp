/*
 * Checks the loading of patch and drum maps from files, both through option text and by a direct
 * call. Options reach the loaders through two handler pointers, which SetUp fills in and TearDown
 * clears, and the files are found through settings.otherDirectory, here the test's own directory.
 * A load that works changes the global map and shows the file's description; one that fails shows
 * an error and leaves the map alone.
 */
#include "convert/map_file.h"
#include "convert/map_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/options.h"
#include "app/services/settings.h"
#include "console/screen.h"
#include "convert/drum_map.h"
#include "convert/patch_map.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "convert/convert_reset.h"

namespace {

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class MapLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadless();
        resetConvert();
        settings.otherDirectory = dir.path();
        loadPatchMapHandler = loadPatchMap;
        loadDrumMapHandler = loadDrumMap;
    }
    void TearDown() override {
        loadPatchMapHandler = nullptr;
        loadDrumMapHandler = nullptr;
    }
    TempDir dir;
};

TEST_F(MapLoadingTest, OptionsLoadTheMapsAndShowTheirDescriptions) {
    patchMap.entries[40] = 0x040C;
    dir.write("ROCK.PAT", asText(patchMapFileBytes(descriptionRecord("Rock band sounds"))));
    drumMap.entries[38] = 40;
    dir.write("GM.DRM", asText(drumMapFileBytes(descriptionRecord("General drums"))));
    // Without these resets the checks below would pass even if nothing were loaded, since the maps
    // still hold the values just saved.
    resetPatchMap();
    resetDrumMap();

    applyOptionText("PF[rock]");
    EXPECT_TRUE(settings.patchMapActive);
    EXPECT_EQ(patchMap.entries[40], 0x040C);
    EXPECT_TRUE(screenShows(" Rock band sounds"));

    applyOptionText("DF[gm]");
    EXPECT_EQ(settings.drumMapName, "GM");
    EXPECT_EQ(drumMap.entries[38], 40);
    EXPECT_TRUE(screenShows(" General drums"));
}

TEST_F(MapLoadingTest, ShortMapFilesAreRefusedWithAMessage) {
    dir.write("HALF.PAT", std::string(200, 'x'));
    // A drum file holds 80 description bytes and 128 notes, 208 in all, so this one is a single
    // byte short.
    dir.write("HALF.DRM", std::string(207, 'x'));
    applyOptionText("PF[HALF] DF[HALF]");
    EXPECT_FALSE(settings.patchMapActive);
    EXPECT_EQ(settings.drumMapName, "");
    EXPECT_EQ(patchMap.entries, defaultPatchTable());
    EXPECT_EQ(drumMap.entries, identityDrumTable());
    EXPECT_TRUE(screenShows(" Error - Can't read HALF Conversion File!"));
}

TEST_F(MapLoadingTest, MissingMapByProgramNumberIsReported) {
    // A changed entry, to show that a failed load does not put the defaults back.
    patchMap.entries[5] = 0x0909;
    EXPECT_FALSE(loadPatchMap(false, "PATCH123"));
    EXPECT_TRUE(screenShows(" Error - Can't find PATCH123 Conversion File!"));
    EXPECT_EQ(patchMap.entries[5], 0x0909);
}

}  // namespace
