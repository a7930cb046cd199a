#include "app/shell/program_usage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

InformationRequest requestOf(std::vector<const char*> parameters) {
    parameters.insert(parameters.begin(), "ts10brisane");
    return informationRequested(static_cast<int>(parameters.size()), parameters.data());
}

// "--help" and "--version" are answered wherever they stand, the first one found winning;
// anything else, however close, is an option text for the program.
TEST(ProgramUsage, HelpAndVersionAreFoundAmongTheOptionTexts) {
    struct {
        std::vector<const char*> parameters;
        InformationRequest request;
    } cases[] = {
        {{}, InformationRequest::None},
        {{"--help"}, InformationRequest::Help},
        {{"--version"}, InformationRequest::Version},
        {{"CM", "DC[10]", "--help"}, InformationRequest::Help},
        {{"--version", "--help"}, InformationRequest::Version},
        {{"-h", "help", "--HELP", "--helpx", "-v", "version", "--Version"}, InformationRequest::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters.empty() ? "(none)" : c.parameters.back());
        EXPECT_EQ(requestOf(c.parameters), c.request);
    }
}

// What the program prints without a screen fits an 80-column terminal without wrapping.
TEST(ProgramUsage, TextsFitAnEightyColumnTerminal) {
    for (const std::string& text : {programUsageText(), noTerminalMessage("standard input is not a terminal")}) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) EXPECT_LE(line.size(), 79u) << line;
        EXPECT_NE(text.find("ts10conv"), std::string::npos);
    }
    EXPECT_EQ(programVersionText(), "ts10brisane 1.0.9\n");
}

// Every option text the program takes is told by --help.
TEST(ProgramUsage, HelpNamesEveryOptionText) {
    const std::string usage = programUsageText();
    for (const char* option : {"CM", "RD+", "RD-", "TD+", "TD-", "MPMAP+", "MPMAP-", "SC+", "SC-", "PF[", "DF[",
                               "DT[", "DC[", "CS+", "CS-", "DV+", "DV-"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Each way a batch run ends with status 1 is told, as the manual page and the README tell them.
TEST(ProgramUsage, HelpTellsEveryEndOfABatchRunWithStatusOne) {
    const std::string usage = programUsageText();
    const std::string one = usage.substr(usage.find("\n  1 "), usage.find("\n  3 ") - usage.find("\n  1 "));
    for (const char* end : {"unconverted", "cut its tracks short", "a map an option names", "MIDI folder"})
        EXPECT_NE(one.find(end), std::string::npos) << end;
}

}  // namespace
