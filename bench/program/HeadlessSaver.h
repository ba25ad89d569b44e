#pragma once
// The saver as it runs, on a started headless platform: a profile folder whose
// CONTROL.INI picks the style and a fixed green, the program's resources, and
// a FigureWindow whose window has been made and shown over the whole virtual
// screen. Ticks go through the window's message dispatch, as WM_TIMER does;
// presents are the window manager's own (composition, then the backend).

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "animation/FigureWindow.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/RunHeadless.h"

enum class SaverStyle { Dots = 0, Lines = 1 };

// The profile folder and the started platform, without a window.
class HeadlessPlatform {
public:
    HeadlessPlatform(SaverStyle style, int width, int height);
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // What the window manager does before it waits: composes what changed
    // and hands it to the backend.
    static void Present();
    const platform::HeadlessBackend& Backend() const { return *backend_; }

private:
    platform::TemporaryDirectory profile_;
    platform::EnvironmentOverride profileVariable_;
    std::istringstream script_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
};

class HeadlessSaver {
public:
    HeadlessSaver(SaverStyle style, int width, int height);

    // Constructs the figure window, makes and shows its window, presents once.
    static std::unique_ptr<FigureWindow> StartWindow();

    // One WM_TIMER of the animation, dispatched to the window.
    void Tick();
    void Present() { HeadlessPlatform::Present(); }
    FigureWindow& Window() { return *window_; }
    const platform::HeadlessBackend& Backend() const { return platform_.Backend(); }

private:
    HeadlessPlatform platform_;
    std::unique_ptr<FigureWindow> window_;
};
