/*
 * The tests cover the layer that gives files with long names DOS names of eight plus three
 * characters. dosDirectory pairs each real name with a unique DOS name, and path resolution,
 * pattern search and the existence check are tested against those same aliases. Most tests create
 * files in a temporary folder and compare complete results, so a change in numbering or sort order
 * shows up at once.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "platform/dir_search.h"
#include "support/temp_dir.h"

namespace {

// Both parts must be non-empty, with at most 8 and 3 characters, and only one dot may occur. The
// two cases with {} differ only in the extension: #$ fits, while #$%& is one character too long.
TEST(DosNamesTest, FitsDosNameOnlyForEightDotThree) {
    const struct {
        const char* name;
        bool fits;
    } cases[] = {
        {"SONG.MID", true},     {"song.mid", true},      {"SONGBOOK.MID", true},
        {"A", true},            {"X~1.EF", true},        {"$#!&()@.^_`", true},
        {"{}~'-!.#$%&", false}, {"{}~'-!.#$", true},     {"SONGBOOKS.MID", false},
        {"SONG.MIDI", false},   {"SONG.", false},        {".MID", false},
        {"A.B.C", false},       {"MY SONG.MID", false},  {"A+B.MID", false},
        {"CAF\xC3\xA9.MID", false}, {"", false},         {"A[1].MID", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fitsDosName(c.name), c.fits) << c.name;
}

class DosDirectoryTest : public ::testing::Test {
protected:
    TempDir dir;

    // Keyed by real name, the map hides the order of the listing, so these tests check only which
    // alias each file got.
    std::map<std::string, std::string> dosNames(const std::string& directory) {
        std::map<std::string, std::string> byReal;
        for (const DosDirEntry& e : dosDirectory(directory)) byReal[e.realName] = e.dosName;
        return byReal;
    }
};

TEST_F(DosDirectoryTest, LongAndCollidingNamesGetUniqueAliases) {
    // a.mid and A.MID can exist side by side only on a file system that tells upper from lower
    // case.
    for (const char* name : {"a.mid", "A.MID", "Song Book.mid", "songbook.midi", "SongBook2.mid",
                             ".hidden.mid", "Caf\xC3\xA9.mid", "x.tar.gz", "a+b=c.mid", "...",
                             "LONGNAME01.EFT", "LONGNAME02.EFT", "LONGNAME03.EFT", "LONGNA~1.EFT"})
        dir.write(name, "x");
    ::mkdir(dir.path("Long Directory").c_str(), 0755);

    // Aliases are numbered in byte order of the real names, so "Song Book.mid" comes before
    // "SongBook2.mid" and "songbook.midi" last. The stem is cut to six characters before ~1, the
    // extension to three. In "x.tar.gz" only the last dot starts the extension, and the other is
    // dropped.
    const std::map<std::string, std::string> expected = {
        {"A.MID", "A.MID"},               // the first of two names that differ in case keeps it
        {"a.mid", "A~1.MID"},
        {"Song Book.mid", "SONGBO~1.MID"},  // blanks are left out
        {"SongBook2.mid", "SONGBO~2.MID"},
        {"songbook.midi", "SONGBO~3.MID"},
        {".hidden.mid", "HIDDEN~1.MID"},
        {"Caf\xC3\xA9.mid", "CAF__~1.MID"},  // UTF-8 bytes are no DOS letters
        {"x.tar.gz", "XTAR~1.GZ"},
        {"a+b=c.mid", "A_B_C~1.MID"},
        {"...", "_~1"},
        {"LONGNA~1.EFT", "LONGNA~1.EFT"},  // a real short name is never taken by an alias
        {"LONGNAME01.EFT", "LONGNA~2.EFT"},
        {"LONGNAME02.EFT", "LONGNA~3.EFT"},
        {"LONGNAME03.EFT", "LONGNA~4.EFT"},
        {"Long Directory", "LONGDI~1"},
    };
    EXPECT_EQ(dosNames(dir.path()), expected);
}

TEST_F(DosDirectoryTest, AliasStemShrinksForNumbersOfTwoDigits) {
    // Eleven files take the numbers 1 to 11. From ~10 on the stem loses one more letter, since
    // RECOR and ~10 together fill the eight places.
    for (int i = 0; i < 11; ++i) dir.write("Recording " + std::to_string(100 + i) + ".mid", "");
    const auto names = dosNames(dir.path());
    EXPECT_EQ(names.at("Recording 100.mid"), "RECORD~1.MID");
    EXPECT_EQ(names.at("Recording 108.mid"), "RECORD~9.MID");
    EXPECT_EQ(names.at("Recording 109.mid"), "RECOR~10.MID");
    EXPECT_EQ(names.at("Recording 110.mid"), "RECOR~11.MID");
}

TEST_F(DosDirectoryTest, DevicesPipesAndMissingDirectoriesAreNotListed) {
    ::mkfifo(dir.path("PIPE.MID").c_str(), 0644);
    dir.write("REAL.MID", "");
    EXPECT_EQ(dosNames(dir.path()), (std::map<std::string, std::string>{{"REAL.MID", "REAL.MID"}}));
    // A folder that cannot be found gives an empty list, not an error.
    EXPECT_TRUE(dosDirectory(dir.path("NOWHERE/")).empty());
}

TEST_F(DosDirectoryTest, ResolveFindsRealFileByAliasCaseAndBackslash) {
    ::mkdir(dir.path("Music Files").c_str(), 0755);
    dir.write("Music Files/My Song.mid", "long");
    dir.write("Music Files/song.mid", "short");
    const std::string base = dir.path();
    const struct {
        std::string asked;
        std::string resolved;
    } cases[] = {
        {base + "MUSICF~1\\MYSONG~1.MID", base + "Music Files/My Song.mid"},
        {base + "music files/SONG.MID", base + "Music Files/song.mid"},
        {base + "Music Files/song.mid", base + "Music Files/song.mid"},
        {base + "musicf~1/my song.MID", base + "Music Files/My Song.mid"},
        {base + "MUSICF~1\\NEW.MID", base + "Music Files/NEW.MID"},  // a new file keeps its name
        {base + "NOWHERE\\X.MID", base + "NOWHERE/X.MID"},
        {"", ""},
    };
    // The folder and the file name are each looked up by alias or in any case. What cannot be
    // found is kept as asked, but backslashes still become slashes, as in NOWHERE/X.MID.
    for (const auto& c : cases) EXPECT_EQ(resolveDosPath(c.asked), c.resolved) << c.asked;
}

TEST_F(DosDirectoryTest, ResolveWorksRelativeToTheCurrentDirectory) {
    dir.write("TsFilter.Cfg", "");
    ScopedCurrentDir here(dir.path());
    // The result stays relative and gets no folder or ./ in front.
    EXPECT_EQ(resolveDosPath("TSFILTER.CFG"), "TsFilter.Cfg");
    EXPECT_EQ(resolveDosPath("new.cfg"), "new.cfg");
}

TEST(DosPatternTest, MatchesStemAndExtensionApartWithoutRegardToCase) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.Mid", "SONG.MID", true},     {"*.Mid", "SONGBO~1.MID", true},
        {"*.MID", "SONG.EFT", false},    {"*.MID", "SONG", false},
        {"*", "README", true},           {"*", "SONG.MID", false},  // "*" is "*." in DOS
        {"*.*", "SONG.MID", true},       {"*.*", "README", true},
        {"S?NG.MID", "SONG.MID", true},  {"SONG?.MID", "SONG.MID", true},
        {"SO*.MID", "SONGBOOK.MID", true}, {"SO*G.MID", "SOFA.MID", true},  // "*" ends the part
        {"A.MID", "AB.MID", false},      {"*.M?", "X.MID", false},
        {"*.M??", "X.M", true},          {"song.mid", "SONG.MID", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST_F(DosDirectoryTest, SearchFindsFilesOfAnyCaseButNoDirectories) {
    for (const char* name : {"song.mid", "SONGBOOK.MID", "A.Mid", "Long Song Name.midi", "B.EFT"})
        dir.write(name, "");
    ::mkdir(dir.path("FOLDER.MID").c_str(), 0755);
    ::chmod(dir.path("A.Mid").c_str(), 0444);  // read-only files are listed too

    std::vector<std::string> found;
    for (const DosDirEntry& e : findDosFiles(dir.path() + "*.Mid")) found.push_back(e.dosName);
    // Results are in byte order of the real names, with capitals first, so SONGBOOK.MID precedes
    // song.mid. The .midi file is found because the pattern is compared with its alias, whose
    // extension is MID.
    EXPECT_EQ(found, (std::vector<std::string>{"A.MID", "LONGSO~1.MID", "SONGBOOK.MID", "SONG.MID"}));

    found.clear();
    // The second argument adds directories to the result.
    for (const DosDirEntry& e : findDosFiles(dir.path() + "*.MID", true)) found.push_back(e.dosName);
    EXPECT_EQ(found, (std::vector<std::string>{"A.MID", "FOLDER.MID", "LONGSO~1.MID", "SONGBOOK.MID",
                                                "SONG.MID"}));
    EXPECT_TRUE(findDosFiles(dir.path("NOWHERE/") + "*.MID").empty());
}

TEST_F(DosDirectoryTest, FileExistsFollowsTheNameRules) {
    dir.write("Song Book.mid", "");
    dir.write("A.EFT", "");
    ::mkdir(dir.path("SUB").c_str(), 0755);
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {dir.path("A.EFT"), true},        {dir.path("a.eft"), true},
        {dir.path("SONGBO~1.MID"), true}, {dir.path("song book.MID"), true},
        {dir.path("*.EFT"), false},       {dir.path("A.EF?"), false},
        {dir.path("SUB"), false},         {dir.path("B.EFT"), false},
        {"", false},
    };
    // A pattern never counts as an existing file, even when A.EFT would match it, and neither does
    // a directory.
    for (const auto& c : cases) EXPECT_EQ(fileExists(c.path), c.exists) << c.path;
}

}  // namespace
