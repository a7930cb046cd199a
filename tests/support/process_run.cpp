/*
 * Runs a program as a child process and collects its exit status and what it writes. The output
 * ends are opened before the fork; the child puts them on descriptors 1 and 2, and the parent
 * closes its copies and reads until both streams end. Only then does it wait for the child, which
 * could otherwise block on a full pipe.
 */
#include "support/process_run.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace {

// Reads everything the descriptors give until both are at their end.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    // Both streams are polled together, so a child that fills one is not stuck while the other is
    // read. poll passes over a descriptor of -1, which stands for output sent to a file or a
    // stream already ended.
    std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
    std::array<std::string*, 2> into{&out, &err};
    int open = 0;
    for (const pollfd& p : fds)
        if (p.fd >= 0) ++open;
    std::array<char, 4096> buffer{};
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) throw std::runtime_error("poll failed");
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                into[i]->append(buffer.data(), static_cast<size_t>(n));
                continue;
            }
            // The end, or EIO from a pseudo-terminal whose other side has closed.
            ::close(fds[i].fd);
            fds[i].fd = -1;
            --open;
        }
    }
}

int openTerminalPair(int& follower) {
    // The follower can be opened only after grantpt and unlockpt. O_NOCTTY keeps the terminal from
    // becoming the test process's controlling one.
    const int leader = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (leader < 0 || ::grantpt(leader) != 0 || ::unlockpt(leader) != 0) throw std::runtime_error("no pseudo-terminal");
    follower = ::open(::ptsname(leader), O_RDWR | O_NOCTTY);
    if (follower < 0) throw std::runtime_error("cannot open the pseudo-terminal");
    return leader;
}

[[noreturn]] void startChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& directory, int outFd, int errFd) {
    // Failures leave through _exit, which skips the exit handlers and stdio buffers copied from
    // the parent. Status 126 means the setup failed, 127 that the program could not be started.
    const int input = ::open("/dev/null", O_RDONLY);
    if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0 ||
        ::chdir(directory.c_str()) != 0)
        ::_exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

ProcessRun runProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const ProcessOptions& options) {
    // Stays at -1 when stdout goes to a file, so drain has nothing to read for it and run.out
    // stays empty.
    std::array<int, 2> outPipe{-1, -1};
    int outWrite = -1;
    if (options.stdoutPath.empty()) {
        if (::pipe(outPipe.data()) != 0) throw std::runtime_error("pipe failed");
        outWrite = outPipe[1];
    } else {
        outWrite = ::open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outWrite < 0) throw std::runtime_error("cannot open " + options.stdoutPath);
    }
    std::array<int, 2> errPipe{-1, -1};
    int errWrite = -1;
    if (options.stderrOnTerminal) {
        errPipe[0] = openTerminalPair(errWrite);
    } else {
        if (::pipe(errPipe.data()) != 0) throw std::runtime_error("pipe failed");
        errWrite = errPipe[1];
    }
    // Writes out pending stdio output, so the child does not inherit a copy of it.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) startChild(program, arguments, directory, outWrite, errWrite);
    ::close(outWrite);
    ::close(errWrite);
    ProcessRun run;
    drain(outPipe[0], errPipe[0], run.out, run.err);
    int status = 0;
    // A child ended by a signal has no exit status, so run.status keeps its start value.
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}
