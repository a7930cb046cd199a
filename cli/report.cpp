#include "cli/report.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>


namespace {

void writeError(const std::string& line) {
    if (std::fprintf(stderr, "ts10conv: %s\n", line.c_str()) < 0 || std::fflush(stderr) != 0)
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

int cliExitStatus() { return cliReport.failures > 0 || cliReport.damaged > 0 || cliReport.outputLost ? 1 : 0; }

bool flushStandardOutput() {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    const int error = errno != 0 ? errno : EIO;
    cliReport.outputLost = true;
    writeError(std::string("standard output: ") + std::strerror(error));
    return false;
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
