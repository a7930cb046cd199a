#pragma once

// What a run of ts10conv tells on standard error: a message for every file (or sequence) that
// could not be read or converted, naming it and the reason, the damage a listing or
// conversion found in a file it read as far as it could, what a conversion had to leave out,
// and, when standard error is a terminal, the progress through the files. A file that could
// not be written is named with the operation and the system's reason; the half-written file
// is removed, the old one stays and the run goes on with the next file or sequence. A listing
// that standard output refuses stops with the reason, and the next file is listed.
//
// Exit status: 0 when every file was done whole, with at most warnings of what a sequence
// cannot hold; 1 when any file or sequence was not done, a file was damaged, or an output
// (standard output, standard error) could not be written; 2 for a wrong command line.

#include <string>

#include "core/reporter.h"
#include "platform/file_io.h"

struct CliReportState {
    std::string subject;    // the file being worked on, as the user named it
    int failures = 0;       // files or sequences that could not be done
    int damaged = 0;        // damage found in files read as far as they could be
    bool outputLost = false;  // a message or standard output could not be written
    bool progress = false;  // standard error is a terminal: progress is shown there
};
inline CliReportState cliReport;

// Start values; progress when standard error is a terminal.
void resetCliReport();
// The exit status of the run so far: 0, or 1 after a failure, damage or a lost output.
int cliExitStatus();
// Standard output flushed; false, with the reason on standard error, when it could not take
// what was written to it (a full device).
bool flushStandardOutput();

// "ts10conv: standard output: REASON", once in a run: what a script reads was lost (status 1).
void reportStandardOutputLost(int errorNumber);
// "ts10conv: SUBJECT: REASON"; counts as a failure.
void reportFailure(const std::string& reason);
// "n track" or "n tracks".
std::string tracksText(int count);
// "ts10conv: TEXT", a line of progress, on a terminal only.
void reportProgress(const std::string& text);
// "ts10conv: TEXT" and the hint to --help, for a command line that is wrong.
void reportUsageError(const std::string& text);

// The reporter ts10conv passes the doors: damage and warnings as "ts10conv: SUBJECT: WHAT"
// (damage counted), failures as "ts10conv: SUBJECT: cannot OPERATION FILE: REASON" (counted),
// progress on a terminal only.
class CliReporter : public Reporter {
public:
    void progress(const std::string& text) override;
    void damage(const std::string& text) override;
    void warning(const std::string& text) override;
    void failure(const FileFailure& failure) override;
};
inline CliReporter cliReporter;
