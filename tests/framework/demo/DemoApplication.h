#pragma once
// The demo's application: its main window is a DemoWindow.

#include "platform/framework/Application.h"

namespace fwdemo {

class DemoApplication : public fw::Application {
public:
    explicit DemoApplication(UINT tickPeriodMs);

    void ChooseMainWindow() override;

private:
    UINT tickPeriodMs_;
};

}  // namespace fwdemo
