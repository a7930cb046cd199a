/*
 * Finds the programs a sequence file keeps behind its directory and reads their names.
 * programViewOf turns entry count and configuration into a ProgramView, whose area both readers
 * use as the start of bank 0.
 */
#include "tsfile/user_programs.h"

#include "tsfile/container.h"
#include "tsfile/ts10_format.h"

namespace {

// The directory rounded up to whole 512-byte blocks: 30 entries of 338 bytes take 10140, so 10240;
// 60 take 20280, so 20480.
constexpr uint32_t kThirtyProgramArea = 10240;
constexpr uint32_t kSixtyProgramArea = 20480;
constexpr int kUserBanks = 2;

}  // namespace

ProgramView programViewOf(int count, uint8_t configuration) {
    if (count == 30 && (configuration == 16 || configuration == 17))
        return {"30 Seqs 30 Progs", 60, kThirtyProgramArea};
    if (count == 30 && (configuration == 32 || configuration == 33))
        return {"30 Seqs 60 Progs", 120, kThirtyProgramArea};
    // Names the layout for the header but keeps programs at 0, so no program view is offered.
    if (count == 60 && configuration == 16) return {"60 Seqs 30 Progs", 0, 0};
    if (count == 60 && (configuration == 32 || configuration == 33))
        return {"60 Seqs 120 Progs", 120, kSixtyProgramArea};
    return {};
}

void readProgramBank(const ProgramView& view, int bank) {
    readProgramNames(ProgramLayout::Pair, kMaxNames, view.area + (bank == 1 ? kSecondBankOffset : 0),
                     seqFile.programNames);
}

std::string keptProgramName(uint8_t bank, uint8_t program) {
    const ProgramView view = programViewOf(sequenceEntryCount(ts10FileType()), ts10Configuration());
    const int banksKept = view.programs / kProgramsPerBank;
    // With 60 programs kept, banksKept is 1 and bank 1 gets no name; with none kept, no bank does.
    if (bank >= kUserBanks || bank >= banksKept || program >= kProgramsPerBank) return "";
    // Read on the side: the names of the program view stay as that view left them.
    static NameList names;
    readProgramNames(ProgramLayout::Pair, kMaxNames, view.area + (bank == 1 ? kSecondBankOffset : 0), names);
    // The list counts from 1, so program 0 is names[1].
    std::string name = names[static_cast<size_t>(program) + 1];
    // A program that was never named holds blanks or zero bytes there.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    return name;
}
