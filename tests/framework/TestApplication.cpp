/*
 * Records what an application run did in static members, so a test can read them after the
 * application object has been destroyed. The constructor resets the pump flag and the error codes;
 * the destructor overwrites the final status and the main window flag. The overrides note their
 * call and then hand on to the base class.
 */
#include "tests/framework/TestApplication.h"

#include <utility>

namespace fwtest {

bool TestApplication::pumped = false;
int TestApplication::finalStatus = 0;
bool TestApplication::mainWindowLeftAtEnd = false;
std::vector<int> TestApplication::reportedCodes;

TestApplication::TestApplication(MainWindowFactory factory) : Application("FrameworkTest"), factory_(std::move(factory))
{
    pumped = false;
    reportedCodes.clear();
}

TestApplication::~TestApplication()
{
    finalStatus = status;
    mainWindowLeftAtEnd = mainWindow != nullptr;
}

void TestApplication::ChooseMainWindow()
{
    mainWindow = factory_();
}

void TestApplication::PumpMessages()
{
    pumped = true;
    Application::PumpMessages();
}

int TestApplication::ErrorReport(int errorCode)
{
    reportedCodes.push_back(errorCode);
    return Application::ErrorReport(errorCode);
}

}  // namespace fwtest
