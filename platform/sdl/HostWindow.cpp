#include "platform/sdl/HostWindow.h"

#include <charconv>
#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view kWindowIdOption = "-window-id";

HostWindowRequest Parsed(std::string_view text, std::string_view source)
{
    HostWindowRequest request;
    request.window = ParseWindowId(text);
    request.source = source;
    request.text = text;
    if (!request.window) request.error = std::string(source) + " is not an X window id: \"" + std::string(text) + "\"";
    return request;
}

}  // namespace

HostWindowRequest HostWindowFrom(std::span<const std::string_view> arguments, const char* environmentValue)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != kWindowIdOption) continue;
        if (i + 1 == arguments.size()) return { std::nullopt, "-window-id needs an X window id", {}, {} };
        return Parsed(arguments[i + 1], kWindowIdOption);
    }
    if (environmentValue != nullptr && *environmentValue != '\0') return Parsed(environmentValue, "XSCREENSAVER_WINDOW");
    return {};
}

std::optional<unsigned long> ParseWindowId(std::string_view text)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t id = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, id, base);
    if (text.empty() || failure != std::errc {} || stop != end || id == 0 || id > UINT32_MAX) return std::nullopt;
    return static_cast<unsigned long>(id);
}

}  // namespace platform
