// Dispatch through chained response tables: the most derived class's entry
// wins, base entries serve where the derived class has none, WM_COMMAND goes
// by control identifier, and whatever no table answers reaches the default
// processing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/WindowObject.h"
#include "platform/win/WinApi.h"
#include "tests/framework/PlatformSession.h"

namespace {

// Shared by the window classes and the test body; each handler adds one entry.
std::vector<std::string> handled;
// Default processing is noted only while this is set, which keeps the messages of creation and
// destruction out of the list.
bool recording = false;

class BaseWindow : public fw::WindowObject {
public:
    BaseWindow() : WindowObject(nullptr, "Responses") {}

    void DefaultProcessing(fw::MessageRecord& message) override
    {
        if (recording) handled.push_back("default " + std::to_string(message.message));
        WindowObject::DefaultProcessing(message);
    }

protected:
    // The handlers are protected, not private, so that DerivedWindow can name BaseKey in its own
    // table.
    void BaseKey(fw::MessageRecord& message) { handled.push_back("base key " + std::to_string(message.wParam)); }
    void BaseChar(fw::MessageRecord&) { handled.push_back("base char"); }
    void BaseOk(fw::MessageRecord&) { handled.push_back("base ok"); }
    // A control's message carries the notification code in the high word of wParam, the identifier
    // in the low word and the control in lParam. An lParam of 0x99 is noted as 153.
    void BaseApply(fw::MessageRecord& message)
    {
        handled.push_back("base apply code " + std::to_string(HIWORD(message.wParam)) + " control " +
                          std::to_string(message.lParam));
    }

private:
    FW_DECLARE_RESPONSES(BaseWindow);
};

// The second argument names the class whose responses are consulted when this table has no entry.
FW_RESPONSES(BaseWindow, fw::WindowObject) {
    OnMessage(WM_KEYDOWN, &BaseWindow::BaseKey),
    OnMessage(WM_CHAR, &BaseWindow::BaseChar),
    OnControl(IDOK, &BaseWindow::BaseOk),
    OnControl(101, &BaseWindow::BaseApply),
};

class DerivedWindow : public BaseWindow {
private:
    void DerivedKey(fw::MessageRecord&) { handled.push_back("derived key"); }
    void DerivedOk(fw::MessageRecord& message)
    {
        handled.push_back("derived ok");
        // Replaces the preset result, so the test can see that a handler's own answer gets back to
        // the sender.
        message.result = 42;
    }

    FW_DECLARE_RESPONSES(DerivedWindow);
};

FW_RESPONSES(DerivedWindow, BaseWindow) {
    OnMessage(WM_KEYDOWN, &DerivedWindow::DerivedKey), OnControl(IDOK, &DerivedWindow::DerivedOk),
    OnMessage(WM_KEYUP, &DerivedWindow::BaseKey),  // a base class's handler under another message
};

// A class without a table of its own answers with its base's.
class TablelessWindow : public DerivedWindow {};

// One message and what must come of it. A key-up with 'A' expects "base key 65", since the shared
// handler prints wParam; WM_USER + 5 is 1029, so unanswered it expects "default 1029".
struct DispatchCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string expectedHandler;
    LRESULT expectedResult;
};

class ResponseDispatch : public ::testing::TestWithParam<DispatchCase> {
protected:
    void SetUp() override
    {
        // The list and the flag are globals that outlast a test, so each case starts by resetting
        // them.
        handled.clear();
        recording = false;
    }
    void TearDown() override { recording = false; }

    fwtest::PlatformSession session;
};

TEST_P(ResponseDispatch, ReachesTheMostDerivedHandlerOrTheDefaultProcessing)
{
    const DispatchCase& c = GetParam();
    // Both classes must give the same answers, which shows that a class without a table loses
    // nothing. The casts give the list a single element type.
    for (fw::WindowObject* object :
         { static_cast<fw::WindowObject*>(new DerivedWindow), static_cast<fw::WindowObject*>(new TablelessWindow) }) {
        ASSERT_TRUE(object->Create());
        // Drops the entry left by the first object before the second one is tried.
        handled.clear();
        // Recording covers just this one SendMessage.
        recording = true;
        LRESULT result = SendMessage(object->window, c.message, c.wParam, c.lParam);
        recording = false;
        // Comparing the whole list also proves that nothing else ran: a base handler called after
        // the derived one would add a second entry.
        EXPECT_EQ(handled, std::vector<std::string> { c.expectedHandler });
        EXPECT_EQ(result, c.expectedResult);
        delete object;
    }
}

// Handlers that do not set a result leave the preset 1; DefWindowProc answers
// 0 to the messages below.
INSTANTIATE_TEST_SUITE_P(
    Framework, ResponseDispatch,
    ::testing::Values(DispatchCase { "DerivedOverridesBase", WM_KEYDOWN, 'A', 0, "derived key", 1 },
                      DispatchCase { "BaseHandlerUnderDerivedEntry", WM_KEYUP, 'A', 0, "base key 65", 1 },
                      DispatchCase { "BaseServesWhereDerivedHasNone", WM_CHAR, 'a', 0, "base char", 1 },
                      DispatchCase { "ControlIdDerivedOverridesBase", WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0x1234,
                                     "derived ok", 42 },
                      DispatchCase { "ControlIdCarriesCodeAndControl", WM_COMMAND, MAKEWPARAM(101, CBN_SELCHANGE), 0x99,
                                     "base apply code 1 control 153", 1 },
                      DispatchCase { "UnknownControlIdGoesToDefault", WM_COMMAND, MAKEWPARAM(102, BN_CLICKED), 0,
                                     "default 273", 0 },
                      DispatchCase { "UnhandledMessageGoesToDefault", WM_USER + 5, 0, 0, "default 1029", 0 }),
    [](const ::testing::TestParamInfo<DispatchCase>& param) { return std::string(param.param.name); });

}  // namespace
