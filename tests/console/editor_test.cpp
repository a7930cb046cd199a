/*
 * Plays queued keys into the line editor on a headless screen and checks the text that comes back,
 * the key that ended the edit, and the cells and cursor as they stood when a key was read. The
 * helpers queue the keys first, place the cursor, then run the editor on a copy of the text. The
 * editor's switches and counters, the last key and the tone count are shared state that outlives a
 * single edit. The fixture therefore starts the headless screen before each test, and the table
 * tests start it again for each case.
 */
#include "console/editor.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/screen.h"
#include "platform/speaker.h"
#include "support/console/headless.h"

namespace {

// Fields start at screen column 10 of row 5.
constexpr int kFieldColumn = 10, kFieldRow = 5;

// The text is taken by value and edited in place, so callers can pass literals. The keys must end
// the edit themselves, with a key such as Enter or Tab, or by filling the field while
// stayInFullField is off.
std::string edit(std::string text, int width, std::string_view keys) {
    pressKeys(keys);
    gotoXY(kFieldColumn, kFieldRow);
    editLine(width, text);
    return text;
}

class EditorTest : public ::testing::Test {
protected:
    // Several tests change the editor's switches and leave them changed, while others count on
    // typed letters becoming capitals, so each test needs this start.
    void SetUp() override { startHeadless(); }
};

struct EditCase {
    const char* what;
    std::string text;
    int width;
    const char* keys;
    std::string result;
    // A character code or a scan code, depending on endExtended: Tab ends as the plain key
    // kKeyTab, Shift-Tab as the extended kScanShiftTab.
    uint8_t endKey;
    bool endExtended;
};

// Several cases turn on where the cursor rests. In "ABC" with width 3, End puts it on the C, so
// backspace removes the C itself and x gives "ABX". With width 5 there is room behind the text,
// and backspace there removes the character to the left.
const EditCase kEditCases[] = {
    {"Enter keeps the text", "AB", 5, "{Enter}", "AB", kKeyEnter, false},
    {"typing overwrites", "ABC", 5, "x{Enter}", "XBC", kKeyEnter, false},
    {"the text is kept on Esc", "AB", 5, "zz{Esc}", "ZZ", kKeyEsc, false},
    {"backspace at the end", "ABC", 5, "{End}{BS}{Enter}", "AB", kKeyEnter, false},
    {"backspace inside the text", "ABCD", 5, "{Right}{Right}{BS}{Enter}", "ACD", kKeyEnter, false},
    {"backspace in the first cell does nothing", "AB", 5, "{BS}{Enter}", "AB", kKeyEnter, false},
    {"backspace on the last cell of a full field", "ABC", 3, "{End}{BS}x{Enter}", "ABX", kKeyEnter, false},
    {"Del inside the text", "ABCD", 5, "{Right}{Del}{Enter}", "ACD", kKeyEnter, false},
    {"Del at the end acts as backspace", "ABC", 5, "{End}{Del}{Enter}", "AB", kKeyEnter, false},
    {"Del in an empty field does nothing", "", 5, "{Del}{Enter}", "", kKeyEnter, false},
    {"Ins opens a blank", "ABCD", 6, "{Right}{Ins}{Enter}", "A BCD", kKeyEnter, false},
    {"Ins in a full field does nothing", "ABCDEF", 6, "{Ins}{Enter}", "ABCDEF", kKeyEnter, false},
    {"Home goes back to the first cell", "ABC", 5, "{End}{Home}x{Enter}", "XBC", kKeyEnter, false},
    {"Control-Backspace clears the field", "ABC", 5, "{CtrlBS}q{Enter}", "Q", kKeyEnter, false},
    {"Left moves back one cell", "ABC", 5, "{End}{Left}x{Enter}", "ABX", kKeyEnter, false},
    {"Left from the last cell of a full field", "ABC", 3, "{End}{Left}x{Enter}", "AXC", kKeyEnter, false},
    {"Left in the first cell ends the edit", "AB", 5, "{Left}", "AB", kScanLeft, true},
    {"Right past the text ends the edit", "AB", 5, "{Right}{Right}{Right}", "AB", kScanRight, true},
    {"Right onto the end of a full field ends it", "ABC", 3, "{Right}{Right}{Right}", "ABC", kScanRight, true},
    {"function keys do nothing", "AB", 5, "{F1}{CtrlF3}{AltF10}x{Enter}", "XB", kKeyEnter, false},
    {"Up ends the edit", "AB", 5, "{Up}", "AB", kScanUp, true},
    {"Down ends the edit", "AB", 5, "{Down}", "AB", kScanDown, true},
    {"Tab ends the edit", "AB", 5, "{Tab}", "AB", kKeyTab, false},
    {"Shift-Tab ends the edit", "AB", 5, "{ShiftTab}", "AB", kScanShiftTab, true},
    {"a text longer than the field is cut", "ABCDEFG", 4, "{Enter}", "ABCD", kKeyEnter, false},
};

TEST_F(EditorTest, KeysOfTheEditor) {
    for (const EditCase& c : kEditCases) {
        // Leaving a field with Left changes where the next one starts, so a case must not follow
        // straight on from the one before.
        startHeadless();
        EXPECT_EQ(edit(c.text, c.width, c.keys), c.result) << c.what;
        // lastKey still describes the edit run just above, so both key checks have to come before
        // another edit.
        EXPECT_EQ(lastKey, c.endKey) << c.what;
        EXPECT_EQ(lastKeyExtended, c.endExtended) << c.what;
    }
}

TEST_F(EditorTest, EndThenTypingFillsAWidthThreeField) {
    std::string text = edit("AB", 3, "{End}c{Enter}");
    EXPECT_EQ(text, "ABC");
    // The Enter was read with the cursor on the last cell, not behind the field.
    EXPECT_EQ(headless().lastPresented.cursorColumn, kFieldColumn + 2);

    // End goes to the empty third cell, c fills it and the cursor stays there, so d replaces the
    // C.
    EXPECT_EQ(edit("AB", 3, "{End}cd{Enter}"), "ABD");   // stays in the full field and overwrites

    // With the switch off no Enter is queued, because filling the third cell is itself the end.
    // The last key is then the typed letter, already made a capital.
    editor.stayInFullField = false;
    EXPECT_EQ(edit("AB", 3, "{End}c"), "ABC");   // the full field ends the edit
    EXPECT_EQ(lastKey, 'C');
}

// The rule looks at the character before the letter: a blank, a hyphen or a digit makes a capital,
// an apostrophe does not. With upcaseKeys on, each letter of "hello" is raised, not just the
// first.
TEST_F(EditorTest, WordsStartWithCapitals) {
    editor.upcaseKeys = false;
    EXPECT_EQ(edit("", 20, "hello world{Enter}"), "Hello World");
    EXPECT_EQ(edit("", 20, "o'neil{Enter}"), "O'neil");
    EXPECT_EQ(edit("", 20, "x-ray 2nd{Enter}"), "X-Ray 2Nd");
    EXPECT_EQ(edit("abcd", 6, "{Right}{Ins}{Enter}"), "a Bcd");   // Ins capitalises the word it starts
    editor.upcaseKeys = true;
    EXPECT_EQ(edit("", 20, "hello{Enter}"), "HELLO");
}

TEST_F(EditorTest, WithoutTheCapitalsRuleTextKeepsItsCase) {
    editor.upcaseKeys = false;
    editor.capitalWords = false;
    EXPECT_EQ(edit("", 20, "/tmp/music{Enter}"), "/tmp/music");
    EXPECT_EQ(edit("abcd", 6, "{Right}{Ins}{Enter}"), "a bcd");
}

TEST_F(EditorTest, LeavingLeftMakesTheNextFieldStartBehindItsText) {
    edit("AB", 5, "{Left}");
    EXPECT_EQ(edit("XYZ", 5, "q{Enter}"), "XYZQ");
    // One Left ends this edit only if the cursor starts in the first cell, so the Enter before it
    // must have ended the effect of the earlier Left.
    edit("AB", 5, "{Left}");
    EXPECT_EQ(edit("XYZ", 3, "q{Enter}"), "XYQ");   // full: the cursor stands on the last cell
}

TEST_F(EditorTest, FieldShowsDotsWhileEditingAndBlanksAfterwards) {
    textColour(15);
    edit("ABC", 5, "{End}{BS}{Enter}");
    const ScreenImage& shown = headless().lastPresented;   // as the Enter was read
    std::string field;
    for (int i = 0; i < 5; ++i) field += static_cast<char>(shown.cells[kFieldRow - 1][kFieldColumn - 1 + i].character);
    EXPECT_EQ(field, "AB\xF9\xF9\xF9");
    // Cell indexes count from 0 and screen columns from 1, so kFieldColumn + 2 is the field's
    // fourth cell, a dot, and kFieldColumn below is its second, the B. Colour 15 gives 0x0F, and
    // the dot lacks the intensity bit, leaving 0x07.
    EXPECT_EQ(shown.cells[kFieldRow - 1][kFieldColumn + 2].attribute, 0x07);   // dots in low intensity
    EXPECT_EQ(shown.cells[kFieldRow - 1][kFieldColumn].attribute, 0x0F);
    // This reads the screen after the edit, one cell beyond the field, while shown holds the
    // picture from before Enter acted.
    EXPECT_EQ(textAt(kFieldColumn, kFieldRow, 6), "AB    ");
    EXPECT_EQ(whereX(), kFieldColumn + 5);
}

// A field of 10 cells for up to 30 characters.
constexpr int kCells = 10, kCapacity = 30;

std::string editScrolling(std::string text, std::string_view keys) {
    pressKeys(keys);
    gotoXY(kFieldColumn, kFieldRow);
    editScrollingLine(kCells, kCapacity, text);
    return text;
}

// The field's cells as they were when the n-th key was read, and the cursor's cell in it.
std::string fieldAtRead(size_t n) {
    return seenRow(n, kFieldRow).substr(kFieldColumn - 1, kCells);
}
// Counts from 0 at the field's first cell, so 9 is the last of the ten.
int cursorAtRead(size_t n) { return headless().seenAtRead[n].cursorColumn - kFieldColumn; }

// A marker takes a cell from the text. With 16 characters and the cursor behind them in cell 9,
// cell 0 holds the marker and cells 1 to 8 show "ijklmnop". After Home, nine Rights reach the j,
// which lay under the right marker, so the view moves by one and the j appears in cell 8.
TEST_F(EditorTest, AScrollingFieldShowsWhereTheCursorIsAndMarksTheHiddenText) {
    const std::string dot = "\xF9", before = "\x11", after = "\x10";
    const struct {
        const char* what;
        std::string text;
        const char* keys;
        std::string result;
        std::string field;   // as the last key was read
        int cursor;
    } cases[] = {
        {"a short text is a plain field", "abc", "{Enter}", "abc", "abc" + std::string(7, '\xF9'), 0},
        {"a long text opens at its end", "abcdefghijklmnop", "{Enter}", "abcdefghijklmnop",
         before + "ijklmnop" + dot, 9},
        {"typing goes on at the end", "abcdefghijklmnop", "QR{Enter}", "abcdefghijklmnopQR",
         before + "klmnopQR" + dot, 9},
        {"Home shows the start and marks the rest", "abcdefghijklmnop", "{Home}{Enter}",
         "abcdefghijklmnop", "abcdefghi" + after, 0},
        {"Right at the last shown cell scrolls by one", "abcdefghijklmnop",
         "{Home}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Enter}",
         "abcdefghijklmnop", before + "cdefghij" + after, 8},
        {"typing past the cells scrolls", "", "0123456789ab{Enter}", "0123456789ab",
         before + "456789ab" + dot, 9},
        {"backspace back into the cells ends the scroll", "0123456789ab", "{BS}{BS}{BS}{Enter}",
         "012345678", "012345678" + dot, 9},
        {"Control-Backspace clears the whole text", "abcdefghijklmnop", "{CtrlBS}x{Enter}", "x",
         "x" + std::string(9, '\xF9'), 1},
        {"a full field keeps the cursor on its last character", std::string(29, 'a'), "bc{Enter}",
         std::string(29, 'a') + "c", before + std::string(8, 'a') + "c", 9},
    };
    for (const auto& c : cases) {
        startHeadless();
        // Both switches must be off: "0123456789ab" would otherwise get a capital A, since a
        // letter after a digit counts as the start of a word.
        editor.upcaseKeys = false;   // as for a path
        editor.capitalWords = false;
        EXPECT_EQ(editScrolling(c.text, c.keys), c.result) << c.what;
        // Each case ends with Enter, so the last recorded read shows the field after the other
        // keys have acted.
        const size_t last = headless().seenAtRead.size() - 1;
        EXPECT_EQ(fieldAtRead(last), c.field) << c.what;
        EXPECT_EQ(cursorAtRead(last), c.cursor) << c.what;
        // When the edit is over the field shows the end of the text, without dots.
        EXPECT_EQ(textAt(kFieldColumn, kFieldRow, kCells + 1), fieldView(c.result, kCells) +
                  std::string(kCells + 1 - fieldView(c.result, kCells).size(), ' ')) << c.what;
    }
    // Without a cursor cell behind the text, nine characters fit after the marker instead of
    // eight. Exactly ten characters need no marker.
    EXPECT_EQ(fieldView("abcdefghijklmnop", kCells), before + "hijklmnop");
    EXPECT_EQ(fieldView("abcdefghij", kCells), "abcdefghij");
}

// Both counters start at 1. Changing the page in either direction puts fieldColumn back to 1, and
// the two PgUp take the page from 2 to 0.
TEST_F(EditorTest, CountersForFieldsAndPages) {
    edit("", 3, "{Tab}");
    edit("", 3, "{Tab}");
    EXPECT_EQ(editor.fieldColumn, 3);
    edit("", 3, "{ShiftTab}");
    EXPECT_EQ(editor.fieldColumn, 2);
    edit("", 3, "{PgDn}");
    EXPECT_EQ(editor.pageNumber, 2);
    EXPECT_EQ(editor.fieldColumn, 1);
    edit("", 3, "{Tab}");
    edit("", 3, "{PgUp}");
    edit("", 3, "{PgUp}");
    EXPECT_EQ(editor.pageNumber, 0);   // the screens clamp it, not the editor
    EXPECT_EQ(editor.fieldColumn, 1);
}

TEST_F(EditorTest, RefusedCharactersBeepAndChangeNothing) {
    editor.anyText = false;
    EXPECT_EQ(edit("", 4, "1a2{Enter}"), "12");
    // The tone count runs on through the test, so the second refusal below makes it 2.
    EXPECT_EQ(speaker.tonesRequested, 1);
    editor.anyText = true;
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape. The control character is refused even with anyText on.
    EXPECT_EQ(edit("", 4, "\x01" "b{Enter}"), "B");
    EXPECT_EQ(speaker.tonesRequested, 2);
}

// Text that gives no number leaves the old value: an empty field and "1 2" both return 12. The
// width of 12 lets all eleven nines in, so that case tests the range and not the field's limit.
TEST_F(EditorTest, EnterNumber) {
    struct {
        int32_t value;
        int width;
        const char* keys;
        int32_t result;
    } cases[] = {
        {12, 4, "{Enter}", 12},
        {12, 4, "{CtrlBS}{Enter}", 12},          // empty field: the old value
        {12, 4, "{CtrlBS}345{Enter}", 345},
        {12, 4, "{End}x9{Enter}", 129},           // letters are refused
        {12, 4, "{Right}{Ins}{Enter}", 12},       // "1 2" is no number
        {-5, 4, "{Enter}", -5},
        {0, 12, "{CtrlBS}99999999999{Enter}", 0}, // too large for 32 bits
        {7, 3, "8{Esc}", 8},                      // the caller decides what Esc means
    };
    for (auto c : cases) {
        startHeadless(c.keys);
        gotoXY(kFieldColumn, kFieldRow);
        EXPECT_EQ(enterNumber(c.width, c.value), c.result) << c.keys;
        // Letters are refused while a number is entered, yet the switch must be on again
        // afterwards, or later text fields would refuse them too.
        EXPECT_TRUE(editor.anyText);
    }
}

}  // namespace
