#include "platform/child_program.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/dos_names.h"
#include "platform/terminal.h"
#include "platform/termination.h"

extern char** environ;

namespace {

std::string pathInCurrentDirectory(const std::string& name) {
    std::string path = resolveDosPath(name);
    // A bare name would make the system search PATH; the program lives here.
    if (path.find('/') == std::string::npos) path = "./" + path;
    return path;
}

// Like system(): while the child runs, Control-C and Control-\ are its business, not ours.
struct IgnoreInterrupts {
    struct sigaction oldInt {}, oldQuit {};
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &oldInt);
        sigaction(SIGQUIT, &ignore, &oldQuit);
    }
    ~IgnoreInterrupts() {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
    }
};

}  // namespace

bool programFilePresent(const std::string& name) {
    struct stat info {};
    return ::stat(pathInCurrentDirectory(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int runChildProgram(const std::string& name, const std::string& argument) {
    std::string path = pathInCurrentDirectory(name);
    std::string arg = argument;
    char* argv[] = {path.data(), arg.data(), nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // What the program caught or ignored for itself is the child's again; what was ignored
    // when the program started stays ignored for the child too.
    const sigset_t defaults = signalsTakenOver();
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    terminal().suspend();
    int result = 0;
    {
        IgnoreInterrupts whileChildRuns;
        pid_t child = 0;
        result = posix_spawn(&child, path.c_str(), nullptr, &attributes, argv, environ);
        if (result == 0) {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    terminal().resume();
    posix_spawnattr_destroy(&attributes);
    return result;
}
