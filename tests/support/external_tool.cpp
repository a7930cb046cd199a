/*
 * Runs each command through the shell and turns any status but 0 into an exception carrying all
 * its output; the converters quote their paths so that blanks or shell characters in them stay
 * literal.
 */
#include "support/external_tool.h"

#include "support/process_run.h"

std::string runTool(const std::string& commandLine) {
    const ProcessRun run = runProcess("/bin/sh", {"-c", commandLine}, ".");
    if (run.status == 0) return run.out;
    const std::string status =
        run.status < 0 ? "was ended by a signal" : "exited with status " + std::to_string(run.status);
    throw ToolFailed("the command `" + commandLine + "` " + status + "\nstandard error:\n" + run.err +
                     "\nstandard output:\n" + run.out);
}

void csvmidi(const std::string& csvPath, const std::string& midiPath) {
    runTool("csvmidi " + shellQuoted(csvPath) + " " + shellQuoted(midiPath));
}

void abc2midi(const std::string& abcPath, const std::string& midiPath) {
    runTool("abc2midi " + shellQuoted(abcPath) + " -o " + shellQuoted(midiPath));
}

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // added and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}
