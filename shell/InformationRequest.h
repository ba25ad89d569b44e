#pragma once
// The arguments that ask the program about itself instead of starting it:
// "--help" or "-h" (a short usage) and "--version". They count only as the
// first argument and are looked at before the start mode is chosen, so they
// open no display and cover no screen.

#include <optional>
#include <string>
#include <string_view>

// The text to print on standard output for such a first argument, ending in
// a newline; nullopt for any other argument, which starts the program.
std::optional<std::string> InformationRequested(std::string_view firstArgument);

// The usage: the modes, the options for XScreenSaver and where the settings are.
std::string UsageText();

// "polydra VERSION".
std::string VersionText();
