#pragma once
// What the entry point records before the program runs: its command line and
// the show command for its main window.

void SetProgramStartup(const char* commandLine, int showCommand);
