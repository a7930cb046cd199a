#pragma once

// A TS-10 file on a DOS disk: a 512-byte header in front of one file of the instrument's own
// disk (a sequence collection, programs, presets). The program holds only a few pieces of it
// (SeqFileImage); everything else is read on demand through the ByteReader, at file
// positions = data offset + 512.

#include <array>
#include <cstdint>
#include <string>

#include "tsfile/track_params.h"
#include "tsfile/ts10_format.h"

constexpr int kHeaderCopySize = 66;
// Names in one list: the sequences of a directory, or one bank of programs.
constexpr int kMaxNames = kMaxSequences;
static_assert(kProgramsPerBank == kMaxNames);
constexpr size_t kEntryBufferSize = 960;

constexpr uint32_t kProgramRecordSize = 616;
constexpr uint32_t kProgramNameOffset = 552;
constexpr uint32_t kProgramPairSize = 1232;
constexpr uint32_t kPairNameOffset = 1104;
constexpr int kPairsPerBank = kProgramsPerBank / 2;
constexpr uint32_t kSecondBankOffset = kProgramsPerBank * kProgramRecordSize;  // 36960

// An event block offset above this marks the data of a sixty-entry file as damaged.
constexpr uint32_t kDamagedBlockOffset = 2000000;

inline const std::string kBlankName = "Blank      ";

using NameList = std::array<std::string, kMaxNames + 1>;  // 1..60; name 0 is always blank

inline NameList blankNameList() {
    NameList names;
    names.fill(kBlankName);
    return names;
}

struct SeqFileImage {
    std::array<uint8_t, kHeaderCopySize> header{};  // file offsets 0 to 65
    NameList sequenceNames = blankNameList();
    NameList programNames = blankNameList();
    NameList secondBankNames = blankNameList();      // programs 61..120, as 1..60
    std::array<uint8_t, kEntryBufferSize> entry{};   // one directory entry, or preset data
    std::array<TrackParams, kTrackCount + 1> trackParams{};  // tracks 1..12
};

inline SeqFileImage seqFile;
void resetSeqFileImage();

// Opens the TS-10 file a DOS path names and copies its header. False when there is no such
// file. The file stays open (the ByteReader's input) until the caller closes it.
bool openTs10File(const std::string& dosPath);
uint8_t ts10FileType();
uint8_t ts10Configuration();
// The header text of the copy (file offsets 2 to 46), as the file has it.
std::string ts10HeaderText();

// Entries in the directory of a sequence file type: 1, 30 or 60; 0 for other types.
int sequenceEntryCount(uint8_t fileType);

// What an instrument file of a file type holds.
enum class Ts10Content { Sequences, Programs, Presets, Unknown };
Ts10Content ts10ContentOf(uint8_t fileType);
// The header copied holds the marks around its text that every TS-10 file has (CR LF before
// it, CR LF and ^Z after it), so the file is one whatever its type.
bool hasTs10HeaderMarks();

// Fills sequence names 1..count from the directory.
void readSequenceNames(int count);

enum class ProgramLayout { Single = 1, Pair = 2 };

// Single records: `count` names from records of 616 bytes. Pairs: 30 pairs of 1232 bytes,
// whose two programs (i and i + 30) have their bytes interleaved. dataOffset is that of the
// first record or pair.
void readProgramNames(ProgramLayout layout, int count, uint32_t dataOffset, NameList& names);

// Data offset of the first event block, from the file type and the memory configuration.
uint32_t firstBlockOffset();
// Data offset of entry q's event block: the blocks follow one another in directory order,
// each taking its length rounded up to whole 512-byte blocks; empty slots own none.
uint32_t eventBlockOffset(int q);

// Unpacks the twelve track windows of the entry in the entry buffer.
void unpackEntryTrackParams();
