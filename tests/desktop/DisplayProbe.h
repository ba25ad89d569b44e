#pragma once
// What an X display shows, read the way a user would see it: the root
// window's pixels, the top-level windows with their names, places and
// stacking, and the pointer's shape.

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::size_t Count(std::uint32_t colour) const;
    // Pixels that are neither of the two colours.
    std::size_t CountOther(std::uint32_t first, std::uint32_t second) const;
};

struct XWindowInfo {
    Window id = 0;
    std::string name;
    int x = 0;  // on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    bool overrideRedirect = false;
};

class DisplayProbe {
public:
    explicit DisplayProbe(const std::string& display);
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    bool Connected() const { return display_ != nullptr; }
    ScreenImage Grab();
    // The shown top-level windows, bottom first.
    std::vector<XWindowInfo> TopLevels();
    std::optional<XWindowInfo> Find(const std::string& name);
    // The pointer's current shape draws nothing.
    bool PointerInvisible();
    // Shows a small window of the probe's own and gives it the keyboard, as
    // another program that comes up would.
    void TakeFocus();
    // The window with the keyboard.
    Window FocusWindow();
    // Makes a window of the probe's own the owner of the selection `name`.
    void OwnSelection(const std::string& name);
    // A black window of the probe's own that takes keys, buttons and moves,
    // as XScreenSaver's windows for its hacks do; mapped above the others.
    // Without `serverFillsExposed` it has no background: what is uncovered
    // keeps what covered it until the hack draws there.
    Window MakeHostWindow(int x, int y, int width, int height, bool serverFillsExposed = true);
    // A white window mapped above the others, as another program's window
    // dragged over the host would be; RemoveWindow takes it away again.
    Window MakeCover(int x, int y, int width, int height);
    void RemoveWindow(Window window);
    // The id of a window made and destroyed again: it names no window.
    Window GoneWindow();
    bool IsMapped(Window window);

private:
    std::string NameOf(Window window);

    ::Display* display_ = nullptr;
    Window own_ = 0;
    std::vector<Window> hosts_;
};

}  // namespace desktop
