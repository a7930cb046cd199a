/*
 * Checks how the ts10conv command line becomes a request or an error text. Each test hands a list
 * of words to parsed(), which adds the program name and calls the parser; no file is opened and no
 * conversion runs. An empty error means the line was accepted, so it is checked before the
 * request's fields are trusted.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the words by value, since it puts the program name in front. The argv pointers refer to
// these strings, which must not change until the parser returns; they are gone when the caller
// reads the result.
CliParse parsed(std::vector<std::string> words) {
    words.insert(words.begin(), "ts10conv");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return parseCliArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(CliArgumentsTest, OptionsAndFilesInAnyOrder) {
    // Mixes both ways to give a value, as the next word and after "=". "--describe=" gives an
    // empty description, which is kept as an entry of its own.
    const CliParse p = parsed({"to-midi", "--seq", "3", "SONGS.EFT", "--seq=1,7,3", "-o", "out", "--force",
                               "--no-merge-repeats", "--describe", "Lead", "--describe=", "--filters", "none",
                               "--no-filter", "7,9"});
    ASSERT_EQ(p.error, "");
    const CliRequest& r = p.request;
    EXPECT_EQ(r.command, CliCommand::ToMidi);
    EXPECT_EQ(r.files, std::vector<std::string>{"SONGS.EFT"});
    EXPECT_EQ(r.sequences, (std::vector<int>{3, 1, 7}));  // each once
    EXPECT_EQ(r.outputDirectory, "out");
    EXPECT_TRUE(r.force);
    EXPECT_EQ(r.mergeRepeatedNotes, false);
    EXPECT_EQ(r.descriptions, (std::vector<std::string>{"Lead", ""}));
    // "none" gives a list that is present but empty; leaving the option out gives no list at all,
    // as the second command line shows.
    EXPECT_EQ(r.filtered, std::vector<int>{});
    EXPECT_EQ(r.unfiltered, (std::vector<int>{7, 9}));

    const CliParse t = parsed({"to-ts10", "A.MID", "--patch-map", "rock", "--drum-map", "Kit_2", "--drum-track", "99",
                               "--tracks", "5,3", "--tracks", "12", "--", "-B.MID", "--filters", "2,20"});
    ASSERT_EQ(t.error, "");
    // After "--" each word is a file, even "--filters" and its "2,20", so the filter list stays
    // unset.
    EXPECT_EQ(t.request.files, (std::vector<std::string>{"A.MID", "-B.MID", "--filters", "2,20"}));
    // Map names are turned into capitals, while file names keep their spelling.
    EXPECT_EQ(t.request.patchMap, "ROCK");
    EXPECT_EQ(t.request.drumMap, "KIT_2");
    EXPECT_EQ(t.request.drumTrack, 99);
    EXPECT_EQ(t.request.tracks, (std::vector<int>{5, 3, 12}));
    EXPECT_FALSE(t.request.filtered.has_value());
}

TEST(CliArgumentsTest, HelpAndVersionNeedNothingElse) {
    EXPECT_TRUE(parsed({"--help"}).request.help);
    EXPECT_TRUE(parsed({"--version"}).request.version);
    const CliParse p = parsed({"to-ts10", "--help"});
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.request.help);
    // The command is still recorded when help is asked for, though its files are missing.
    EXPECT_EQ(p.request.command, CliCommand::ToTs10);
}

TEST(CliArgumentsTest, WrongCommandLines) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // Many rows sit just past a limit: sequence 61 of 60, 51 characters of 50, thirteen tracks of
    // 12. A repeated track is refused, even across two options, whereas a repeated sequence number
    // is quietly dropped. Messages quote the whole value, as with '1,,2'.
    const Case cases[] = {
        {{"to-midi", "S.EFT", "--seq", "61"}, "--seq: '61' is not a sequence number from 1 to 60"},
        {{"to-midi", "S.EFT", "--seq", "1,,2"}, "--seq: '1,,2' is not a sequence number from 1 to 60"},
        {{"to-midi", "S.EFT", "--seq", "+3"}, "--seq: '+3' is not a sequence number from 1 to 60"},
        {{"to-midi", "S.EFT", "--force=yes"}, "'--force' takes no value"},
        {{"to-midi", "S.EFT", "-o", ""}, "-o: the output directory is empty"},
        {{"to-midi", "S.EFT", "--describe", std::string(51, 'x')}, "--describe: a description has at most 50 characters"},
        {{"to-midi", "S.EFT", "--describe", "tab\there"}, "--describe: a description holds printable ASCII characters only"},
        {{"to-midi", "S.EFT", "--filters", "21"},
         "--filters: '21' is not a list of filter numbers from 1 to 20, or none"},
        {{"to-midi", "S.EFT", "--no-filter", "0"}, "--no-filter: '0' is not a filter number from 1 to 20"},
        {{"to-midi", "S.EFT", "--tracks", "2"}, "unknown option '--tracks' for to-midi"},
        {{"to-ts10", "A.MID", "--merge-repeats"}, "unknown option '--merge-repeats' for to-ts10"},
        {{"to-ts10", "A.MID", "--patch-map", "ROCK.PAT"},
         "--patch-map: 'ROCK.PAT' is not a map name (up to 8 letters and digits, no extension)"},
        {{"to-ts10", "A.MID", "--drum-map", "ninechars"},
         "--drum-map: 'ninechars' is not a map name (up to 8 letters and digits, no extension)"},
        {{"to-ts10", "A.MID", "--drum-track", "65"},
         "--drum-track: '65' is not a track number from 1 to 64, or 99 for every track"},
        {{"to-ts10", "A.MID", "--tracks", "2,3,4,5,6,7,8,9,10,11,12,13,14"},
         "--tracks: a TS-10 sequence takes at most 12 tracks"},
        {{"to-ts10", "A.MID", "--tracks", "65"}, "--tracks: '65' is not a list of track numbers from 1 to 64"},
        {{"to-ts10", "A.MID", "--tracks", "1,1,1"}, "--tracks: track 1 is named twice"},
        {{"to-ts10", "A.MID", "--tracks", "5,3", "--tracks", "3"}, "--tracks: track 3 is named twice"},
        {{"to-ts10", "--", "--help"}, ""},  // a file named so
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.words).error, c.error) << c.words.back();
}

}  // namespace
