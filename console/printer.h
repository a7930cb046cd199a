#pragma once

#include <string_view>

// Output to the printer. Lines end in CR LF; a printer that fails ends the program with a file
// error.
void printText(std::string_view text);
void printLine(std::string_view text = "");
void printFormFeed();
