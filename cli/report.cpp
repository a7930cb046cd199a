#include "cli/report.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/script_text.h"

namespace {

// Every message goes out here. It may quote a text from a file (a track name): valid UTF-8
// passes, other bytes are taken from the PC character set, control characters are "?".
void writeError(const std::string& line) {
    const std::string shown = messageText(line);
    if (std::fprintf(stderr, "ts10conv: %s\n", shown.c_str()) < 0 || std::fflush(stderr) != 0)
        cliReport.outputLost = true;
}

std::string aboutSubject(const std::string& text) {
    return cliReport.subject.empty() ? text : cliReport.subject + ": " + text;
}

}  // namespace

void resetCliReport() {
    cliReport = CliReportState{};
    cliReport.progress = ::isatty(STDERR_FILENO) == 1;
}

// Warnings raise none of these, so they leave the status at 0.
int cliExitStatus() { return cliReport.failures > 0 || cliReport.damaged > 0 || cliReport.outputLost ? 1 : 0; }

bool flushStandardOutput() {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    reportStandardOutputLost(errno != 0 ? errno : EIO);
    return false;
}

void reportStandardOutputLost(int errorNumber) {
    // Said once: every later listing of the run meets the same full device.
    if (cliReport.outputLost) return;
    cliReport.outputLost = true;
    writeError("standard output: " + errorText(errorNumber));
}

void reportFailure(const std::string& reason) {
    ++cliReport.failures;
    writeError(aboutSubject(reason));
}

std::string tracksText(int count) { return std::to_string(count) + (count == 1 ? " track" : " tracks"); }

void reportProgress(const std::string& text) {
    if (cliReport.progress) writeError(text);
}

void reportUsageError(const std::string& text) {
    writeError(text);
    std::fputs("Try 'ts10conv --help'.\n", stderr);
}

void CliReporter::progress(const std::string& text) { reportProgress(aboutSubject(text)); }

void CliReporter::damage(const std::string& text) {
    ++cliReport.damaged;
    writeError(aboutSubject(text));
}

void CliReporter::warning(const std::string& text) { writeError(aboutSubject(text)); }

void CliReporter::failure(const FileFailure& failure) {
    reportFailure(std::string("cannot ") + fileOperationName(failure.operation) + " " + failure.path + ": " +
                  errorText(failure.errorNumber));
}
