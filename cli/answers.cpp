/*
 * Turns each question on the screen into keystrokes. readKey hands out one key at a time from the
 * pending answer in cliAnswers, and when none is left it takes the text in front of the cursor and
 * looks it up among the known questions. The lookup also counts there what was refused, paused at
 * or left unanswered.
 */
#include "cli/answers.h"

#include <cstdlib>

#include "cli/report.h"
#include "platform/file_io.h"
#include "platform/pc_keys.h"

namespace {

std::string printerAnswer() { return "Y"; }
std::string fileNameAnswer() { return "\r"; }  // the name offered

std::string overwriteAnswer() {
    if (cliAnswers.replaceExisting) return "Y";
    ++cliAnswers.refusedOverwrites;
    return "N";
}

std::string descriptionAnswer() {
    CliAnswerState& a = cliAnswers;
    // Once the given descriptions are used up the answer is a bare Return; the index then runs
    // past the end, which the size test allows for.
    std::string typed = a.nextDescription < a.descriptions.size() ? a.descriptions[a.nextDescription] : "";
    ++a.nextDescription;
    return typed + "\r";
}

std::string finalPauseAnswer() {
    ++cliAnswers.finalPauses;
    return " ";
}

struct KnownQuestion {
    const char* text;
    std::string (*answer)();
};

// The questions of the listings and conversions that ts10conv runs.
constexpr KnownQuestion kKnownQuestions[] = {
    {" Send Listing to Printer? ", printerAnswer},
    {" Enter Midi File Name: ", fileNameAnswer},
    {" Overwrite Existing File? ", overwriteAnswer},
    {" Enter Track Description: ", descriptionAnswer},
    {" Press any key to Continue or ESC to Exit", finalPauseAnswer},
};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The question as a message can quote it: the characters of plain text, without the frame
// and the blanks around them.
std::string quotable(const std::string& row) {
    std::string text;
    for (char c : row) text += c >= ' ' && c <= '~' ? c : ' ';
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string unanswered(const std::string& question) {
    CliAnswerState& a = cliAnswers;
    if (a.unansweredCount++ == 0) a.unanswered = quotable(question);
    // The first 20 unanswered questions get an Esc each; the 21st ends the run.
    if (a.unansweredCount > kMaxUnansweredQuestions) {
        reportFailure("the screens keep asking \"" + a.unanswered + "\"; the run ends here");
        // std::exit does not unwind the stack, so no destructor of a local object would do this on
        // the way out.
        abandonAllReplacements();
        std::exit(1);
    }
    return std::string(1, static_cast<char>(kKeyEsc));
}

std::string answerFor(const std::string& question) {
    for (const KnownQuestion& known : kKnownQuestions)
        if (endsWith(question, known.text)) return known.answer();
    return unanswered(question);
}

}  // namespace

void resetCliAnswers() { cliAnswers = CliAnswerState{}; }

// nextDescription is left alone, so a second conversion goes on with the next description.
void clearAskedQuestions() {
    CliAnswerState& a = cliAnswers;
    a.refusedOverwrites = 0;
    a.finalPauses = 0;
    a.unansweredCount = 0;
    a.unanswered.clear();
    a.pendingKeys.clear();
}

PcKey AnswerTerminal::readKey() {
    std::string& keys = cliAnswers.pendingKeys;
    // Every answer has at least one key, so front() is valid. After the D of "Drums\r" the other
    // five keys come from here without another lookup.
    if (keys.empty()) keys = answerFor(textBeforeCursor());
    const uint8_t key = static_cast<uint8_t>(keys.front());
    keys.erase(0, 1);
    return PcKey{key, 0};
}

void AnswerTerminal::pause(int milliseconds) {
    if (milliseconds > 0) now_ += milliseconds;
}

std::string AnswerTerminal::textBeforeCursor() const {
    const int row = shown_.cursorRow >= 1 && shown_.cursorRow <= kScreenRows ? shown_.cursorRow : 1;
    // The cursor counts from 1: at column 5 the text is cells 0 to 3.
    const int columns = shown_.cursorColumn >= 1 && shown_.cursorColumn <= kScreenColumns ? shown_.cursorColumn - 1 : 0;
    std::string text;
    for (int c = 0; c < columns; ++c) text += static_cast<char>(shown_.cells[row - 1][c].character);
    return text;
}
