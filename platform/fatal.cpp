/*
 * Ends the program on a file failure, after removing pending temporary files. fatalFileFailure
 * stores its text before it joins fatalFileError, so the handler can already read it; the text
 * stays until resetFatalTrouble.
 */
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_io.h"

namespace {

FatalErrorHandler installedHandler = nullptr;
std::string troubleText;

}  // namespace

void setFatalErrorHandler(FatalErrorHandler handler) { installedHandler = handler; }

void fatalFileError(int errorNumber) {
    // Done before the handler runs, since the handler may exit or throw and not return here.
    abandonAllReplacements();
    if (installedHandler != nullptr) installedHandler(errorNumber);
    // No handler (or one that returned): report in the plainest form and stop.
    std::fprintf(stderr, "Runtime error %d: %s\n", errorNumber,
                 troubleText.empty() ? std::strerror(errorNumber) : troubleText.c_str());
    std::exit(2);
}

void fatalFileFailure(const FileFailure& failure) {
    troubleText = fileFailureText(failure);
    fatalFileError(failure.errorNumber);
}

const std::string& fatalTroubleText() { return troubleText; }

void resetFatalTrouble() { troubleText.clear(); }
