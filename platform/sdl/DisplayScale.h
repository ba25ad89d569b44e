#pragma once
// How many display pixels show one of the platform's pixels, across and
// down. At scale N the platform's screen is the display's size divided by N,
// everything the platform draws is shown with each pixel as N x N display
// pixels, and pointer positions are divided by N: the picture is exactly the
// one of the smaller screen, only larger.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

constexpr int largestScale = 8;

// The desktop's scale, from the first of these that gives one: the
// variables POLYDRA_SCALE and GDK_SCALE (a whole number from 1 to
// largestScale), then the X resource Xft.dpi (2 from 192 dpi up, 3 from 288,
// and so on; 1 below). 1 when none does.
int DesktopScale(const char* polydraScale, const char* gdkScale, std::optional<double> xftDpi);
// The same from the environment and the X display that DISPLAY names.
int DesktopScaleOfSession();

// The value of Xft.dpi in X resources as the X server keeps them
// ("Xft.dpi:\t192\n..."); nullopt when it is not there or not a number.
std::optional<double> XftDpiOf(std::string_view resources);

// A whole number from 1 to largestScale, as text; nullopt otherwise.
std::optional<int> ParseScale(std::string_view text);

struct PixelSizeRequest {
    std::optional<int> size;  // none: the option is not given
    std::string error;        // why the given value cannot be used; empty when none
};

// "-pixel-size N" among `arguments` (without the program's name).
PixelSizeRequest PixelSizeFrom(std::span<const std::string_view> arguments);

}  // namespace platform
