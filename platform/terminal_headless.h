#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/terminal.h"

// A terminal without a terminal, for tests: keys come from a script, pauses advance a virtual
// clock (nothing ever sleeps), and the last painted image can be read back.

struct ScriptedKey {
    PcKey key;
    int64_t availableAt = 0;   // virtual time from which the key counts as pressed
};

class HeadlessTerminal : public TerminalBackend {
public:
    explicit HeadlessTerminal(bool colour = true) : colour_(colour) {}

    // Queue a key that is pressed once the virtual clock reaches `atMs`.
    void pressKey(PcKey key, int64_t atMs);

    bool colourDisplay() override { return colour_; }
    void present(const ScreenImage& image) override;
    bool keyWaiting() override;
    // Past the end of the script this throws std::runtime_error with the screen in its message:
    // a screen that waits for a key nobody will press must fail the test, not hang it.
    PcKey readKey() override;
    void pause(int milliseconds) override;
    void ringBell() override { ++bells; }
    int64_t nowMs() override { return now; }
    void suspend() override { ++suspensions; }
    void resume() override { ++resumptions; }
    void finish(const ScreenImage& image) override;

    int64_t now = 0;
    int bells = 0;
    int presents = 0;
    int suspensions = 0;
    int resumptions = 0;
    bool finished = false;
    ScreenImage lastPresented;
    // The painted screen at each key read: what the user saw when pressing each key.
    std::vector<ScreenImage> seenAtRead;
    std::deque<ScriptedKey> script;

private:
    bool colour_;
};

// The screen as text, one line per row, for failure messages.
std::string screenAsText(const ScreenImage& image);
