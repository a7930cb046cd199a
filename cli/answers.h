#pragma once

// The terminal ts10conv runs the screens on. Nothing is shown and nothing waits: the screens
// draw into the console as they always do, and every question they ask is answered from the
// command line with the keys a user would type. A question is known by its text, which
// stands in front of the cursor when the first key of the answer is read. A question without
// an answer here gets an Esc, which gives up any dialogue, and is noted for the report.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal.h"

// After this many questions without an answer the screens are taken to ask again and again;
// the run ends there.
constexpr int kMaxUnansweredQuestions = 20;

struct CliAnswerState {
    // The answers
    bool replaceExisting = false;           // " Overwrite Existing File? " gets "Y", else "N"
    std::vector<std::string> descriptions;  // typed at " Enter Track Description: ", in turn
    size_t nextDescription = 0;
    // What the screens asked since clearAskedQuestions
    int refusedOverwrites = 0;  // " Overwrite Existing File? " answered "N"
    int finalPauses = 0;        // " Press any key to Continue or ESC to Exit" answered
    int unansweredCount = 0;
    std::string unanswered;     // the first question without an answer
    std::string pendingKeys;    // the rest of the answer being typed
};
inline CliAnswerState cliAnswers;

void resetCliAnswers();
// Forgets what the screens have asked so far; the answers stay. Called before each listing
// or conversion.
void clearAskedQuestions();

class AnswerTerminal : public TerminalBackend {
public:
    bool colourDisplay() override { return true; }
    void present(const ScreenImage& image) override { shown_ = image; }
    // Nobody types ahead: a listing that looks for a key between its lines finds none.
    bool keyWaiting() override { return false; }
    PcKey readKey() override;
    void pause(int milliseconds) override;
    void ringBell() override {}
    int64_t nowMs() override { return now_; }
    void suspend() override {}
    void resume() override {}
    void finish(const ScreenImage& image) override { shown_ = image; }

private:
    // The text of the cursor's row in front of the cursor.
    std::string textBeforeCursor() const;

    ScreenImage shown_;
    int64_t now_ = 0;   // a pause passes at once, on a clock of its own
};
