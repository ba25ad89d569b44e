#pragma once
// Runs a program on the SDL backend, as `polydra` does: the program's command
// line is its arguments joined with blanks, shown normally. Platform settings
// come from the environment, never from the arguments.

namespace platform {

using SdlProgramMain = int (*)(const char* commandLine);

// As main() gets them. With no display to open it prints one line on
// standard error, "NAME: cannot open a display: REASON", and returns 1;
// otherwise the program's exit code, or the platform's when it stopped the
// program.
int RunOnSdl(int argc, char** argv, SdlProgramMain program);

}  // namespace platform
