/*
 * Runs ts10conv's roll command on small files built in memory and checks its exit status, its
 * messages and the SVG pictures it leaves. The tests save their inputs in a TempDir of their own
 * and hand that directory to runTs10conv, so the relative names in arguments and expected messages
 * refer to it. bandFile and twoSequences supply a MIDI input and a TS-10 input with known names
 * and notes. Where a test compares the whole directory list, a picture that should not have been
 * made fails it too.
 */
#include "cli/roll_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/smf_builder.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "support/ts10conv_run.h"

namespace {

using Names = std::vector<std::string>;

// The first track holds only the tempo, so the note is in track 2 and the picture's caption begins
// with 2. Channel 0 here is shown as ch 1, while program 4 is shown unchanged.
SmfBuilder bandFile() {
    return SmfBuilder().format(1).track().tempo(0, 500000).endOfTrack()
        .track().trackName(0, "Piano").program(0, 0, 4).noteOn(0, 0, 60, 90).noteOff(96, 0, 60).endOfTrack(288);
}

// Sequences 1 and 3 of a thirty-sequence file.
std::vector<uint8_t> twoSequences() {
    using namespace ts10;
    const EventBlock block = EventBlock().track(1, TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack());
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, SequenceEntry().name("ONE").measures(1), block);
    // Entry 2 stays empty, so THREE is the second sequence present but the third entry. Its
    // picture is SONGS-3.svg: the number is the entry's, not a count of pictures.
    file.entry(3, SequenceEntry().name("THREE").measures(1), block);
    return file.bytes();
}

TEST(CliRollTest, EachFileAndSequenceGetsAPictureNamedAfterIt) {
    TempDir dir;
    bandFile().save(dir.path("BAND.MID"));
    dir.write("SONGS.EFT", twoSequences());
    const ProcessRun run = runTs10conv(dir.path(), {"roll", "BAND.MID", "SONGS.EFT", "-o", "pics"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The directory pics did not exist before the run, so -o made it, and no picture landed beside
    // the inputs.
    EXPECT_EQ(dir.list(), (Names{"BAND.MID", "SONGS.EFT", "pics"}));
    const std::string band = dir.read("pics/BAND.svg");
    EXPECT_NE(band.find("<title>BAND.MID</title>"), std::string::npos);
    EXPECT_NE(band.find(">2 Piano  ch 1  prg 4</text>"), std::string::npos);
    EXPECT_NE(dir.read("pics/SONGS-3.svg").find("<title>SONGS.EFT  Sequence 3: THREE</title>"), std::string::npos);
    EXPECT_TRUE(dir.exists("pics/SONGS-1.svg"));

    const ProcessRun three = runTs10conv(dir.path(), {"roll", "SONGS.EFT", "--seq", "3", "-o", "only"});
    EXPECT_EQ(three.status, 0) << three.err;
    EXPECT_TRUE(dir.exists("only/SONGS-3.svg"));
    EXPECT_FALSE(dir.exists("only/SONGS-1.svg"));
}

TEST(CliRollTest, AnExistingPictureIsReplacedOnlyWithForce) {
    TempDir dir;
    bandFile().save(dir.path("BAND.MID"));
    dir.write("BAND.svg", "mine");
    const ProcessRun kept = runTs10conv(dir.path(), {"roll", "BAND.MID"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "ts10conv: BAND.MID: BAND.svg exists; not replaced (--force replaces it)\n");
    EXPECT_EQ(dir.read("BAND.svg"), "mine");
    const ProcessRun forced = runTs10conv(dir.path(), {"roll", "BAND.MID", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(dir.read("BAND.svg").substr(0, 5), "<?xml");
}

TEST(CliRollTest, FilesThatCannotBeDrawnAreNamedAndTheOthersAreStillDrawn) {
    TempDir dir;
    SmfBuilder().format(2).track().endOfTrack().save(dir.path("TWO.MID"));
    dir.write("NOTES.TXT", "no music here");
    const SmfBuilder whole = bandFile();
    SmfBuilder cut = whole;
    // The last three bytes are the End of Track event, FF 2F 00, so the note before it is still
    // whole. That is why CUT.MID is reported and yet gives CUT.svg, while the other two files give
    // no picture.
    cut.truncate(whole.bytes().size() - 3).save(dir.path("CUT.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"roll", "TWO.MID", "NOTES.TXT", "CUT.MID"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "ts10conv: TWO.MID: a Standard MIDI File of format 2 is not drawn (formats 0 and 1 are)\n"
              "ts10conv: NOTES.TXT: neither a Standard MIDI File nor a TS-10 sequence file\n"
              "ts10conv: CUT.MID: track 2: End of File before End of Track\n");
    EXPECT_EQ(dir.list(), (Names{"CUT.MID", "CUT.svg", "NOTES.TXT", "TWO.MID"}));
}

TEST(CliRollTest, AgainstItsConversionAMidiFileDiffersWhereTheConversionMovedANote) {
    // Key 10 plus 12 is 22, just above A0, which is key 21. Key 60 needs no move, so one of the
    // two notes differs.
    TempDir dir;
    // A note below A0 is moved up by an octave into the TS-10's keys; the others stay.
    SmfBuilder().format(1).track().tempo(0, 500000).endOfTrack()
        .track().noteOn(0, 0, 60, 90).noteOff(96, 0, 60).noteOn(0, 0, 10, 90).noteOff(96, 0, 10).endOfTrack(192)
        .save(dir.path("LOW.MID"));
    bandFile().save(dir.path("BAND.MID"));
    ASSERT_EQ(runTs10conv(dir.path(), {"to-ts10", "LOW.MID", "BAND.MID", "-o", "ts10"}).status, 0);
    const ProcessRun low = runTs10conv(dir.path(), {"roll", "LOW.MID", "--against", "ts10/LOW.EFT"});
    EXPECT_EQ(low.status, 0) << low.err;
    // The note that moved is one note that differs, not one gone and one new.
    EXPECT_EQ(low.out, "LOW.svg: 1 notes differ\n");
    EXPECT_NE(dir.read("LOW.svg").find(">1 notes differ</text>"), std::string::npos);
    // The other way round, and a conversion that kept every note.
    const ProcessRun back = runTs10conv(dir.path(), {"roll", "ts10/LOW.EFT", "--against", "LOW.MID", "-o", "back"});
    // The picture is named after the file that is drawn, not the one it is compared with, and a
    // sequence file adds the entry number, here 1.
    EXPECT_EQ(back.out, "back/LOW-1.svg: 1 notes differ\n");
    const ProcessRun band = runTs10conv(dir.path(), {"roll", "BAND.MID", "--against", "ts10/BAND.EFT"});
    EXPECT_EQ(band.out, "BAND.svg: 0 notes differ\n");
}

TEST(CliRollTest, NothingIsDrawnAgainstAFileThatGivesNoPicture) {
    TempDir dir;
    bandFile().save(dir.path("BAND.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"roll", "BAND.MID", "--against", "GONE.MID"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ts10conv: GONE.MID: no such file\n");
    // BAND.MID can be drawn by itself, but when its partner is missing no BAND.svg is made.
    EXPECT_EQ(dir.list(), Names{"BAND.MID"});
}

}  // namespace
