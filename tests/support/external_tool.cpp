/*
 * Runs shell commands through a pipe and collects their standard output. toolPresent uses the same
 * path with the shell's own lookup, whose exit status gives the answer.
 */
#include "support/external_tool.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

bool toolPresent(const std::string& program) {
    return runTool("command -v " + program + " >/dev/null 2>&1").has_value();
}

std::optional<std::string> runTool(const std::string& commandLine) {
    FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // Output is dropped when the command failed or was ended by a signal.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}
