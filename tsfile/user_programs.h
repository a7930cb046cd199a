#pragma once

// The programs a sequence file keeps beside its sequences, as its memory configuration says:
// the user bank (60 programs) or both user banks (120). The sequences page shows them in its
// program view, and a track of the file that plays one of them has its sound named by it.

#include <cstdint>
#include <string>

struct ProgramView {
    const char* layoutText = nullptr;  // what the header line shows for the configuration
    int programs = 0;                  // programs kept: 60, 120; 0: none
    uint32_t area = 0;                 // data offset of the first program pair
};

// For a directory of `count` entries (30 or 60) and the file's memory configuration.
ProgramView programViewOf(int count, uint8_t configuration);

// Reads the names of one bank (0 or 1) of the kept programs into seqFile.programNames.
void readProgramBank(const ProgramView& view, int bank);

// The name the open sequence file gives the sound of a track: a program 0..59 of a user bank
// (0 or 1) that the file keeps, without the blanks at its end; empty for any other sound
// and for a program without a name.
std::string keptProgramName(uint8_t bank, uint8_t program);
