/*
 * Takes a command line through to its exit status. Usage errors, version and help are answered
 * straight from the parse; otherwise the console is set up first, then the settings, and the
 * command comes last. The request is handed on by reference from the parse result held in runCli.
 */
#include "app/cli_main.h"

#include <cstdio>
#include <memory>

#include "app/cli_answers.h"
#include "app/cli_arguments.h"
#include "app/cli_help.h"
#include "app/cli_list.h"
#include "app/cli_outputs.h"
#include "app/cli_report.h"
#include "app/cli_settings.h"
#include "app/cli_to_midi.h"
#include "app/cli_to_ts10.h"
#include "app/shell_frame.h"
#include "console/keys.h"
#include "console/screen.h"

namespace {

constexpr int kUsageStatus = 2;

// The screens draw on a terminal nobody sees, framed as ts10brisane frames them, and every
// key they read is an answer.
void startUnseenConsole() {
    resetCliReport();
    resetCliAnswers();
    resetCliOutputs();
    installTerminal(std::make_unique<AnswerTerminal>());
    initConsole();
    resetEditor();
    installCliFatalErrorHandler();
    drawScreenFrame();
}

void runCommand(const CliRequest& request) {
    switch (request.command) {
        case CliCommand::List: runListCommand(request); break;
        case CliCommand::ToMidi: runToMidiCommand(request); break;
        case CliCommand::ToTs10: runToTs10Command(request); break;
        case CliCommand::None: break;
    }
}

}  // namespace

int runCli(int argc, const char* const argv[]) {
    const CliParse parse = parseCliArguments(argc, argv);
    if (!parse.error.empty()) {
        reportUsageError(parse.error);
        return kUsageStatus;
    }
    const CliRequest& request = parse.request;
    if (request.version || request.help) {
        // With both flags set the version text wins. This path returns before any console is set
        // up, so the text goes to plain stdout.
        std::fputs((request.version ? versionText() : usageText(request.command)).c_str(), stdout);
        return 0;
    }
    startUnseenConsole();
    // When the settings step gives false the command is skipped, yet the status still comes from
    // cliExitStatus().
    if (prepareCliSettings(request)) runCommand(request);
    return cliExitStatus();
}
