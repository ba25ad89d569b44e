// The framework's dialog objects: modal runs through RunModal (and the
// release of the object in every case), control handlers by id, Ok, Cancel
// and Close, and a modeless dialog as the main window with its keyboard.

#include <vector>

#include "platform/framework/Application.h"
#include "platform/framework/DialogObject.h"
#include "platform/resource/ResourceRegistry.h"
#include "platform/system/Platform.h"
#include "resources/ProgramResources.h"
#include "tests/dialog/DialogFixture.h"

namespace dialogtest {
namespace {

// Collects error codes in place of reporting them to a user, so tests can compare what was
// reported and in which order. It chooses no main window; tests that need one set mainWindow
// themselves.
class TestApp : public fw::Application {
public:
    TestApp() : Application("Test") {}
    void ChooseMainWindow() override {}
    int ErrorReport(int errorCode) override
    {
        reports.push_back(errorCode);
        return IDNO;
    }
    std::vector<int> reports;
};

// Raised by TestDialog's constructor and lowered by its destructor, so 0 after a run proves that
// the object was released.
int liveDialogs = 0;

class TestDialog : public fw::DialogObject {
public:
    TestDialog(fw::WindowObject* parentObject, const char* name) : DialogObject(parentObject, name) { ++liveDialogs; }
    ~TestDialog() override { --liveDialogs; }

    // Notes the state of the window at this moment: the controls should exist while the dialog is
    // still hidden. Setting status to -5 is how the test makes the step fail, and that same number
    // is expected in the reports.
    void AfterCreate() override
    {
        DialogObject::AfterCreate();
        ++afterCreateRuns;
        controlsAtAfterCreate = GetDlgItem(window, IDOK) != nullptr;
        visibleAtAfterCreate = IsWindowVisible(window) != FALSE;
        if (failAfterCreate) status = -5;
    }
    void BetaClicked(fw::MessageRecord& message) { betaCommands.push_back(message); }
    // Counts the call and then hands on to the base class, so that a run ended this way still
    // returns IDCANCEL.
    void CancelPressed(fw::MessageRecord& message)
    {
        ++cancelHandlerRuns;
        DialogObject::Cancel(message);
    }

    // These are static because the dialog object is already deleted when a test reads them. SetUp
    // of DialogObjectTest resets them.
    static inline int afterCreateRuns = 0;
    static inline int cancelHandlerRuns = 0;
    static inline bool controlsAtAfterCreate = false;
    // Starts at the opposite of the expected value, so a false result also proves that AfterCreate
    // ran.
    static inline bool visibleAtAfterCreate = true;
    static inline bool failAfterCreate = false;
    static inline std::vector<fw::MessageRecord> betaCommands;

    FW_DECLARE_RESPONSES(TestDialog);
};

// OK has no entry here and is left to the base class, which ends the dialog with IDOK.
FW_RESPONSES(TestDialog, fw::DialogObject) {
    OnControl(betaId, &TestDialog::BetaClicked),
    OnControl(IDCANCEL, &TestDialog::CancelPressed),
};

// Adds an application object and clears the static counters, which would otherwise carry over from
// the test before.
class DialogObjectTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        liveDialogs = 0;
        TestDialog::afterCreateRuns = 0;
        TestDialog::cancelHandlerRuns = 0;
        TestDialog::controlsAtAfterCreate = false;
        TestDialog::visibleAtAfterCreate = true;
        TestDialog::failAfterCreate = false;
        TestDialog::betaCommands.clear();
    }

    // A plain framework window, shown and active, to own the modal dialogs.
    fw::WindowObject* MakeParent()
    {
        // The caller owns the returned window object and deletes it at the end of the test.
        auto* parentObject = new fw::WindowObject(nullptr, "Parent");
        parentObject->attributes = { WS_OVERLAPPEDWINDOW, 0, 50, 50, 500, 400, 0, nullptr };
        if (!parentObject->Create()) return nullptr;
        parentObject->Show(SW_SHOWNORMAL);
        return parentObject;
    }

    TestApp app;
};

struct EndCase {
    const char* how;
    int expected;
};

class RunModalEndTest : public DialogObjectTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunModalEndTest, ReturnsTheEndCodeAndReleasesTheObject)
{
    const std::string how = GetParam().how;
    fw::WindowObject* parentObject = MakeParent();
    ASSERT_NE(parentObject, nullptr);
    HWND owner = nullptr;
    bool parentEnabled = true;
    // RunModal blocks until the dialog ends, so this step is queued beforehand and runs while the
    // dialog is open. What it sees is kept in locals captured by reference, which stay alive
    // because RunModal returns before they go out of scope.
    backend.Then([&] {
        HWND dialog = GetActiveWindow();
        owner = GetWindow(dialog, GW_OWNER);
        parentEnabled = IsWindowEnabled(parentObject->window) != FALSE;
        if (how == "Enter") Key(VK_RETURN, '\r');
        if (how == "Esc") Key(VK_ESCAPE, 27);
        if (how == "Close") ClickCloseBox(dialog);
        if (how == "OK button") ClickOn(GetDlgItem(dialog, IDOK));
    });
    // RunModal takes over the object and releases it; deleting it here as well would be a double
    // delete.
    EXPECT_EQ(app.RunModal(new TestDialog(parentObject, "KEYS")), GetParam().expected);
    EXPECT_EQ(liveDialogs, 0);
    EXPECT_EQ(owner, parentObject->window);
    EXPECT_FALSE(parentEnabled);
    EXPECT_TRUE(IsWindowEnabled(parentObject->window));
    // The close box must go through the same handler as the Cancel button, so both cancelling ends
    // count 1 and both OK ends count 0.
    EXPECT_EQ(TestDialog::cancelHandlerRuns, GetParam().expected == IDCANCEL ? 1 : 0)
        << "Close reaches control 2's handler";
    EXPECT_TRUE(app.reports.empty());
    delete parentObject;
}

INSTANTIATE_TEST_SUITE_P(Ends, RunModalEndTest,
                         ::testing::Values(EndCase { "Enter", IDOK }, EndCase { "OK button", IDOK },
                                           EndCase { "Esc", IDCANCEL }, EndCase { "Close", IDCANCEL }));

TEST_F(DialogObjectTest, AnObjectThatIsNotUsableIsReleasedWithoutShowingAnything)
{
    EXPECT_EQ(app.RunModal(nullptr), IDCANCEL);
    auto* broken = new TestDialog(nullptr, "KEYS");
    // A status other than zero before the run marks the object as unusable. It is released without
    // a window being made, hence no AfterCreate run, and without a report.
    broken->status = -4;
    EXPECT_EQ(app.RunModal(broken), IDCANCEL);
    EXPECT_EQ(liveDialogs, 0);
    EXPECT_EQ(TestDialog::afterCreateRuns, 0);
    EXPECT_TRUE(app.reports.empty());
    EXPECT_EQ(GetTopWindow(nullptr), nullptr);
}

// The two names fail at different points: NOSUCH has no template at all, while BROKEN has one
// whose last control cannot be created. Both must give the same report and leave the parent
// enabled.
TEST_F(DialogObjectTest, ADialogThatCannotBeMadeIsReportedAndReleased)
{
    fw::WindowObject* parentObject = MakeParent();
    EXPECT_EQ(app.RunModal(new TestDialog(parentObject, "NOSUCH")), IDCANCEL);
    EXPECT_EQ(app.RunModal(new TestDialog(parentObject, "BROKEN")), IDCANCEL);
    EXPECT_EQ(app.reports, (std::vector<int> { fw::statusCreateFailed, fw::statusCreateFailed }));
    EXPECT_EQ(liveDialogs, 0);
    EXPECT_TRUE(IsWindowEnabled(parentObject->window));
    delete parentObject;
}

TEST_F(DialogObjectTest, AfterCreateRunsOnWmInitDialogAndItsFailureEndsTheDialogUnseen)
{
    fw::WindowObject* parentObject = MakeParent();
    backend.Then([&] { Key(VK_RETURN, '\r'); });
    EXPECT_EQ(app.RunModal(new TestDialog(parentObject, "KEYS")), IDOK);
    EXPECT_EQ(TestDialog::afterCreateRuns, 1);
    EXPECT_TRUE(TestDialog::controlsAtAfterCreate);
    EXPECT_FALSE(TestDialog::visibleAtAfterCreate);

    // No input is queued for this second run: the dialog has to end by itself when AfterCreate
    // fails, or RunModal would have nothing to end it.
    TestDialog::failAfterCreate = true;
    EXPECT_EQ(app.RunModal(new TestDialog(parentObject, "KEYS")), IDCANCEL);
    EXPECT_EQ(app.reports, (std::vector<int> { -5 }));
    EXPECT_EQ(liveDialogs, 0);
    EXPECT_EQ(GetActiveWindow(), parentObject->window);
    delete parentObject;
}

TEST_F(DialogObjectTest, AModelessDialogIsMadeOwnedByItsParentOrReportedWhenItFails)
{
    fw::WindowObject* parentObject = MakeParent();
    auto* modeless = new TestDialog(parentObject, "KEYS");
    ASSERT_TRUE(modeless->Create());
    EXPECT_EQ(GetWindow(modeless->window, GW_OWNER), parentObject->window);
    EXPECT_FALSE(modeless->IsModal());
    // The handle is saved because the object holding it is gone by the time the window is checked.
    HWND made = modeless->window;
    delete modeless;
    EXPECT_FALSE(IsWindow(made));

    TestDialog::failAfterCreate = true;
    // MakeWindow takes over the object even when it fails: it returns null, reports the status and
    // releases the dialog, so there is nothing to delete here. A dialog made with Create, as
    // above, stays with the test.
    EXPECT_EQ(app.MakeWindow(new TestDialog(parentObject, "KEYS")), nullptr);
    EXPECT_EQ(app.MakeWindow(new TestDialog(parentObject, "NOSUCH")), nullptr);
    EXPECT_EQ(app.reports, (std::vector<int> { -5, fw::statusCreateFailed }));
    EXPECT_EQ(liveDialogs, 0);
    EXPECT_EQ(GetWindow(parentObject->window, GW_HWNDNEXT), nullptr) << "no dialog window is left";
    delete parentObject;
}

TEST_F(DialogObjectTest, NotificationsReachTheHandlerOfTheirControlId)
{
    fw::WindowObject* parentObject = MakeParent();
    HWND beta = nullptr;
    // The work is split into two steps so that the click is handled before the next one looks at
    // the dialog. The handle of Beta is fetched now, as the dialog no longer exists when the
    // command is compared.
    backend.Then([&] {
        beta = GetDlgItem(GetActiveWindow(), betaId);
        Alt('B');
    });
    backend.Then([&] {
        EXPECT_TRUE(IsWindow(beta)) << "the dialog stays open";
        Key(VK_RETURN, '\r');
    });
    EXPECT_EQ(app.RunModal(new TestDialog(parentObject, "KEYS")), IDOK);
    // Stops the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(TestDialog::betaCommands.size(), 1u);
    const fw::MessageRecord& command = TestDialog::betaCommands[0];
    EXPECT_EQ(command.message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(command.wParam, MAKEWPARAM(betaId, BN_CLICKED));
    EXPECT_EQ(reinterpret_cast<HWND>(command.lParam), beta);
    delete parentObject;
}

TEST_F(DialogObjectTest, ThePlainAboutBoxEndsWithItsButtonEnterEscOrClose)
{
    // Replaces the test templates with the program's own resources, where ABOUT is found. TearDown
    // withdraws whichever set is installed.
    platform::InstallResources(&ProgramResources());
    fw::WindowObject* parentObject = MakeParent();
    struct Way {
        const char* how;
        int expected;
    };
    for (const Way& way :
         { Way { "Big Deal!", IDOK }, Way { "Enter", IDOK }, Way { "Esc", IDCANCEL }, Way { "Close", IDCANCEL } }) {
        const std::string how = way.how;
        backend.Then([&] {
            HWND about = GetActiveWindow();
            if (how == "Big Deal!") ClickOn(GetDlgItem(about, IDOK));
            if (how == "Enter") Key(VK_RETURN, '\r');
            if (how == "Esc") Key(VK_ESCAPE, 27);
            if (how == "Close") ClickCloseBox(about);
        });
        EXPECT_EQ(app.RunModal(new fw::DialogObject(parentObject, "ABOUT")), way.expected) << how;
        // The parent serves all four runs, so each one must give the activation back to it.
        EXPECT_EQ(GetActiveWindow(), parentObject->window);
    }
    delete parentObject;
}

// A modeless dialog as the main window: its keys go through the pump's
// dialog keyboard step, and closing it ends the pump.
class ModelessMainTest : public DialogObjectTest, public ::testing::WithParamInterface<unsigned> {};

// Runs once with Enter and once with Esc. The pump releases the dialog and clears mainWindow, so
// the test deletes nothing.
TEST_P(ModelessMainTest, ClosingEndsThePumpAndReleasesIt)
{
    app.mainWindow = app.MakeWindow(new TestDialog(nullptr, "KEYS"));
    ASSERT_NE(app.mainWindow, nullptr);
    app.mainWindow->Show(SW_SHOWNORMAL);
    fw::WindowObject* keyboardDialogWhileOpen = nullptr;
    int focusAfterTab = 0;
    backend.Then([&] {
        keyboardDialogWhileOpen = app.keyboardDialog;
        Tab();
    });
    backend.Then([&] {
        // Read in a second step, once the Tab queued by the first has been handled; the focus
        // should have gone from the edit field to Alpha.
        focusAfterTab = GetDlgCtrlID(GetFocus());
        // For these two keys the virtual key code equals the character: 13 for Enter and 27 for
        // Esc.
        Key(GetParam(), static_cast<char>(GetParam()));
    });
    app.PumpMessages();
    EXPECT_TRUE(app.keyboardDialog == nullptr);
    EXPECT_EQ(app.mainWindow, nullptr);
    EXPECT_EQ(liveDialogs, 0);
    EXPECT_EQ(focusAfterTab, alphaId);
    EXPECT_NE(keyboardDialogWhileOpen, nullptr);
    EXPECT_FALSE(backend.StepsLeft());
    EXPECT_FALSE(platform::TerminationExitCode().has_value()) << "the quit message ended the pump, not the session";
}

INSTANTIATE_TEST_SUITE_P(OkAndCancel, ModelessMainTest, ::testing::Values(VK_RETURN, VK_ESCAPE));

// Runs the "PLAIN" dialog modally when Beta is clicked.
class HostDialog : public TestDialog {
public:
    using TestDialog::TestDialog;
    // Runs a second modal loop from inside a handler, so the outer pump waits here until PLAIN
    // ends. The keyboard dialog is read on both sides of the run to show that it is unchanged.
    void RunPlain(fw::MessageRecord&)
    {
        before = fw::TheApplication()->keyboardDialog;
        answer = fw::TheApplication()->RunModal(new TestDialog(this, "PLAIN"));
        after = fw::TheApplication()->keyboardDialog;
    }
    static inline fw::WindowObject* before = nullptr;
    static inline fw::WindowObject* during = nullptr;
    static inline fw::WindowObject* after = nullptr;
    static inline int answer = 0;
    FW_DECLARE_RESPONSES(HostDialog);
};

FW_RESPONSES(HostDialog, TestDialog) {
    // Takes the place of the entry for Beta in TestDialog's table, so a click runs PLAIN and is
    // not added to betaCommands.
    OnControl(betaId, &HostDialog::RunPlain),
};

TEST_F(DialogObjectTest, TheKeyboardDialogStaysAcrossRunModalAndGoesWithAPlainWindow)
{
    auto* host = new HostDialog(nullptr, "KEYS");
    app.mainWindow = app.MakeWindow(host);
    app.mainWindow->Show(SW_SHOWNORMAL);
    ASSERT_EQ(app.keyboardDialog, host);
    fw::WindowObject* plain = nullptr;
    // Starts as the host, so a null afterwards shows that the step ran and found no keyboard
    // dialog.
    fw::WindowObject* withPlainActive = host;
    // Alt+B opens PLAIN from the host's handler, the next step runs inside that nested loop and
    // ends it with Enter, and the third runs back in the outer pump.
    backend.Then([&] { Alt('B'); });
    backend.Then([&] {
        HostDialog::during = app.keyboardDialog;
        Key(VK_RETURN, '\r');
    });
    backend.Then([&] {
        plain = MakeParent();  // activated when shown
        withPlainActive = app.keyboardDialog;
        // Makes the host active again, so that the Esc of the last step reaches its dialog
        // keyboard and ends the pump.
        SetActiveWindow(host->window);
    });
    backend.Then([&] { Key(VK_ESCAPE, 27); });
    app.PumpMessages();
    EXPECT_EQ(HostDialog::answer, IDOK);
    EXPECT_EQ(HostDialog::before, host);
    EXPECT_EQ(HostDialog::during, host);
    EXPECT_EQ(HostDialog::after, host);
    EXPECT_EQ(withPlainActive, nullptr);
    EXPECT_EQ(liveDialogs, 0);
    // Only the plain window belongs to the test; the host was released when it closed.
    delete plain;
}

}  // namespace
}  // namespace dialogtest
