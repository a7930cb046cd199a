#pragma once

// Free text (a sequence name, a typed map name) turned into a DOS file name stem for the
// files the program makes: converted files, patch maps, drum maps.

#include <string>
#include <string_view>

// Capitals, digits and the few signs DOS accepts; everything else becomes "_", underscores at
// the ends are dropped, and a text longer than 8 loses all its underscores before it is cut.
std::string fileNameFromText(std::string_view text);

// The first `count` characters of a text (a character of a UTF-8 text counts once), each as
// fileNameFromText makes it: capitals, and "_" for a character it would not keep; nothing
// is dropped. The first 11 of "chemistry lab" are "CHEMISTRY_L".
std::string nameCharactersOf(std::string_view text, size_t count);
