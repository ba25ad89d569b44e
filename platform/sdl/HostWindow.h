#pragma once
// The window that another program hands the saver to draw in. XScreenSaver
// starts its hacks with XSCREENSAVER_WINDOW in the environment, or with
// "-window-id ID" on the command line, naming an X window by its id in
// decimal or in hexadecimal after "0x".

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct HostWindowRequest {
    std::optional<unsigned long> window;  // none: the program shows windows of its own
    std::string error;                    // why a named window cannot be used; empty when none
    std::string source;                   // where it was named: "-window-id" or "XSCREENSAVER_WINDOW"
    std::string text;                     // the id as it was written there
};

// `arguments` without the program's name. "-window-id" wins over the
// environment's value (nullptr or empty: not set).
HostWindowRequest HostWindowFrom(std::span<const std::string_view> arguments, const char* environmentValue);

// Decimal, or hexadecimal after "0x" or "0X"; nullopt for anything else, for
// 0 (no window) and for ids beyond 32 bits.
std::optional<unsigned long> ParseWindowId(std::string_view text);

}  // namespace platform
