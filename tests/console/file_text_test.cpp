#include "console/file_text.h"

#include <gtest/gtest.h>

#include "console/screen.h"
#include "support/console/headless.h"

namespace {

TEST(FileTextTest, Utf8TextsShowTheirPcCharacters) {
    const struct {
        const char* what;
        std::string text;
        size_t maxCells;
        TextEnd end;
        std::string cells;
        bool decoded;
    } cases[] = {
        {"ASCII stays as it is", "Piano 1", kWholeText, TextEnd::Whole, "Piano 1", true},
        {"ASCII cut to the field", "Piano 1 and Strings", 8, TextEnd::Whole, "Piano 1 ", true},
        {"accents", "Caf\xC3\xA9 M\xC3\xBCller", kWholeText, TextEnd::Whole, "Caf\x82 M\x81ller", true},
        {"letters of the PC set", "Se\xC3\xB1or Stra\xC3\x9F" "e \xC3\x85" "ngstr\xC3\xB6m", kWholeText, TextEnd::Whole,
         "Se\xA4or Stra\xE1" "e \x8F" "ngstr\x94m", true},
        {"signs beyond Latin-1 that the PC set has", "\xE2\x99\xAA \xCF\x80 \xE2\x82\xA7 \xE2\x96\x91", kWholeText,
         TextEnd::Whole, "\x0D \xE3 \x9E \xB0", true},
        {"no PC character: ?", "\xE2\x82\xAC" "5 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB9", kWholeText, TextEnd::Whole,
         "?5 ?? ?", true},
        {"control characters cannot move the cursor", std::string("a\rb\nc\td\x7F\0", 9), kWholeText,
         TextEnd::Whole, std::string("a?b?c?d?\0", 9), true},
        {"cut to the field between characters", "Caf\xC3\xA9 M\xC3\xBCller", 6, TextEnd::Whole, "Caf\x82 M", true},
        {"a character cut off by a byte limit is left out", "Gr\xC3\xBC\xC3", kWholeText, TextEnd::MayBeCut,
         "Gr\x81", true},
        {"... but a text that came whole must end in a character", "Gr\xC3\xBC\xC3", kWholeText, TextEnd::Whole,
         "Gr\xC3\xBC\xC3", false},
        // Not UTF-8: the bytes as they are, cut by bytes.
        {"Latin-1", "Caf\xE9 M\xFCller", kWholeText, TextEnd::Whole, "Caf\xE9 M\xFCller", false},
        {"the PC set itself", "\xC9\xCD\xBB Drums \xDB", kWholeText, TextEnd::MayBeCut, "\xC9\xCD\xBB Drums \xDB", false},
        {"an overlong form", "a\xC0\xAF", kWholeText, TextEnd::Whole, "a\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", kWholeText, TextEnd::Whole, "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", kWholeText, TextEnd::Whole, "\xF4\x90\x80\x80", false},
        {"a stray continuation byte", "ab\x80" "cd", 4, TextEnd::Whole, "ab\x80" "c", false},
    };
    for (const auto& c : cases) {
        const ScreenText shown = screenTextOf(c.text, c.maxCells, c.end);
        EXPECT_EQ(shown.cells, c.cells) << c.what;
        EXPECT_EQ(shown.decoded, c.decoded) << c.what;
    }
}

TEST(FileTextTest, LongTextsShowEveryByteThatIsNotPlainAscii) {
    // Texts are looked at eight bytes at a time: each byte at every place of three words,
    // among plain bytes that border the ones that are not (0x20 and 0x7E).
    const std::string plain = "\x20\x7E" "abcdef" "ABCDEFGH" "~ 01234 ";
    ASSERT_EQ(plain.size(), 24u);
    EXPECT_EQ(screenTextOf(plain, kWholeText, TextEnd::Whole).cells, plain);
    const struct {
        char byte;
        char cell;
        bool decoded;
    } odd[] = {{'\x1F', '?', true}, {'\x7F', '?', true}, {'\0', '\0', true}, {'\x80', '\x80', false}, {'\xFF', '\xFF', false}};
    for (size_t at = 0; at < plain.size(); ++at) {
        for (const auto& o : odd) {
            std::string text = plain;
            text[at] = o.byte;
            std::string cells = o.decoded ? plain : text;
            cells[at] = o.cell;
            const ScreenText shown = screenTextOf(text, kWholeText, TextEnd::Whole);
            EXPECT_EQ(shown.cells, cells) << at << " " << int(o.byte);
            EXPECT_EQ(shown.decoded, o.decoded) << at << " " << int(o.byte);
        }
    }
}

TEST(FileTextTest, WrittenCellsArePicturesNotControls) {
    startHeadless();
    gotoXY(5, 3);
    writeFileText("\xE2\x99\xAA la \xE2\x80\xA2 \xE2\x97\x98");   // a note, a bullet, a box: codes 13, 7 and 8
    EXPECT_EQ(textAt(5, 3, 10), "\x0D la \x07 \x08  ");
    EXPECT_EQ(whereX(), 13);
    // A text that is no UTF-8 is written as always, so its carriage return still acts.
    gotoXY(5, 4);
    writeFileText("ab\xE9\rX");
    EXPECT_EQ(textAt(1, 4, 8), "X   ab\xE9 ");
}

TEST(FileTextTest, CutsFallBetweenCharacters) {
    const struct {
        std::string text;
        size_t maxBytes;
        size_t length;
    } cases[] = {
        {"abc", 5, 3},
        {"abcdef", 4, 4},
        {"ab\xC3\xA9", 3, 2},                 // inside a two-byte character
        {"ab\xE2\x99\xAA" "c", 4, 2},         // inside a three-byte one
        {"ab\xF0\x9F\x8E\xB9", 5, 2},         // inside a four-byte one, three bytes in
        {"ab\xC3\xA9" "c", 4, 4},             // behind the character
        {"ab\xE9" "cd", 3, 3},                // Latin-1: no character to keep whole
        {"ab\x80\x80\x80\x80" "c", 5, 5},     // continuation bytes without a start
        {"\xE9t\xC3\xA9", 3, 3},             // Latin-1 before the limit: no UTF-8 to keep whole
    };
    for (const auto& c : cases) EXPECT_EQ(cutLengthBetweenCharacters(c.text, c.maxBytes), c.length) << c.text;
}

// A text cut to its cells stays a text from a file: UTF-8 cut between characters with the mark
// in UTF-8, other bytes cut between bytes with the mark's cell; both show the mark.
TEST(FileTextTest, TextsCutToTheirCellsEndInTheMark) {
    const struct {
        std::string text;
        size_t cells;
        std::string cut;
        std::string shown;
    } cases[] = {
        {"Blues.mid", 9, "Blues.mid", "Blues.mid"},
        {"Blues.mid", 6, "Blues\xE2\x96\xBA", "Blues\x10"},
        {"Caf\xC3\xA9 M\xC3\xBCller", 11, "Caf\xC3\xA9 M\xC3\xBCller", "Caf\x82 M\x81ller"},
        {"Caf\xC3\xA9 M\xC3\xBCller", 8, "Caf\xC3\xA9 M\xC3\xBC\xE2\x96\xBA", "Caf\x82 M\x81\x10"},
        {"Caf\xE9 M\xFCller", 5, "Caf\xE9\x10", "Caf\xE9\x10"},
        {"Blues", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cutFileText(c.text, c.cells), c.cut);
        startHeadless();
        gotoXY(1, 1);
        writeFileText(cutFileText(c.text, c.cells));
        EXPECT_EQ(textAt(1, 1, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(whereX(), static_cast<int>(c.shown.size()) + 1);
    }
}

TEST(FileTextTest, TextsForAUtf8TerminalAreUtf8) {
    const struct {
        std::string text;
        std::string utf8;
    } cases[] = {
        {"Lead 1", "Lead 1"},
        {"Caf\xC3\xA9 \xE2\x99\xAA", "Caf\xC3\xA9 \xE2\x99\xAA"},  // UTF-8 passes
        {"Caf\x82", "Caf\xC3\xA9"},                                  // PC character set: é
        {"\xB0\xDB", "\xE2\x96\x91\xE2\x96\x88"},                    // shade and block
        {"\xC3\xA9 \x82", "\xC3\xA9 \xC3\xA9"},                        // both in one line
        {"ab\xC3", "ab\xE2\x94\x9C"},                                // a character cut off
        {"\a\t", "\a\t"},                                            // controls are left alone
    };
    for (const auto& c : cases) EXPECT_EQ(utf8TextOf(c.text), c.utf8) << c.text;
}

}  // namespace

TEST(FileTextTest, PrintableTextShowsControlCharactersAsQuestionMarks) {
    const struct {
        const char* what;
        std::string text;
        std::string printed;
    } cases[] = {
        {"ASCII and UTF-8 letters stay", "Caf\xC3\xA9 \xE2\x99\xAA", "Caf\xC3\xA9 \xE2\x99\xAA"},
        {"C0 codes but TAB", "a\x1b[2Jb\x07\rc\nd\be\tf\x1F", "a?[2Jb??c?d?e\tf?"},
        {"NUL as the blank the screen shows", std::string("ab\0c", 4), "ab c"},
        {"C1 in UTF-8, CSI among them", "x\xC2\x9B" "31m\xC2\x80\xC2\x9F" "y", "x?31m??y"},
        {"U+00A0 and on are characters", "\xC2\xA0\xC2\xBF", "\xC2\xA0\xC2\xBF"},
        {"bytes of an older character set stay", "\x9B\x85 \xC2", "\x9B\x85 \xC2"},
        {"DEL stays", "a\x7F", "a\x7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableText(c.text), c.printed) << c.what;
        std::string gathered = "> ";
        appendPrintable(gathered, c.text);
        EXPECT_EQ(gathered, "> " + c.printed) << c.what;
    }
    // Long texts are looked at eight bytes at a time: a control character at every place of
    // a word, and plain bytes around it on both sides of the ones it is told by (0x1F, 0x20;
    // 0xC1, 0xC2, 0xC3).
    const std::string plain = "\x20\x7E\xC1\xC3\x80\xFF\x21\x9F" "abcdefgh" "ABCDEFGH";
    EXPECT_EQ(printableText(plain), plain);
    for (size_t at = 0; at + 1 < plain.size(); ++at) {
        for (const std::string control : {"\x1F", "\x01", "\xC2\x9B"}) {
            std::string text = plain;
            text.replace(at, control.size(), control);
            std::string printed = plain;
            printed.replace(at, control.size(), "?");
            EXPECT_EQ(printableText(text), printed) << at;
        }
    }
}
