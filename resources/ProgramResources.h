#pragma once
// The program's own resources, built in from resources/polydra.resources. (The module's name
// and description, from resources/polydra.def, are the constants of the generated header
// resources/ModuleDefinition.h.)

#include "platform/resource/ResourceSet.h"

// Reads the built-in resource text (once) and installs it as the program's
// resources. The program entry calls this before any window is made. A text
// that does not parse is a bug of the build: it is reported with its line
// number and the program aborts.
void InstallProgramResources();

// The parsed set itself, read on first use (aborting the same way).
const platform::ResourceSet& ProgramResources();
