#pragma once

// The pages the TS-10 browser shows for the file types it knows, with the file open and its
// header read.

#include <cstdint>
#include <string>

#include "tsfile/browser.h"

// The word behind the number prompts: "Convert: " in function 3, "List: " otherwise.
std::string promptWord();

// Thirty or sixty sequences and songs, with the program view where the memory configuration
// keeps programs in the file.
void showSequencesPage(int count, SelectionHandler convertSelection);

// Six, thirty or sixty programs of a program file (types 11, 12, 13 and 36).
void showProgramsPage(uint8_t fileType);
// The two banks of a hundred-twenty-program file (type 37).
void showHundredTwentyProgramsPage();
