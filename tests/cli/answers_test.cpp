/*
 * Writes questions on the console screen, asks for a key and checks the answer AnswerTerminal
 * gives from the text it finds there. The fixture puts that terminal in place of a keyboard; the
 * tests then read lastKey, listingSink and the counts in the shared cliAnswers. A question without
 * a known answer gets Esc and is noted.
 */
#include "cli/answers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/editor.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "cli/cli_reset.h"

namespace {

class CliAnswersTest : public ::testing::Test {
protected:
    // cliAnswers is a global whose counts are compared with exact numbers, so resetCli runs before
    // anything is asked.
    void SetUp() override {
        resetCli();
        installTerminal(std::make_unique<AnswerTerminal>());
        initConsole();
        setWorkWindow();
        gotoXY(1, 3);
    }
    void TearDown() override { installTerminal(nullptr); }
};

TEST_F(CliAnswersTest, QuestionsAreAnsweredByTheirText) {
    cliAnswers.descriptions = {"Lead guitar"};
    askListingSink();
    EXPECT_EQ(listingSink, ListingSink::Printer);

    newLine();
    writeText(" Overwrite Existing File? ");
    askYesNo();
    EXPECT_EQ(lastKey, 'N');
    EXPECT_EQ(cliAnswers.refusedOverwrites, 1);

    // Each description prompt takes the next text, typed as a user types it; then none.
    std::string first, second = "old";
    newLine();
    writeText(" Enter Track Description: ");
    editLine(50, first);
    newLine();
    writeText(" Enter Track Description: ");
    editLine(50, second);
    EXPECT_EQ(first, "LEAD GUITAR");
    EXPECT_EQ(second, "old");
    EXPECT_EQ(lastKey, kKeyEnter);

    pressAnyKeyOrEsc();
    EXPECT_EQ(cliAnswers.finalPauses, 1);
    EXPECT_EQ(cliAnswers.unansweredCount, 0);
    EXPECT_FALSE(keyWaiting());
}

TEST_F(CliAnswersTest, AnUnknownQuestionGetsEscAndIsNoted) {
    writeText(" Convert Program Changes? ");
    askYesNoDefault('N');
    EXPECT_EQ(lastKey, kKeyEsc);
    // This pause counts as unanswered too: the count goes to 2, but unanswered still holds the
    // first question, without its outer spaces.
    pressAnyKeyToExit();
    EXPECT_EQ(cliAnswers.unansweredCount, 2);
    EXPECT_EQ(cliAnswers.unanswered, "Convert Program Changes?");
    clearAskedQuestions();
    EXPECT_EQ(cliAnswers.unansweredCount, 0);
    EXPECT_EQ(cliAnswers.unanswered, "");
}

TEST_F(CliAnswersTest, ScreensThatKeepAskingEndTheRun) {
    // The loop has no exit of its own, so askYesNo has to end the process; EXPECT_EXIT runs it in
    // a child. The question mark is escaped because the message is a regular expression.
    EXPECT_EXIT(
        {
            for (;;) {
                writeText(" Transfer Track # 2 ? ");
                askYesNo();
            }
        },
        ::testing::ExitedWithCode(1), "the screens keep asking \"Transfer Track # 2 \\?\"; the run ends here");
}

}  // namespace
