#pragma once
// The narrow interface between the window manager and a display: screen
// measures, presenting what changed, waiting for input or a deadline, the
// pointer, and the clocks. The SDL2 backend and the headless backend
// implement exactly this.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/InputEvent.h"
#include "platform/base/TimeOfDay.h"
#include "platform/gfx/PixelSource.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"

namespace platform {

struct DisplayInfo {
    int width = 640;   // HORZRES, SM_CXSCREEN
    int height = 480;  // VERTRES, SM_CYSCREEN
    int aspectX = 36;  // ASPECTX
    int aspectY = 36;  // ASPECTY
    Rect desktop;      // GetDesktopWindow's rectangle; empty means (0, 0, width, height)
};

// A visible top-level window, as a backend that shows windows one by one needs it.
struct TopLevelView {
    std::uint32_t id = 0;  // stable for the window's life
    Rect screenRect;       // the window rectangle in screen coordinates
    std::string caption;
    bool coversDesktop = false;        // a popup over the whole desktop (the saver)
    bool dropDown = false;             // an owned popup without a caption (a combo box's list): never activated
    const Surface* surface = nullptr;  // the window's pixels, screenRect's size
    Rect changed;                      // what changed since the last present, window coordinates
    std::span<const Rect> areas;       // rectangles within `changed` that hold every changed pixel
};

// One present: the composed screen and the top-level windows, top first.
// Its pointers and spans hold for the call only.
struct PresentFrame {
    const PixelSource* screen = nullptr;  // the whole screen, composed in z-order
    Rect changed;                         // what changed on it since the last present
    std::span<const Rect> areas;          // rectangles within `changed` that hold every changed pixel
    std::span<const TopLevelView> windows;
    // When not null: every pixel that changed on the screen, as points (the
    // log is complete); their colours are the screen's now.
    const PointLog* points = nullptr;
};

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, alpha 0 transparent; empty: draws nothing
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    virtual DisplayInfo Display() const = 0;

    // Milliseconds from an arbitrary start, never going back.
    virtual std::uint64_t NowMs() = 0;
    virtual TimeOfDay LocalTime() = 0;

    virtual void Present(const PresentFrame& frame) = 0;

    // The next input event without waiting, if one is there.
    virtual std::optional<InputEvent> PollEvent() = 0;
    // Waits for the next input event, or until NowMs() reaches the deadline
    // (nullopt: no deadline). Returns nullopt when the deadline came first.
    virtual std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) = 0;

    virtual void SetPointerVisible(bool visible) = 0;
    virtual void SetPointerImage(const CursorImage& image) = 0;
    virtual Point PointerPosition() = 0;
};

// The backend of the running platform, set by StartPlatform; nullptr while none runs.
DisplayBackend* ActiveBackend();
void SetActiveBackend(DisplayBackend* backend);

}  // namespace platform
