#pragma once
// The one invariant check. A failed check is a programming error (or a build
// that embedded bad data): it prints "FILE:LINE: what" on standard error and
// aborts. Header-only on the standard library, so that every layer, the
// program's pure arithmetic included, may use it.
//
//   POLYDRA_CHECK(number >= 1 && number <= 16, "colour number " + std::to_string(number) + " out of range");
//
// `what` is evaluated only when the check fails; it may be a C string or a std::string.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform {

[[noreturn]] inline void CheckFailed(const char* file, int line, std::string_view what)
{
    std::fprintf(stderr, "%s:%d: %.*s\n", file, line, static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform

#define POLYDRA_CHECK(condition, what)                                                                                 \
    do {                                                                                                               \
        if (!(condition)) ::platform::CheckFailed(__FILE__, __LINE__, (what));                                         \
    } while (false)
