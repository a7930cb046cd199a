#pragma once

// The sequences and songs of the open TS-10 file that a command works through: those --seq
// names, or every one the directory fills.

#include <string>
#include <vector>

// The entries to do in a directory of `count` entries: `asked` when --seq gave any.
std::vector<int> entriesToDo(const std::vector<int>& asked, int count);

// Makes entry k the pick, as the browser picks it. False, with the reason reported as the
// file's failure ("entry 4: the entry is empty"), when it is not in the directory, is empty,
// or its data lies where none can be.
bool pickEntryToDo(int k, int count);

// "sequence 3" or "song 31": the picked entry, as messages name it.
std::string pickedEntryName(int k);
