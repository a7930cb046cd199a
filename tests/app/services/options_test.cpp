#include "app/services/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/settings.h"
#include "console/screen.h"
#include "support/temp_dir.h"
#include "app/services/services_reset.h"

namespace {

// The option values of the settings in one line, so a case can state all of them at once.
std::string optionSummary() {
    const AppSettings& s = settings;
    return "CS" + std::to_string(console.checkSnow) + " DV" + std::to_string(console.directVideo) +
           " CM" + std::to_string(s.batchConvert) + " RD" + std::to_string(s.mergeRepeatedNotes) +
           " TD" + std::to_string(s.askTrackDescription) + " MP" +
           std::to_string(s.patchMapPerProgram) + " PF[" + s.patchMapName + "]" +
           std::to_string(s.patchMapActive) + " DF[" + s.drumMapName + "] D" +
           (s.drumSelectorIsChannel ? "C" : "T") + std::to_string(s.drumSelector);
}

const std::string kStart = "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DT255";

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        console = ConsoleState{};
        resetAppServices();
        loadPatchMapHandler = nullptr;
        loadDrumMapHandler = nullptr;
    }
    void TearDown() override {
        loadPatchMapHandler = nullptr;
        loadDrumMapHandler = nullptr;
    }
};

TEST_F(OptionsTest, KeywordsAreFoundAnywhereInTheUpperCasedText) {
    const struct {
        std::vector<std::string> texts;  // applied in order, from the start values
        std::string expected;
    } cases[] = {
        {{""}, kStart},
        {{"HELLO"}, kStart},
        {{"CM"}, "CS0 DV0 CM1 RD0 TD0 MP0 PF[]0 DF[] DT255"},
        {{"cm"}, "CS0 DV0 CM1 RD0 TD0 MP0 PF[]0 DF[] DT255"},
        {{"XCMY"}, "CS0 DV0 CM1 RD0 TD0 MP0 PF[]0 DF[] DT255"},
        // A map's name is its value: "ACME" holds "CM", but no keyword is looked for in it
        // (no map file exists here, so the drum map's name is forgotten).
        {{"DF[ACME]"}, kStart},
        {{"PF[CMX]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[CMX]0 DF[] DT255"},
        {{"PF[CS+RD+"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[CS+RD+]0 DF[] DT255"},  // to the end of the text
        {{"PF[DF[X]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[DF[X]0 DF[] DT255"},    // "DF[" inside the name
        {{"PF[ABC]DC[10]CM"}, "CS0 DV0 CM1 RD0 TD0 MP0 PF[ABC]0 DF[] DC10"},
        {{"DF[X]PF[Y]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[Y]0 DF[] DT255"},
        {{"DC[10]CM"}, "CS0 DV0 CM1 RD0 TD0 MP0 PF[]0 DF[] DC10"},
        {{"rd+"}, "CS0 DV0 CM0 RD1 TD0 MP0 PF[]0 DF[] DT255"},
        {{"RD+", "RD-"}, kStart},
        {{"RD+RD-"}, "CS0 DV0 CM0 RD1 TD0 MP0 PF[]0 DF[] DT255"},  // "+" is looked for last and wins
        {{"TD+MPMAP+"}, "CS0 DV0 CM0 RD0 TD1 MP1 PF[]0 DF[] DT255"},
        {{"MPMAP+", "mpmap-"}, kStart},
        {{"RD+TD+", "XRD-XTD-X"}, kStart},
        {{"CS-DV+"}, "CS0 DV1 CM0 RD0 TD0 MP0 PF[]0 DF[] DT255"},
        {{"cs+", "dv+CS-"}, "CS0 DV1 CM0 RD0 TD0 MP0 PF[]0 DF[] DT255"},
        {{"CS-CS+DV+DV-"}, "CS1 DV1 CM0 RD0 TD0 MP0 PF[]0 DF[] DT255"},
        {{"dc[10]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC10"},
        {{"DC[16]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC16"},
        {{"DC[1"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC1"},
        {{"DC[0]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC255"},
        {{"DC[17]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC255"},
        {{"DC[300]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC255"},
        {{"DC[65539]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC3"},  // digits are taken in 16 bits
        {{"DT[7X]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DT7"},
        {{"DT[]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DT0"},
        {{"DT[300]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DT300"},  // a track number has no range test
        {{"DT[ 5]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DT0"},
        {{"DC[3]DT[5]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC3"},  // "DC[" ends a text with both
        {{"DT[5]DC[3]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DC3"},
        {{"DC[3]", "DT[5]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[]0 DF[] DT5"},
        {{"PF[ROCKSTANDARD]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[ROCKSTAN]0 DF[] DT255"},
        {{"pf[rock"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[ROCK]0 DF[] DT255"},
        {{"PF[]"}, kStart},
        {{"PF[A]B]"}, "CS0 DV0 CM0 RD0 TD0 MP0 PF[A]0 DF[] DT255"},
    };
    for (const auto& c : cases) {
        console = ConsoleState{};
        resetSettings();
        for (const std::string& text : c.texts) applyOptionText(text);
        EXPECT_EQ(optionSummary(), c.expected) << c.texts.front();
    }
}

TEST_F(OptionsTest, OnlyTheFirst255CharactersOfATextCount) {
    applyOptionText(std::string(253, 'X') + "RD+");
    EXPECT_FALSE(settings.mergeRepeatedNotes);
    applyOptionText(std::string(252, 'X') + "RD+");
    EXPECT_TRUE(settings.mergeRepeatedNotes);
}

TEST_F(OptionsTest, CommandLineParametersAreAppliedInOrder) {
    const char* argv[] = {"ts10brisane", "dc[10]", "rd+", "DT[4]"};
    applyCommandLine(4, argv);
    EXPECT_EQ(optionSummary(), "CS0 DV0 CM0 RD1 TD0 MP0 PF[]0 DF[] DT4");
}

// What the map loaders were asked to do.
std::vector<std::string> loads;
bool loaderAccepts = true;  // what the loaders say of the files they were given
bool recordPatchLoad(bool show, const std::string& name) {
    loads.push_back("PAT " + name + (show ? " shown" : ""));
    return loaderAccepts;
}
bool recordDrumLoad(bool show) {
    loads.push_back("DRM " + settings.drumMapName + (show ? " shown" : ""));
    return loaderAccepts;
}

TEST_F(OptionsTest, MapOptionsLoadExistingMapFilesFromTheOtherDirectory) {
    TempDir dir;
    dir.write("rock.pat", "");  // found in any case
    dir.write("GM.DRM", "");
    settings.otherDirectory = dir.path();
    loads.clear();
    loadPatchMapHandler = recordPatchLoad;
    loadDrumMapHandler = recordDrumLoad;

    applyOptionText("PF[Rock]DF[gm]");
    EXPECT_EQ(loads, (std::vector<std::string>{"PAT ROCK shown", "DRM GM shown"}));
    EXPECT_TRUE(settings.patchMapActive);
    EXPECT_EQ(settings.drumMapName, "GM");

    EXPECT_EQ(settings.patchMapFault.file, "");
    EXPECT_EQ(settings.drumMapFault.file, "");

    // Missing maps: the patch map name stays but is not active, the drum map name is dropped,
    // and both are kept as faults for the conversions that run on the options.
    loads.clear();
    applyOptionText("PF[JAZZ] DF[JAZZ]");
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(settings.patchMapName, "JAZZ");
    EXPECT_FALSE(settings.patchMapActive);
    EXPECT_EQ(settings.drumMapName, "");
    EXPECT_EQ(settings.patchMapFault.file, dir.path("JAZZ.PAT"));
    EXPECT_EQ(settings.patchMapFault.reason, "no such patch map in " + dir.path());
    EXPECT_EQ(settings.drumMapFault.file, dir.path("JAZZ.DRM"));
    EXPECT_EQ(settings.drumMapFault.reason, "no such drum map in " + dir.path());
    // The next map of its kind named takes the place of the fault.
    applyOptionText("DF[GM]");
    EXPECT_EQ(settings.drumMapFault.file, "");
    EXPECT_EQ(settings.patchMapFault.file, dir.path("JAZZ.PAT"));
    loads.clear();

    // A name holding a wildcard finds no file.
    applyOptionText("PF[R*]");
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(settings.patchMapActive);

    // Files the loaders refuse are treated like missing ones.
    applyOptionText("PF[ROCK]");
    ASSERT_TRUE(settings.patchMapActive);
    loaderAccepts = false;
    applyOptionText("PF[ROCK]DF[GM]");
    loaderAccepts = true;
    EXPECT_EQ(loads.size(), 3u);
    EXPECT_FALSE(settings.patchMapActive);
    EXPECT_EQ(settings.drumMapName, "");
    EXPECT_EQ(settings.patchMapFault.reason, "cannot be read as a patch map");
    EXPECT_EQ(settings.drumMapFault.reason, "cannot be read as a drum map");
}

}  // namespace

namespace {

TEST(SplitChannelsOption, StartsOnAndSwitchesLikeTheOtherPairs) {
    const struct {
        std::vector<std::string> texts;
        bool expected;
    } cases[] = {
        {{}, true},
        {{"sc-"}, false},
        {{"SC-", "SC+"}, true},
        {{"SC+SC-"}, true},    // "+" wins in one text
        {{"PF[SC-]"}, true},   // a map name is no keyword
        {{"CS-DV+"}, true},
    };
    for (const auto& c : cases) {
        resetSettings();
        for (const std::string& text : c.texts) applyOptionText(text);
        EXPECT_EQ(settings.splitChannels, c.expected) << (c.texts.empty() ? "start" : c.texts.front());
    }
}

}  // namespace
