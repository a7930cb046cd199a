#pragma once

// The pages of numbered names a TS-10 file shows (sequences and songs, programs) and the
// name list sent to the printer.

#include "tsfile/container.h"

enum class NamePageLayout {
    Six,     // three names a row
    Thirty,  // three names a row, an empty row after every second
    Sixty,   // four names a row
};

constexpr int kNamePromptRow = 20;  // the number prompt below every name page

// Row 2 of every page of a TS-10 file: "Dos File: " and the picked file's own name at column
// 3, cut to fit before the file's header text at column 29.
void writeTs10PageHeader();

// Clears the window and draws the file's header line and names 1..count; empty slots
// ("Blank      ") are drawn in low intensity.
void drawNamePage(NamePageLayout layout, const NameList& names, int count);

// The header line and names 1..count on the printer.
void printNameList(const NameList& names, int count);

// Clears prompt row 20 and writes the prompt text there.
void writeNamePrompt(const std::string& text);
