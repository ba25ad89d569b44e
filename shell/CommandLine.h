#pragma once
// The part of the command line that decides the start mode.

#include <string_view>

// The first argument: characters with codes 1 to 32 are skipped, then the run
// of characters above 32 is taken. Empty when there is none.
std::string_view FirstArgument(std::string_view commandLine);

// "/c" or "-c" exactly (case matters; "/C", "/c:1234" and "/cx" do not count).
bool IsConfigureSwitch(std::string_view argument);
