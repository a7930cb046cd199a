/*
 * Checks the patch map both as a table in memory and as bytes in a file. The table is a global, so
 * the fixture resets it before each test; a test then changes entries, turns them into file bytes
 * or writes a file to a temporary folder, loads it and compares the table. Loads that fail must
 * leave the table as it was, and a file that ends after the programs is still accepted.
 */
#include "convert/patch_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "convert/convert_reset.h"

namespace {

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class PatchMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvert();
    }
    TempDir dir;
};

TEST_F(PatchMapTest, DefaultTableIsHeldFromTheStart) {
    // The global table holds the defaults before any reset, so a conversion that never
    // loads a map still knows drum channel 10.
    EXPECT_EQ(PatchMap{}.entries, defaultPatchTable());
    // An entry holds the bank in its high byte and the program in its low byte, 60 programs to a
    // bank: 119 is 60 + 59, so bank 1, program 59, or 0x013B.
    const auto& e = patchMap.entries;
    EXPECT_EQ(e[0], 0x0000);
    EXPECT_EQ(e[59], 0x003B);
    EXPECT_EQ(e[60], 0x0100);
    EXPECT_EQ(e[119], 0x013B);
    EXPECT_EQ(e[120], 0x0200);
    EXPECT_EQ(e[127], 0x0207);
    EXPECT_EQ(e[kDrumChannelEntry], 9);
    EXPECT_EQ(e[kDrumPatchEntry], 818);
}

TEST_F(PatchMapTest, SavedDefaultMapBytes) {
    patchMap.entries[75] = 0x040C;  // program 75 to bank 4, program 12
    const std::vector<uint8_t> file = patchMapFileBytes(descriptionRecord("Rock kit"));
    ASSERT_EQ(file.size(), kPatchFileSize);
    EXPECT_EQ(asText(file).substr(0, 8), "Rock kit");
    EXPECT_EQ(file[8], ' ');
    EXPECT_EQ(file[78], ' ');
    EXPECT_EQ(file[79], 0x1A);
    // The explicit length is needed because the literal starts with a zero byte, which would
    // otherwise end the string.
    EXPECT_EQ(asText(file).substr(80, 4), std::string("\x00\x00\x01\x00", 4));
    // Entries are two bytes each, low byte first, from offset 80: entry 75 lies at 80 + 2 * 75 =
    // 230.
    EXPECT_EQ(file[230], 0x0C);
    EXPECT_EQ(file[231], 0x04);
    EXPECT_EQ(asText(file).substr(336, 4), std::string("\x09\x00\x32\x03", 4));
}

TEST_F(PatchMapTest, LoadsWhatWasSaved) {
    patchMap.entries[3] = 0x0905;
    patchMap.entries[kDrumChannelEntry] = 17;
    patchMap.entries[kDrumPatchEntry] = 0x0102;
    dir.write("MINE.PAT", asText(patchMapFileBytes(descriptionRecord("Mine"))));
    const PatchMap saved = patchMap;
    resetPatchMap();
    // The name differs in case from the file written, so the lookup has to ignore case.
    EXPECT_EQ(loadPatchMapFile(dir.path("mine.pat")), SetupFileStatus::Loaded);
    EXPECT_EQ(patchMap.entries, saved.entries);
    EXPECT_EQ(mapDescriptionText(), "Mine");
}

TEST_F(PatchMapTest, FileWithoutDrumSettingsKeepsTheDefaultDrums) {
    std::string file = asText(patchMapFileBytes(descriptionRecord("Short")));
    file[336] = 4;  // would be the drum channel, but the file ends before it
    file.resize(kPatchTableEnd);
    dir.write("SHORT.PAT", file);
    // Values other than the defaults go in first, so the checks below fail if the load merely
    // leaves the old drum settings in place.
    patchMap.entries[kDrumChannelEntry] = 17;
    patchMap.entries[kDrumPatchEntry] = 0;
    EXPECT_EQ(loadPatchMapFile(dir.path("SHORT.PAT")), SetupFileStatus::Loaded);
    EXPECT_EQ(patchMap.entries[kDrumChannelEntry], kDefaultDrumChannel);
    EXPECT_EQ(patchMap.entries[kDrumPatchEntry], kDefaultDrumPatch);
    EXPECT_EQ(entryBank(patchMap.entries[kDrumPatchEntry]), 3);  // "R3" on the editor's page
}

TEST_F(PatchMapTest, RefusedFilesLeaveTheTableAlone) {
    patchMap.entries[0] = 0x0707;
    const PatchMap before = patchMap;
    // One byte short of the full table; the filler would show up as 0x0505 entries if a partial
    // load got through.
    dir.write("CUT.PAT", std::string(kPatchTableEnd - 1, '\x05'));
    dir.write("EMPTY.PAT", std::string());
    std::filesystem::create_directory(dir.path("FOLDER.PAT"));
    struct Case { const char* name; SetupFileStatus expected; };
    for (const Case c : {Case{"CUT.PAT", SetupFileStatus::Damaged}, Case{"EMPTY.PAT", SetupFileStatus::Damaged},
                         Case{"FOLDER.PAT", SetupFileStatus::Damaged}, Case{"NONE.PAT", SetupFileStatus::Missing}}) {
        EXPECT_EQ(loadPatchMapFile(dir.path(c.name)), c.expected) << c.name;
        EXPECT_EQ(patchMap.entries, before.entries) << c.name;
    }
}

TEST_F(PatchMapTest, DescriptionShowsUpToItsLastNonBlankWithinSixty) {
    struct Case { std::string text; size_t shown; };
    // In the first text the y's start at column 60, outside the limit, so the length falls back to
    // the 50 x's; a leading blank still counts.
    const std::vector<Case> cases = {
        {std::string(50, 'x') + std::string(10, ' ') + std::string(20, 'y'), 50},
        {std::string(80, 'z'), 60},
        {std::string(80, ' '), 0},
        {" a" + std::string(78, ' '), 2},
    };
    for (const Case& c : cases) {
        setMapDescription(reinterpret_cast<const uint8_t*>(c.text.data()));
        EXPECT_EQ(mapDescription.shownLength, c.shown) << c.text;
        EXPECT_EQ(mapDescriptionText(), c.text.substr(0, c.shown));
    }
}

}  // namespace
