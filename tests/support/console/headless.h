#pragma once

// Screens under test: the console runs on a headless terminal whose keys come from a script.
//
// A script is text: plain characters stand for themselves, names in braces for other keys:
//   {Esc} {Enter} {Tab} {BS} {CtrlBS} {ShiftTab} {F1}..{F12} {ShiftF1}.. {CtrlF1}.. {AltF1}..
//   {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
//   {scan N}  an extended key by its scan code
//   {wait N}  N ms of virtual time pass before the next key is pressed
//   {{        a brace
// Pauses of the program advance the virtual clock; a key wait past the script's end throws
// with the screen in the message, so the test fails instead of hanging.

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_headless.h"

// Puts every console and platform module back to its start values, installs a fresh headless
// terminal with the keys of `script` and initialises the console on it.
HeadlessTerminal& startHeadless(std::string_view script = "", bool colourDisplay = true);
// More keys, pressed after those already scripted (and not before now).
void pressKeys(std::string_view script);
HeadlessTerminal& headless();

// The keys of a script, with the virtual times at which they are pressed, counted from `from`.
std::vector<ScriptedKey> parseKeyScript(std::string_view script, int64_t from = 0);

// `length` characters of a screen row from a screen column on.
std::string textAt(int screenColumn, int screenRow, int length);
// A row (1..25) of a painted screen, and of the screen as it was at the n-th key read (from 0).
std::string rowOf(const ScreenImage& image, int row);
std::string seenRow(size_t keyRead, int row);
// The text of the message popup of a painted screen, its rows joined by blanks ("" when no
// message is shown), and that of the screen as it was at the n-th key read.
std::string messageTextOf(const ScreenImage& image);
std::string messageAtRead(size_t keyRead);
// True when `text` stands within one row of the screen as it is now.
bool screenShows(const std::string& text);
// True when `text` stood on the screen at one of the key reads so far (for texts that a later
// screen clears, as the track selection clears the lower rows for the transfer lines).
bool seenAtAKey(const std::string& text);
// True when `text` stood in the message popup (its rows read as one) at one of the key reads
// so far.
bool messageSeen(const std::string& text);
