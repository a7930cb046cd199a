#pragma once

// Runs a built program of this project as a process of its own, the way a shell script runs
// it: in a directory, with standard input empty, standard output and standard error caught
// (or standard output sent to a file, or standard error to a pseudo-terminal).

#include <string>
#include <vector>

struct ProcessRun {
    int status = -1;       // the exit status; -1 when it did not exit normally
    std::string out;       // standard output (empty when it went to a file)
    std::string err;       // standard error
};

struct ProcessOptions {
    std::string stdoutPath;      // when set, standard output goes to this file
    bool stderrOnTerminal = false;  // standard error is a pseudo-terminal
};

ProcessRun runProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const ProcessOptions& options = {});
