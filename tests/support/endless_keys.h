#pragma once

// A terminal whose keys never run out, for running whole screens over damaged files (the
// fuzz targets and their regression tests). An opening script is typed first; then one
// filler key again and again; after a budget of keys only Esc, so that any screen that is
// left with Esc comes to its end. Nothing is ever painted and nothing ever sleeps.
//
// No key is waiting while a screen polls, except when a second of virtual time has passed
// since the last key (as when a person presses a key during a long listing).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

constexpr size_t kEndlessKeyBudget = 20000;
constexpr int64_t kEndlessKeyIntervalMs = 1000;

class EndlessKeysTerminal : public TerminalBackend {
public:
    EndlessKeysTerminal(std::vector<PcKey> opening, PcKey filler) : opening_(std::move(opening)), filler_(filler) {}

    bool colourDisplay() override { return true; }
    void present(const ScreenImage&) override {}
    bool keyWaiting() override { return now >= nextKeyAt; }
    PcKey readKey() override;
    void pause(int milliseconds) override {
        if (milliseconds > 0) now += milliseconds;
    }
    void ringBell() override {}
    int64_t nowMs() override { return now; }
    void suspend() override {}
    void resume() override {}
    void finish(const ScreenImage&) override {}

    int64_t now = 0;
    int64_t nextKeyAt = kEndlessKeyIntervalMs;
    size_t keysRead = 0;

private:
    std::vector<PcKey> opening_;
    PcKey filler_;
};

// Puts the console and platform modules back to their start values and installs an endless
// terminal: the keys of `opening` (a key script as the headless harness reads it), then
// `filler` for ever. Returns the terminal.
EndlessKeysTerminal& startEndlessKeys(std::string_view opening, std::string_view filler = "{Enter}");
