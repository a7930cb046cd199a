#pragma once

// A terminal whose keys never run out, for running whole screens over damaged files (the
// fuzz targets and their regression tests). An opening script is typed first. After it, a
// responder may look at the screen and answer the question it finds there with a key
// script; where it has no answer the filler key is pressed. After a budget of keys only Esc
// comes, so that every screen that is left with Esc comes to its end. Nothing is painted
// and nothing sleeps.
//
// No key is waiting while a screen polls, except when a second of virtual time has passed
// since the last key (as when a person presses a key during a long listing).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/terminal.h"

constexpr size_t kEndlessKeyBudget = 5000;
constexpr int64_t kEndlessKeyIntervalMs = 1000;

// Given the row of the screen that holds the cursor when a key is read (the question asked
// there), a key script that answers it, or "" for the filler key. The row is read once per
// key, however many questions a responder looks for.
using KeyResponder = std::function<std::string(std::string_view cursorRow)>;

class EndlessKeysTerminal : public TerminalBackend {
public:
    EndlessKeysTerminal(std::deque<PcKey> opening, PcKey filler, KeyResponder responder, size_t budget)
        : pending_(std::move(opening)), filler_(filler), responder_(std::move(responder)), budget_(budget) {}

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
    std::deque<PcKey> pending_;
    PcKey filler_;
    KeyResponder responder_;
    size_t budget_;
};

// Puts the console and platform modules back to their start values and installs an endless
// terminal: the keys of `opening` (a key script as the headless harness reads it), then the
// responder's answers or `filler`, up to `budget` keys in all. Returns the terminal.
EndlessKeysTerminal& startEndlessKeys(std::string_view opening, std::string_view filler = "{Enter}",
                                      KeyResponder responder = nullptr, size_t budget = kEndlessKeyBudget);

// Whether a row holds a text.
bool rowHas(std::string_view row, std::string_view text);
