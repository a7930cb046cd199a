#include "cli/report.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fatal.h"

namespace {

void writeError(const std::string& line) { std::fprintf(stderr, "ts10conv: %s\n", line.c_str()); }

std::string aboutSubject(const std::string& text) {
    return cliReport.subject.empty() ? text : cliReport.subject + ": " + text;
}

// Reached after the temporary files have been removed (platform/fatal.h).
[[noreturn]] void endOnFileError(int errorNumber) {
    const std::string& making = cliReport.making;
    reportFailure(std::strerror(errorNumber) + (making.empty() ? "" : " (while making " + making + ")"));
    std::exit(1);
}

}  // namespace

void resetCliReport() {
    cliReport = CliReportState{};
    cliReport.progress = ::isatty(STDERR_FILENO) == 1;
}

int cliExitStatus() { return cliReport.failures > 0 ? 1 : 0; }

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

void CliReporter::warning(const std::string& text) { writeError(aboutSubject(text)); }

void CliReporter::failure(const FileFailure& failure) {
    cliReport.writeFailed = true;
    reportFailure(std::string("cannot ") + fileOperationName(failure.operation) + " " + failure.path + ": " +
                  std::strerror(failure.errorNumber));
}

void installCliFatalErrorHandler() { setFatalErrorHandler(endOnFileError); }
