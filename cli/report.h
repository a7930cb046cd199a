#pragma once

// What a run of ts10conv tells on standard error: a message for every file (or sequence) that
// could not be read or converted, naming it and the reason, and, when standard error is a
// terminal, the progress through the files. A file error that no command catches (a full
// disk, an unreadable file) ends the run with its message and status 1, and leaves no
// damaged file behind: the half-written one is removed and the old one stays.

#include <string>

struct CliReportState {
    std::string subject;    // the file being worked on, as the user named it
    std::string making;     // the file a conversion is writing, for the message of a file error
    int failures = 0;       // files or sequences that could not be done
    bool progress = false;  // standard error is a terminal: progress is shown there
};
inline CliReportState cliReport;

// Start values; progress when standard error is a terminal.
void resetCliReport();
// The exit status of the run so far: 0, or 1 after a failure.
int cliExitStatus();

// "ts10conv: SUBJECT: REASON"; counts as a failure.
void reportFailure(const std::string& reason);
// "ts10conv: SUBJECT: TEXT" for what a conversion leaves out; not a failure.
void reportWarning(const std::string& text);
// "n track" or "n tracks".
std::string tracksText(int count);
// "ts10conv: TEXT", a line of progress, on a terminal only.
void reportProgress(const std::string& text);
// "ts10conv: TEXT" and the hint to --help, for a command line that is wrong.
void reportUsageError(const std::string& text);

// File errors end the run through reportFailure and exit status 1.
void installCliFatalErrorHandler();
