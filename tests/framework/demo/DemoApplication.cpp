/*
 * Passes the tick period it was constructed with to the DemoWindow that it creates as main window.
 */
#include "tests/framework/demo/DemoApplication.h"

#include "tests/framework/demo/DemoWindow.h"

namespace fwdemo {

DemoApplication::DemoApplication(UINT tickPeriodMs) : Application("FrameworkDemo"), tickPeriodMs_(tickPeriodMs) {}

void DemoApplication::ChooseMainWindow()
{
    mainWindow = new DemoWindow(tickPeriodMs_);
}

}  // namespace fwdemo
