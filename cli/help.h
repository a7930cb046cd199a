#pragma once

// What ts10conv tells about itself: its version, and the usage of each command.

#include <string>

#include "cli/arguments.h"

std::string versionText();
// The usage of one command, or of the program for CliCommand::None.
std::string usageText(CliCommand command);
