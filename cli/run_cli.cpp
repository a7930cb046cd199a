/*
 * Takes a command line through to its exit status. Parsing comes first, and a wrong line ends
 * there; version and help texts are printed without setting up a console; any other request gets
 * the console and its settings before its command runs. Commands return nothing: failures, damage
 * and lost output gather in cliReport, from which the status is read last.
 */
#include "cli/run_cli.h"

#include <cstdio>
#include <memory>

#include "cli/arguments.h"
#include "cli/help.h"
#include "cli/list_command.h"
#include "cli/output_files.h"
#include "cli/report.h"
#include "cli/roll_command.h"
#include "cli/run_settings.h"
#include "cli/to_midi_command.h"
#include "cli/to_ts10_command.h"
#include "cli/tracks_command.h"
#include "console/keys.h"
#include "console/screen.h"
#include "platform/dos_folders.h"
#include "platform/terminal.h"
#include "platform/terminal_unseen.h"

namespace {

constexpr int kUsageStatus = 2;

// The doors draw their running report on a console nobody sees; no question can reach it.
void startUnseenConsole() {
    resetCliReport();
    // The written names outlive a run; left in place, they would make a later run in the same
    // process refuse to replace those files.
    resetCliOutputs();
    installTerminal(std::make_unique<UnseenTerminal>("ts10conv"));
    initConsole();
    resetEditor();
    setWorkWindow();
}

void runCommand(const CliRequest& request) {
    // Each folder is read once for the whole command, however many files it converts.
    const FolderReadScope folders;
    switch (request.command) {
        case CliCommand::List: runListCommand(request); break;
        case CliCommand::ToMidi: runToMidiCommand(request); break;
        case CliCommand::ToTs10: runToTs10Command(request); break;
        case CliCommand::Tracks: runTracksCommand(request); break;
        case CliCommand::Roll: runRollCommand(request); break;
        case CliCommand::None: break;
    }
}

}  // namespace

int runCli(int argc, const char* const argv[]) {
    resetCliReport();
    const CliParse parse = parseCliArguments(argc, argv);
    if (!parse.error.empty()) {
        reportUsageError(parse.error);
        return kUsageStatus;
    }
    const CliRequest& request = parse.request;
    if (request.version || request.help) {
        std::fputs((request.version ? versionText() : usageText(request.command)).c_str(), stdout);
        flushStandardOutput();
        return cliExitStatus();
    }
    startUnseenConsole();
    if (prepareCliSettings(request)) runCommand(request);
    // Output still in the buffer may fail only now, and that failure has to be in cliReport before
    // the status is read.
    flushStandardOutput();
    return cliExitStatus();
}
