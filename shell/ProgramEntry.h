#pragma once
// The program itself, on a platform that the caller has started with a display
// backend and the program's start-up data (platform::StartPlatform,
// platform::SetProgramStartup), with the program's resources installed. Returns the exit code: 0 for every orderly end.
int PolydraMain(const char* commandLine);

// Whether that command line starts a password-protected saver, which locks
// the screen: saver mode, with "PWProtected" on in the settings.
bool PolydraLocksScreen(const char* commandLine);
