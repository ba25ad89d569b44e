// Whole program runs on the framework: the main window's life from creation
// to the quit message, closing and refusing to close, failed start-ups with
// the error report and no pump, ending by termination, repeated runs, and the
// dialog keyboard step of the pre-translation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Application.h"
#include "platform/framework/RunProgram.h"
#include "platform/system/Platform.h"
#include "platform/win/WinApi.h"
#include "tests/framework/JournalWindow.h"
#include "tests/framework/PlatformSession.h"
#include "tests/framework/TestApplication.h"
#include "tests/support/InputEvents.h"

namespace {

using fwtest::Journal;
using fwtest::JournalWindow;
using fwtest::TestApplication;

std::int16_t QuitStatusFor(HWND window)
{
    // Keeps the low 16 bits and reads them as signed: a handle value of 0x12345 gives 0x2345, and
    // 0x1FFF0 gives -16.
    return static_cast<std::int16_t>(reinterpret_cast<std::uintptr_t>(window) & 0xFFFF);
}

// Runs the test application against a fake display. Input is scripted before Run, because Run
// returns only when the program has ended; what happened is then read from the journal and from
// TestApplication's static members.
class ProgramRun : public ::testing::Test {
protected:
    int Run(TestApplication::MainWindowFactory factory) { return fw::RunProgram<TestApplication>(std::move(factory)); }

    // A main window that notes its handle when it has been created.
    JournalWindow* MainWindow()
    {
        // The tests do not delete the window; the "destroyed" entry in the journal shows that the
        // run did.
        auto* window = new JournalWindow(journal);
        // The object is gone after the run, so its handle is kept here for posting messages in
        // steps and for the checks that follow.
        window->afterCreate = [this](JournalWindow& self) { handle = self.window; };
        return window;
    }

    // The next wait finds an error report's message box: its caption is noted
    // and Enter answers it.
    void AnswerErrorReport(std::vector<std::string>& captions)
    {
        // The list is held by reference and filled during the run, so it must outlive the call to
        // Run.
        display.Then([&captions] {
            char caption[64] = {};
            GetWindowText(GetActiveWindow(), caption, sizeof caption);
            captions.emplace_back(caption);
        });
        display.ThenKey(VK_RETURN);
    }

    // Declared before display, which refers to a member of it.
    fwtest::PlatformSession session;
    testsupport::FakeDisplay& display = session.display;
    Journal journal;
    HWND handle = nullptr;
};

TEST_F(ProgramRun, TheMainWindowIsCreatedThenShownThenGetsInputAndTimersUntilItCloses)
{
    display.ThenKey('K');
    // Three ticks of 50 ms need about 150 ms, so the window closes well within this wait and the
    // script does not run dry.
    display.ThenWait(500);
    const int exitCode = Run([this] {
        JournalWindow* window = MainWindow();
        window->timerPeriod = 50;
        window->closeAfterTicks = 3;
        return window;
    });

    EXPECT_EQ(exitCode, 0);
    // The display must not have ended the session itself; the run has to end because the window
    // closed.
    EXPECT_FALSE(display.Ended());
    EXPECT_TRUE(TestApplication::pumped);
    // The whole journal is compared, so order counts as well as content. The key 'K' has the code
    // 75, and the third tick leads straight to the question whether the window may close.
    EXPECT_EQ(journal, (Journal { "after create hidden", "default 1", "default 6 on", "key 75", "tick 1", "tick 2",
                                  "tick 3", "may close: yes", "destroyed" }));
    // The quit code is the main window's handle value, as the 16-bit status keeps it.
    EXPECT_EQ(TestApplication::finalStatus, QuitStatusFor(handle));
    EXPECT_FALSE(TestApplication::mainWindowLeftAtEnd);
    EXPECT_TRUE(TestApplication::reportedCodes.empty());
    EXPECT_FALSE(IsWindow(handle));
    // The application object is reachable only during a run and must leave no pointer behind.
    EXPECT_EQ(fw::TheApplication(), nullptr);
}

TEST_F(ProgramRun, AMainWindowThatMayNotCloseStaysUntilItAgrees)
{
    // Holds what the steps observe, apart from the window's own journal, so that each can be
    // compared in full.
    Journal seen;
    display.Then([&] {
        seen.push_back(fw::TheApplication() != nullptr && fw::TheApplication()->mainWindow != nullptr ? "app" : "none");
        PostMessage(handle, WM_CLOSE, 0, 0);
    });
    display.Then([&] {
        seen.push_back(IsWindow(handle) ? "still there" : "gone");
        // The second request follows only after the first was refused, and the step before this
        // post checks that the window survived it.
        PostMessage(handle, WM_CLOSE, 0, 0);
    });
    const int exitCode = Run([this] {
        JournalWindow* window = MainWindow();
        // One refusal is listed; the journal below shows that the next question, with the list
        // used up, is answered with yes.
        window->mayCloseAnswers = { false };
        return window;
    });

    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(display.Ended());
    EXPECT_EQ(seen, (Journal { "app", "still there" }));
    EXPECT_EQ(journal, (Journal { "after create hidden", "default 1", "default 6 on", "may close: no", "may close: yes",
                                  "destroyed" }));
    EXPECT_EQ(TestApplication::finalStatus, QuitStatusFor(handle));
}

TEST_F(ProgramRun, TerminationEndsThePumpAndTheApplicationReleasesItsMainWindow)
{
    // Nothing closes the window here, so the pump ends while the main window still exists.
    display.Then(testsupport::Terminate(0));
    const int exitCode = Run([this] { return MainWindow(); });

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(platform::TerminationExitCode(), 0);
    // The opposite of an ordinary close: the window was still there when the pump ended, and the
    // application had to release it, as the next two checks confirm.
    EXPECT_TRUE(TestApplication::mainWindowLeftAtEnd);
    EXPECT_EQ(journal.back(), "destroyed");
    EXPECT_FALSE(IsWindow(handle));
}

// Sets the dialog filter for one test and resets it to none on the way out, even after a failed
// assertion. The filter outlasts a run, so it would otherwise affect later tests. A copy would
// reset it too early, so copying is ruled out.
class DialogFilterGuard {
public:
    explicit DialogFilterGuard(fw::DialogMessageFilter filter) { fw::SetDialogMessageFilter(filter); }
    ~DialogFilterGuard() { fw::SetDialogMessageFilter(nullptr); }
    DialogFilterGuard(const DialogFilterGuard&) = delete;
    DialogFilterGuard& operator=(const DialogFilterGuard&) = delete;
};

// At namespace scope because the filter is a plain function and cannot capture a local; each test
// that uses it must clear it first.
std::vector<std::pair<HWND, UINT>> filtered;

BOOL ConsumeKeyDowns(HWND dialog, MSG* msg)
{
    filtered.emplace_back(dialog, msg->message);
    // TRUE means the message is used up and must not be dispatched, so key downs vanish while key
    // ups pass on to the window.
    return msg->message == WM_KEYDOWN ? TRUE : FALSE;
}

TEST_F(ProgramRun, TheKeyboardDialogSeesEveryMessageFirstAndWhatItConsumesIsNotDispatched)
{
    filtered.clear();
    DialogFilterGuard guard(&ConsumeKeyDowns);
    bool clearedByActivation = false;
    // Done in a step because the application and its main window exist only while the program
    // runs.
    display.Then([&] { fw::TheApplication()->SetKeyboardDialog(fw::TheApplication()->mainWindow); });
    display.ThenKey('A');
    display.Then([&] {
        // Activating a window without dialog keyboard handling clears the keyboard dialog.
        SendMessage(handle, WM_ACTIVATE, WA_ACTIVE, 0);
        // Read in the step, right after the message was sent, as the application is gone after the
        // run.
        clearedByActivation = fw::TheApplication()->keyboardDialog == nullptr;
    });
    display.ThenKey('B');
    bool clearedByDeletion = false;
    display.Then([&] {
        // A keyboard dialog object that goes leaves no reference behind.
        Journal otherJournal;
        auto* other = new JournalWindow(otherJournal, nullptr, "Other");
        fw::TheApplication()->SetKeyboardDialog(other);
        // Deleted while it is still the keyboard dialog, and before the journal it writes to goes
        // out of scope.
        delete other;
        clearedByDeletion = fw::TheApplication()->keyboardDialog == nullptr;
        PostMessage(handle, WM_CLOSE, 0, 0);
    });
    Run([this] { return MainWindow(); });

    EXPECT_FALSE(display.Ended());
    EXPECT_TRUE(clearedByActivation);
    EXPECT_TRUE(clearedByDeletion);
    std::vector<std::pair<HWND, UINT>> keyMessages;
    for (const auto& entry : filtered) {
        // The filter must have been called with the main window only; the short-lived other window
        // must not turn up.
        EXPECT_EQ(entry.first, handle);
        if (entry.second == WM_KEYDOWN || entry.second == WM_KEYUP) keyMessages.push_back(entry);
    }
    // Only 'A' passes through the filter, once down and once up. 'B' comes after the keyboard
    // dialog was cleared, so it leaves no entry here.
    EXPECT_EQ(keyMessages, (std::vector<std::pair<HWND, UINT>> { { handle, WM_KEYDOWN }, { handle, WM_KEYUP } }));
    // 65 is 'A', whose key down was consumed; 66 is 'B', which reached the window in the usual
    // way.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "key 65"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "key 66"), 1);
}

// One way for the start to fail. Two reports are expected in each case: first the cause, then that
// there is no main window.
struct StartFailure {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int windowStatus;       // set on the object before it is made (0: none)
    int afterCreateStatus;  // set by the after-create step (0: none)
    bool noObject;          // the factory gives no object at all
    std::vector<int> expectedReports;
    // False when there was no object to release, so that an empty journal is the right outcome.
    bool objectReleased;
};

class FailedStart : public ProgramRun, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(FailedStart, ReportsTheErrorLeavesAStatusAndRunsNoPump)
{
    const StartFailure& c = GetParam();
    // Each report is a message box that waits for its answer; nothing else may wait.
    std::vector<std::string> boxes;
    for (std::size_t i = 0; i < c.expectedReports.size(); ++i) AnswerErrorReport(boxes);
    // Queued behind the answers, so it runs only if the program waits once more than it has
    // reports, which would mean that a pump had started.
    display.Then([] { ADD_FAILURE() << "the program waited for input"; });
    // The return type is spelled out because one path returns nullptr and the other a
    // JournalWindow, which would not deduce to one type.
    const int exitCode = Run([&]() -> fw::WindowObject* {
        if (c.noObject) return nullptr;
        JournalWindow* window = MainWindow();
        window->status = static_cast<std::int16_t>(c.windowStatus);
        // Replaces the step that MainWindow installed, so the handle is not noted in this case;
        // the checks below do without it.
        if (c.afterCreateStatus != 0)
            window->afterCreate = [&](JournalWindow& self) {
                self.status = static_cast<std::int16_t>(c.afterCreateStatus);
            };
        return window;
    });

    EXPECT_EQ(exitCode, 0);
    // The exit code is 0 even after a failed start, so the failure shows only in the status, the
    // reports and the missing pump.
    EXPECT_FALSE(TestApplication::pumped);
    EXPECT_EQ(TestApplication::finalStatus, fw::statusNoMainWindow);
    EXPECT_FALSE(TestApplication::mainWindowLeftAtEnd);
    EXPECT_EQ(TestApplication::reportedCodes, c.expectedReports);
    EXPECT_EQ(boxes, std::vector<std::string>(c.expectedReports.size(), "Application Error"));
    // Compares two truth values, so it fails both when an object was left behind and when one was
    // destroyed that should not exist.
    EXPECT_EQ(!journal.empty() && journal.back() == "destroyed", c.objectReleased);
}

INSTANTIATE_TEST_SUITE_P(
    Framework, FailedStart,
    ::testing::Values(StartFailure { "NoObject", 0, 0, true, { fw::statusNoObject, fw::statusNoMainWindow }, false },
                      StartFailure { "ObjectWithNegativeStatus", -7, 0, false, { -7, fw::statusNoMainWindow }, true },
                      StartFailure { "AfterCreateFails", 0, -9, false, { -9, fw::statusNoMainWindow }, true }),
    [](const ::testing::TestParamInfo<StartFailure>& param) { return std::string(param.param.name); });

class RefusingMainWindow : public JournalWindow {
public:
    using JournalWindow::JournalWindow;

private:
    // Answering WM_CREATE with -1 makes the system give up the window, so creation fails although
    // the object itself is sound.
    void Refuse(fw::MessageRecord& message) { message.result = -1; }
    FW_DECLARE_RESPONSES(RefusingMainWindow);
};

// Only WM_CREATE is answered here; other messages fall to the responses of JournalWindow.
FW_RESPONSES(RefusingMainWindow, JournalWindow) {
    OnMessage(WM_CREATE, &RefusingMainWindow::Refuse),
};

TEST_F(ProgramRun, AMainWindowWhoseCreationIsRefusedIsReportedWithoutAPump)
{
    std::vector<std::string> boxes;
    // Two answers for two reports, the failed creation and the missing main window; with fewer,
    // the second box would find no key.
    AnswerErrorReport(boxes);
    AnswerErrorReport(boxes);
    const int exitCode = Run([this] { return new RefusingMainWindow(journal); });

    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(TestApplication::pumped);
    EXPECT_EQ(TestApplication::reportedCodes, (std::vector<int> { fw::statusCreateFailed, fw::statusNoMainWindow }));
    EXPECT_EQ(boxes, (std::vector<std::string> { "Application Error", "Application Error" }));
    // No after-create entry appears, since creation never got that far, yet the object is still
    // released.
    EXPECT_EQ(journal, (Journal { "destroyed" }));
}

TEST(ProgramRuns, TheProgramRunsSeveralTimesInOneProcess)
{
    // Two runs in each of two sessions show that neither a second run nor a new platform session
    // trips over state left by the one before.
    for (int session = 0; session < 2; ++session) {
        fwtest::PlatformSession platformSession;
        for (int run = 0; run < 2; ++run) {
            // New for each run, so the comparison below cannot pass on entries from an earlier
            // one.
            Journal journal;
            // One tick after 10 ms closes the window, so the run ends well before these 100 ms are
            // over.
            platformSession.display.ThenWait(100);
            const int exitCode = fw::RunProgram<TestApplication>([&journal] {
                auto* window = new JournalWindow(journal);
                window->timerPeriod = 10;
                window->closeAfterTicks = 1;
                return window;
            });
            EXPECT_EQ(exitCode, 0);
            EXPECT_FALSE(platformSession.display.Ended());
            EXPECT_EQ(journal, (Journal { "after create hidden", "default 1", "default 6 on", "tick 1",
                                          "may close: yes", "destroyed" }))
                << "session " << session << ", run " << run;
        }
    }
}

}  // namespace
