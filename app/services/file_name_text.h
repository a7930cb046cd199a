#pragma once

// Free text (a sequence name, a typed map name) turned into a DOS file name stem for the
// files the program makes: converted files, patch maps, drum maps.

#include <string>
#include <string_view>

// Capitals, digits and the few signs DOS accepts; everything else becomes "_", underscores at
// the ends are dropped, and a text longer than 8 loses all its underscores before it is cut.
std::string fileNameFromText(std::string_view text);
