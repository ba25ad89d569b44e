#pragma once
// Starts the platform on a FakeDisplay for one framework test and stops it
// afterwards. The display ends the session once its steps are done, with
// the exit code scriptExhausted, so that a program that does not end shows.

#include "platform/system/Platform.h"
#include "platform/win/WinTypes.h"
#include "tests/support/FakeDisplay.h"

namespace fwtest {

class PlatformSession {
public:
    static constexpr int scriptExhausted = 99;

    PlatformSession()
    {
        display.endMs = 0;
        display.endExitCode = scriptExhausted;
        platform::StartPlatform(display);
        platform::SetProgramStartup("", SW_SHOWNORMAL);
    }
    ~PlatformSession() { platform::StopPlatform(); }
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    testsupport::FakeDisplay display;
};

}  // namespace fwtest
