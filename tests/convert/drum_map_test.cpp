/*
 * Checks that the global drumMap survives being turned into file bytes and loaded back, and that a
 * missing or short file leaves it as it was.
 */
#include "convert/drum_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "convert/convert_reset.h"

namespace {

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class DrumMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvert();
    }
    TempDir dir;
};

TEST_F(DrumMapTest, NewMapSavedUnchangedIsTheIdentity) {
    const std::vector<uint8_t> file = drumMapFileBytes(descriptionRecord("GM to TS-10"));
    ASSERT_EQ(file.size(), kDrumFileSize);
    EXPECT_EQ(asText(file).substr(0, 11), "GM to TS-10");
    EXPECT_EQ(file[78], ' ');
    // The description record fills the first 80 bytes, padded with blanks and closed by 0x1A. The
    // entry of note n follows at 80 + n.
    EXPECT_EQ(file[79], 0x1A);
    for (int n = 0; n < kDrumMapEntries; ++n) EXPECT_EQ(file[80 + static_cast<size_t>(n)], n);
}

TEST_F(DrumMapTest, LoadsWhatWasSavedAndRefusesShortFiles) {
    drumMap.entries[38] = 40;
    drumMap.entries[127] = 0;
    dir.write("KIT.DRM", asText(drumMapFileBytes(descriptionRecord("Kit"))));
    std::string cut = dir.read("KIT.DRM");
    cut.pop_back();
    dir.write("CUT.DRM", cut);
    const DrumMap saved = drumMap;
    // Back to the identity, so the refused loads can be seen to change nothing and the good one to
    // bring the saved entries back.
    resetDrumMap();
    EXPECT_EQ(loadDrumMapFile(dir.path("CUT.DRM")), SetupFileStatus::Damaged);
    EXPECT_EQ(drumMap.entries, identityDrumTable());
    EXPECT_EQ(loadDrumMapFile(dir.path("NONE.DRM")), SetupFileStatus::Missing);
    // The file was written as KIT.DRM, so the name is matched without regard to case.
    EXPECT_EQ(loadDrumMapFile(dir.path("kit.drm")), SetupFileStatus::Loaded);
    EXPECT_EQ(drumMap.entries, saved.entries);
    EXPECT_EQ(mapDescriptionText(), "Kit");
}

}  // namespace
