/*
 * Plays scripted keys against a virtual clock that pauses and reads of later keys move on, so
 * nothing here really waits.
 */
#include "platform/terminal_headless.h"

#include <stdexcept>

#include "platform/charset.h"

void HeadlessTerminal::pressKey(PcKey key, int64_t atMs) { script.push_back({key, atMs}); }

void HeadlessTerminal::present(const ScreenImage& image) {
    lastPresented = image;
    ++presents;
}

// Only the front key counts: a key queued behind it stays hidden even when its own time has come.
bool HeadlessTerminal::keyWaiting() { return !script.empty() && script.front().availableAt <= now; }

PcKey HeadlessTerminal::readKey() {
    if (script.empty())
        throw std::runtime_error("the screen waits for a key but the key script is used up; screen:\n" +
                                 screenAsText(lastPresented));
    // Recorded before the key is taken, so both share the same position in their order.
    seenAtRead.push_back(lastPresented);
    ScriptedKey next = script.front();
    script.pop_front();
    // Waiting for a key that is pressed later moves the clock on to that moment.
    if (next.availableAt > now) now = next.availableAt;
    return next.key;
}

void HeadlessTerminal::pause(int milliseconds) {
    // Zero or negative pauses leave the clock alone, so it doesn't run backwards.
    if (milliseconds > 0) now += milliseconds;
}

void HeadlessTerminal::finish(const ScreenImage& image) {
    lastPresented = image;
    finished = true;
}

std::string screenAsText(const ScreenImage& image) {
    std::string text;
    for (const auto& row : image.cells) {
        std::string line;
        for (const ScreenCell& cell : row) line += static_cast<char>(cell.character);
        text += cp437ToUtf8(line) + '\n';
    }
    return text;
}
