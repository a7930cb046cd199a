#pragma once

// What a batch run ("CM") did with each MIDI file of its list, for the summary printed after
// the exit screen: how many files became TS-10 files, each file that did not, with the
// reason, and each file converted with warnings of what its sequence could not hold. Nobody
// watches a batch run, so nothing it passes over may go unsaid.

#include <cstdint>
#include <string>
#include <vector>

#include "core/reporter.h"

struct BatchFileNote {
    std::string file;    // the MIDI file's name stem
    std::string reason;  // why it was not converted, as the screen said it
};

struct BatchRun {
    bool active = false;                  // a batch run has begun
    int32_t converted = 0;                // files written as TS-10 files
    std::vector<BatchFileNote> notConverted;
    std::vector<BatchFileNote> cutShort;  // converted, but with a track cut short
    std::vector<BatchFileNote> warned;    // converted; the first warning and how many more
    std::string currentFile;              // the file being handled; "" between files
    std::string currentDamage;            // what cuts the current file short; "" when nothing
    bool currentSettled = false;          // the current file was converted or noted
    std::vector<std::string> currentWarnings;  // what the current file's conversion left out
    std::vector<std::string> written;     // TS-10 paths this run wrote, as resolved
    std::vector<std::string> refusals;    // why the run converted nothing (a map it cannot use)
};

inline BatchRun batchRun;

// Starts the run: messages no longer wait for a key but become lines and notes.
void beginBatchRun();
// The next file of the list is taken; a file before it that was neither converted nor noted
// is noted as not converted.
void batchFileTaken(const std::string& stem);
void batchFileConverted(const std::string& writtenPath);
// The current file is not converted, for this reason.
void batchFileNotConverted(const std::string& reason);
// What the current file's conversion leaves out because the file is damaged (a track cut
// short); named in the summary when the file is converted.
void batchFileDamaged(const std::string& reason);
// The list is done.
void endBatchRun();
// The run does not start: a map an option names cannot be used. Each such map is named in
// the summary, and no file is converted. False when every map named is usable.
bool batchRunRefusedForMaps();

// The reporter of a conversion in a batch run: the screen shows the running report, and the
// warnings of the file go into the summary.
class BatchReporter : public Reporter {
public:
    void warning(const std::string& text) override;
    // Damage found in the file (a track that ends before its End of Track, or runs past what a
    // sequence holds) cuts the file short: the summary names it, and the run ends with 1.
    void damage(const std::string& text) override;
};
inline BatchReporter batchReporter;

// A path this run has written already.
bool writtenInThisRun(const std::string& path);

// The lines after the exit screen: the count converted, each file not converted with its
// reason, each file converted with warnings (the first one, and how many more), the names the
// file list left out, a MIDI folder that could not be read, and what a settings file edited
// by hand was read as.
std::string batchSummaryText();
// 0 when every file of the list was converted whole, 1 otherwise, also when names were left
// out or the MIDI folder could not be read.
int batchExitStatus();

void resetBatchRun();
