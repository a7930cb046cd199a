#pragma once

// Texts from files (track names) in what ts10conv writes for people and scripts: its messages
// on standard error, the tab-separated fields and the JSON strings of `tracks`. Each text is
// first made UTF-8 (utf8TextOf: UTF-8 as it is, other bytes from the PC character set), so
// that nothing raw of an old file breaks a terminal or a script's decoding; then its control
// characters (C0, and C1 written in UTF-8) are made harmless in the way of each output.

#include <string>
#include <string_view>

// For a message line: a control character as "?" (TAB passes), NUL as the blank the screen
// shows for it.
std::string messageText(std::string_view text);
// For a tab-separated field: TAB, line feed and backslash as "\t", "\n" and "\\", any other
// control character as "?", so the field stays one field of one line.
std::string tabFieldText(std::string_view text);
// A JSON string, quotes included: '"' and backslash escaped, control characters as JSON
// escapes ("\n", "\u001b").
std::string jsonString(std::string_view text);
