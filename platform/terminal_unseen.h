#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/terminal.h"

// A terminal nobody sees, for the command-line companion: the screens of a conversion draw
// their running report into the console as always, but nothing is shown, a pause costs
// nothing and no key ever comes. Nobody types ahead, so a poll for a waiting key (the
// listings' look for Esc) finds none. A key read, though, is a question nobody can answer:
// readKey names the question (the text of the cursor's row) on standard error and ends the
// program with kUnseenKeyReadStatus, so a question that reaches this terminal fails a test
// or a script loudly instead of hanging or being answered by a guess.

// Distinct from the statuses the program gives itself (0, 1, 2): an internal software error.
constexpr int kUnseenKeyReadStatus = 70;

class UnseenTerminal : public TerminalBackend {
public:
    // `program` starts the message, as the program's other messages start.
    explicit UnseenTerminal(std::string program) : program_(std::move(program)) {}

    bool colourDisplay() override { return true; }
    void present(const ScreenImage& image) override { shown_ = image; }
    bool keyWaiting() override { return false; }
    [[noreturn]] PcKey readKey() override;
    void pause(int milliseconds) override;
    void ringBell() override {}
    int64_t nowMs() override { return now_; }
    void suspend() override {}
    void resume() override {}
    void finish(const ScreenImage& image) override { shown_ = image; }

private:
    std::string program_;
    ScreenImage shown_;
    int64_t now_ = 0;  // a pause passes at once, on a clock of its own
};

// The text of the cursor's row as plain ASCII, without the frame and the blanks around it.
std::string cursorRowText(const ScreenImage& image);
