/*
 * Runs the figure window without a display, so that benchmarks can step it by hand. The settings
 * file is written before the window is constructed, because the window's constructor reads it. A
 * failure on the way ends the process with a message, so callers get a working window or none. In
 * HeadlessSaver the window is the later member and is therefore destroyed while the platform still
 * runs.
 */
#include "bench/program/HeadlessSaver.h"

#include <cstdlib>
#include <iostream>

#include "platform/system/Platform.h"
#include "platform/win/WinApi.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowManager.h"
#include "resources/ProgramResources.h"

namespace {

void WriteSettings(const std::string& folder, SaverStyle style)
{
    // Binary mode keeps the \r\n line ends exactly as written, and the file closes when the
    // function returns, before anything reads it.
    std::ofstream file(folder + "/CONTROL.INI", std::ios::binary | std::ios::trunc);
    file << "[Screen Saver.Polydra]\r\nStyle=" << static_cast<int>(style)
         << "\r\nRandom Color=0\r\nDrawing Color=65280\r\n";
}

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "bench_program: " << what << '\n';
    std::exit(1);
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(SaverStyle style, int width, int height)
    : profileVariable_("POLYDRA_PROFILE_DIR", profile_.Path())
{
    if (profile_.Path().empty()) Fail("no profile folder: " + profile_.Error());
    WriteSettings(profile_.Path(), style);
    platform::HeadlessSetup setup;
    setup.width = width;
    setup.height = height;
    backend_ = std::make_unique<platform::HeadlessBackend>(setup, script_, out_, err_);
    platform::StartPlatform(*backend_);
    platform::SetProgramStartup("", SW_SHOWNORMAL);
    InstallProgramResources();
}

HeadlessPlatform::~HeadlessPlatform()
{
    // This body runs before the members are destroyed, so the backend still exists while the
    // platform stops.
    platform::StopPlatform();
}

void HeadlessPlatform::Present()
{
    if (platform::WindowManager* manager = platform::CurrentWindowManager()) platform::PresentChanges(*manager);
}

HeadlessSaver::HeadlessSaver(SaverStyle style, int width, int height)
    : platform_(style, width, height), window_(StartWindow())
{
}

std::unique_ptr<FigureWindow> HeadlessSaver::StartWindow()
{
    auto window = std::make_unique<FigureWindow>(nullptr, "ScreenSaver");
    if (!window->Create()) Fail("the figure window could not be made");
    window->Show(SW_SHOWNORMAL);
    HeadlessPlatform::Present();
    return window;
}

void HeadlessSaver::Tick()
{
    // The message is built by hand and dispatched at once, so a tick does not wait for the 50 ms
    // timer.
    MSG timer { window_->window, WM_TIMER, FigureWindow::timerId, 0, 0, { 0, 0 } };
    DispatchMessage(&timer);
}
