#include "smf/to_midi/midi_file_dialogue.h"

#include <gtest/gtest.h>

#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "smf/to_midi/to_midi_reset.h"

namespace {

class MidiFileDialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSmfToMidi();
        settings.midiDirectory = dir.path();
    }
    // The path the dialogue gives for a name, with the keys pressed.
    std::string askedWith(const std::string& keys, const std::string& name = "SEQUENCE 1 ") {
        startHeadless(keys);
        setWorkWindow();
        gotoXY(1, 3);
        choice = askMidiFilePath(name);
        return choice.path;
    }
    MidiFileChoice choice;
    TempDir dir;
};

TEST_F(MidiFileDialogueTest, DefaultStemFromTheName) {
    struct Case { const char* name; const char* stem; };
    const Case cases[] = {
        {"SEQUENCE 1 ", "SEQ_1"},    {"SEQUENCER  ", "SEQR"},    {"$TAKE 2    ", "$TAKE_2"},
        {"MY SONG    ", "MY_SONG"},  {"BIG BAND 12", "BIGBAND1"}, {"***        ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(defaultMidiFileStem(c.name), c.stem) << c.name;
}

TEST_F(MidiFileDialogueTest, NameOfferedAndEdited) {
    EXPECT_EQ(askedWith("{Enter}"), dir.path("SEQ_1.Mid"));
    EXPECT_EQ(textAt(2, 4, 28), " Enter Midi File Name: SEQ_1");
    EXPECT_EQ(askedWith("{CtrlBS}my bass{Enter}"), dir.path("MY_BASS.Mid"));
}

TEST_F(MidiFileDialogueTest, EscGivesUp) {
    EXPECT_EQ(askedWith("x{Esc}"), "");
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(MidiFileDialogueTest, ClearedNameGivesUpLikeEsc) {
    // A field cleared, or holding nothing a DOS name keeps, names no file; a file ".Mid"
    // (which exists here) is neither offered for replacing nor written.
    dir.write(".Mid", std::string("old"));
    for (const char* keys : {"{CtrlBS}{Enter}", "{CtrlBS}***{Enter}"}) {
        EXPECT_EQ(askedWith(keys), "") << keys;
        EXPECT_EQ(lastKey, kKeyBlank) << keys;
        EXPECT_EQ(textAt(2, 6, 26), std::string(26, ' ')) << keys;  // no overwrite question
    }
}

TEST_F(MidiFileDialogueTest, ExistingFileIsReplacedOnlyOnYes) {
    dir.write("SEQ_1.Mid", std::string("old"));
    EXPECT_EQ(askedWith("{Enter}n"), "");
    EXPECT_EQ(lastKey, kKeyBlank);
    EXPECT_EQ(textAt(2, 6, 27), " Overwrite Existing File? N");
    EXPECT_EQ(askedWith("{Enter}{Esc}"), "");
    EXPECT_EQ(askedWith("{Enter}y"), dir.path("SEQ_1.Mid"));
    EXPECT_EQ(dir.read("SEQ_1.Mid"), "old");  // the question alone changes nothing
    // The "y" agrees to replace that very file, no other.
    EXPECT_EQ(choice.replacing.inode, seenTargetAt(dir.path("SEQ_1.Mid")).inode);
    EXPECT_EQ(askedWith("{Enter}", "NEW"), dir.path("NEW.Mid"));
    EXPECT_EQ(choice.replacing.kind, OutputTarget::Free);
}

// The name given may find a file under its alias or in another case, as the alias a batch
// conversion names a sequence after finds the MIDI file it came from: the row above the
// question names that file by its own name.
TEST_F(MidiFileDialogueTest, TheQuestionIsToldWhichFileItIsAbout) {
    const std::string longName = "Walzer f\xC3\xBCr Caf\xC3\xA9 M\xC3\xBCller, gespielt vom ganzen Salonorchester.mid";
    const struct {
        std::string file;  // the file in the MIDI folder
        std::string name;  // the sequence's name
        std::string told;  // the row above the question
    } cases[] = {
        {"mighty_giant_run.mid", "MIGHTY~1", " MIGHTY~1.Mid is mighty_giant_run.mid"},
        {"seq_1.mid", "SEQUENCE 1 ", " SEQ_1.Mid is seq_1.mid"},
        // Shown in its characters, and cut with the mark where the row ends.
        {longName, "WALZER~1",
         " WALZER~1.Mid is Walzer f\x81r Caf\x82 M\x81ller, gespielt vom ganzen Salonorchester.m\x10"},
        {"SEQ_1.Mid", "SEQUENCE 1 ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir folder;
        settings.midiDirectory = folder.path();
        folder.write(c.file, std::string("the source"));
        askedWith("{Enter}y", c.name);
        EXPECT_EQ(choice.replacing.inode, seenTargetAt(folder.path(c.file)).inode);
        EXPECT_EQ(textAt(2, 5, 78), c.told + std::string(78 - c.told.size(), ' '));
        EXPECT_EQ(textAt(2, 6, 27), " Overwrite Existing File? Y");
    }
}

}  // namespace
