#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_io.h"

namespace {

FatalErrorHandler installedHandler = nullptr;

}  // namespace

void setFatalErrorHandler(FatalErrorHandler handler) { installedHandler = handler; }

void fatalFileError(int errorNumber) {
    abandonAllReplacements();
    if (installedHandler != nullptr) installedHandler(errorNumber);
    // No handler (or one that returned): report in the plainest form and stop.
    std::fprintf(stderr, "Runtime error %d: %s\n", errorNumber, std::strerror(errorNumber));
    std::exit(2);
}
