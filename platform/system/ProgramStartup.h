#pragma once
// What the program was started with: its command line and show command, kept
// from SetProgramStartup for GetCommandLine and GetStartupShowCommand.

#include <string>

namespace platform {

void RecordProgramStartup(std::string commandLine, int showCommand);

}  // namespace platform
