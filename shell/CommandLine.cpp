/*
 * Isolates the leading argument by character code, then matches it whole against the configure
 * switches.
 */
#include "shell/CommandLine.h"

namespace {

bool IsSeparator(char c)
{
    auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

}  // namespace

std::string_view FirstArgument(std::string_view commandLine)
{
    std::size_t start = 0;
    while (start < commandLine.size() && IsSeparator(commandLine[start])) ++start;
    // The unsigned cast keeps bytes from 128 up inside the argument even where char is signed.
    std::size_t end = start;
    while (end < commandLine.size() && static_cast<unsigned char>(commandLine[end]) > 32) ++end;
    return commandLine.substr(start, end - start);
}

bool IsConfigureSwitch(std::string_view argument)
{
    return argument == "/c" || argument == "-c";
}
