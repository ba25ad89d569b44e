/*
 * Picks the setup dialog or the saver window from the command line, then pumps messages until
 * WM_QUIT. The configureMode flag set during that choice later tells Idle which kind of window
 * mainWindow is.
 */
#include "shell/SaverApp.h"

#include <string>

#include "animation/FigureWindow.h"
#include "config/SetupDialog.h"
#include "platform/base/Check.h"
#include "platform/win/WinApi.h"
#include "shell/CommandLine.h"
#include "shell/SaverWindow.h"

SaverApp::SaverApp() : fw::Application("Saver") {}

SaverApp::~SaverApp() = default;

SaverApp& TheSaverApp()
{
    auto* application = static_cast<SaverApp*>(fw::TheApplication());
    POLYDRA_CHECK(application != nullptr, "TheSaverApp() called while the program is not running");
    return *application;
}

void SaverApp::ChooseMainWindow()
{
    const char* commandLine = GetCommandLine();
    if (IsConfigureSwitch(FirstArgument(commandLine ? commandLine : ""))) {
        configureMode = true;
        mainWindow = new SetupDialog(nullptr, "SETUP");
    } else {
        mainWindow = new FigureWindow(nullptr, "ScreenSaver");
    }
}

void SaverApp::PumpMessages()
{
    for (;;) {
        MSG msg {};
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The exit status is the low 16 bits of wParam read as signed, so 65535 becomes
                // -1.
                status = static_cast<std::int16_t>(msg.wParam);
                return;
            }
            // A message that PreTranslate reports as handled must not be dispatched a second time.
            if (!PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        } else {
            Idle();
            WaitMessage();
        }
    }
}

void SaverApp::Idle()
{
    // In configure mode mainWindow is a SetupDialog, for which the cast below would be invalid.
    if (configureMode) return;
    if (mainWindow) static_cast<SaverWindow*>(mainWindow)->Idle();
}
