#pragma once
// The program as a module: its resources installed, then its entry. What the
// two programs' main functions run on their backend, and what tests run when
// they start the whole program.

int PolydraModuleMain(const char* commandLine);
