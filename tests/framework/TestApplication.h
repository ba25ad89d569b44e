#pragma once
// An application for the framework tests: its main window comes from a
// factory the test gives, and it notes its pump and error reports.

#include <functional>
#include <vector>

#include "platform/framework/Application.h"

namespace fwtest {

class TestApplication : public fw::Application {
public:
    using MainWindowFactory = std::function<fw::WindowObject*()>;

    explicit TestApplication(MainWindowFactory factory);
    ~TestApplication() override;

    void ChooseMainWindow() override;
    void PumpMessages() override;
    int ErrorReport(int errorCode) override;

    // What the last run did; kept after the application is gone.
    static bool pumped;
    static int finalStatus;           // status when the destructor began
    static bool mainWindowLeftAtEnd;  // mainWindow was still set then
    static std::vector<int> reportedCodes;

private:
    MainWindowFactory factory_;
};

}  // namespace fwtest
