/*
 * Works out how many display pixels show one platform pixel, from the command line or from the
 * desktop's settings. DesktopScaleOfSession reads the environment and, only if neither variable
 * gives a scale, the Xft.dpi entry of the X server's resources; DesktopScale then ranks these
 * sources. ParseScale is the one gate for whole-number scales, shared by the variables and the
 * option, so both accept the same range.
 */
#include "platform/sdl/DisplayScale.h"

#include <X11/Xlib.h>

#include <charconv>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::string_view pixelSizeOption = "-pixel-size";
// Dots per inch that count as scale 1; each further 96 adds one.
constexpr double dpiPerScale = 96.0;

// Unset, empty and unusable values look the same to the caller, so a variable with a bad value is
// passed over and the next source is tried.
std::optional<int> ScaleOfVariable(const char* value)
{
    if (value == nullptr || *value == '\0') return std::nullopt;
    return ParseScale(value);
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The X server's resources, read from a connection of its own (the program
// has not opened its display yet); nullopt without a display.
std::optional<double> XftDpiOfDisplay()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return std::nullopt;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    std::optional<double> dpi;
    // The string belongs to the connection, so it must be parsed before XCloseDisplay. It is null
    // when the server holds no resources.
    if (const char* resources = XResourceManagerString(display)) dpi = XftDpiOf(resources);
    XCloseDisplay(display);
    return dpi;
}

}  // namespace

int DesktopScale(const char* polydraScale, const char* gdkScale, std::optional<double> xftDpi)
{
    if (std::optional<int> scale = ScaleOfVariable(polydraScale)) return *scale;
    if (std::optional<int> scale = ScaleOfVariable(gdkScale)) return *scale;
    if (xftDpi && *xftDpi >= dpiPerScale) {
        // The cast rounds down: 180 dpi gives 1.875 and so 1, 192 gives 2, and 960 gives 10, which
        // is then cut to 8.
        int scale = static_cast<int>(*xftDpi / dpiPerScale);
        return scale > largestScale ? largestScale : scale;
    }
    return 1;
}

int DesktopScaleOfSession()
{
    const char* polydraScale = std::getenv("POLYDRA_SCALE");
    const char* gdkScale = std::getenv("GDK_SCALE");
    // Tested up front so that no X connection is opened when a variable already settles the scale.
    if (ScaleOfVariable(polydraScale) || ScaleOfVariable(gdkScale))
        return DesktopScale(polydraScale, gdkScale, std::nullopt);
    return DesktopScale(nullptr, nullptr, XftDpiOfDisplay());
}

std::optional<double> XftDpiOf(std::string_view resources)
{
    constexpr std::string_view dpiName = "Xft.dpi:";
    while (!resources.empty()) {
        std::size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view {} : resources.substr(end + 1);
        // The name must stand at the very start of the line. The first line that matches decides,
        // even if its value turns out to be unusable.
        if (line.substr(0, dpiName.size()) != dpiName) continue;
        std::string_view value = Trimmed(line.substr(dpiName.size()));
        double dpi = 0;
        auto [stop, failure] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        // Written as !(dpi > 0) so that a NaN, which std::from_chars can read, is refused along
        // with zero and negative values.
        if (value.empty() || failure != std::errc {} || stop != value.data() + value.size() || !(dpi > 0)) {
            return std::nullopt;
        }
        return dpi;
    }
    return std::nullopt;
}

std::optional<int> ParseScale(std::string_view text)
{
    int scale = 0;
    auto [stop, failure] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // The number must fill the whole text, so 2x, 1.5 and a 2 with a blank before it are all
    // refused.
    if (text.empty() || failure != std::errc {} || stop != text.data() + text.size()) return std::nullopt;
    if (scale < 1 || scale > largestScale) return std::nullopt;
    return scale;
}

PixelSizeRequest PixelSizeFrom(std::span<const std::string_view> arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The first occurrence decides and later ones are not looked at. Without the option both
        // fields of the result stay empty.
        if (arguments[i] != pixelSizeOption) continue;
        if (i + 1 == arguments.size())
            return { std::nullopt, "-pixel-size needs a number from 1 to " + std::to_string(largestScale) };
        std::optional<int> size = ParseScale(arguments[i + 1]);
        if (!size)
            return { std::nullopt, "-pixel-size is not a number from 1 to " + std::to_string(largestScale) + ": \"" +
                                       std::string(arguments[i + 1]) + "\"" };
        return { size, {} };
    }
    return {};
}

}  // namespace platform
