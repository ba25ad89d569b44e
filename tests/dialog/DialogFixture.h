#pragma once
// The dialog tests' fixture: the platform on the fake display with the
// standard controls, a set of test templates installed as the program's
// resources, input helpers, and a dialog procedure that records what
// reaches it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/resource/ResourceSet.h"
#include "platform/win/WinApi.h"
#include "tests/support/FakeDisplay.h"

namespace dialogtest {

// Control ids of the "KEYS" template, in template order:
//   100 static "&Name:" (WS_GROUP)        101 edit (tab stop)
//   102 radio "&Alpha" (group, tab stop)   103 radio "&Beta" (tab stop)
//   104 radio "&Gamma" (disabled)          105 radio "&Delta"
//   106 check box "&Check" (group, tab stop)
//   107 push "&Hidden" (tab stop, not visible)
//   1 "OK" (default, group, tab stop)      2 "Cancel" (tab stop)
//   108 push "&Run" (tab stop, disabled)
enum KeysIds { nameId = 100, editId, alphaId, betaId, gammaId, deltaId, checkId, hiddenId, runId };

// What the recording dialog procedure saw.
struct DialogRecord {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class DialogFixture : public ::testing::Test {
public:
    // Records every message; ends a modal dialog on IDOK and IDCANCEL when endOnButtons is set.
    static INT_PTR RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static std::vector<DialogRecord>& Records();
    static std::vector<int> Commands();  // LOWORD(wParam) of each WM_COMMAND, in order
    static inline bool endOnButtons = true;

    std::vector<UINT> ownerMessages;  // what the window of MakeOwner got

protected:
    void SetUp() override;
    void TearDown() override;

    // The test templates: "KEYS" (above), "PLAIN" (an OK and a Cancel
    // button, no font), "BROKEN" (a control of a class nobody registered).
    static platform::ResourceSet TestResources();

    // A visible top-level window that records the messages it gets.
    HWND MakeOwner();
    int CountOwner(UINT message) const;

    // A modeless "KEYS" dialog, shown and active.
    HWND ShowKeysDialog();
    // Delivers the queued input and everything it causes, the dialog keyboard first.
    void Pump(HWND dialog);

    void Key(unsigned virtualKey, char character = 0, platform::KeyModifiers modifiers = {});
    void Tab(bool backwards = false);
    void Alt(char letter);
    void ClickAt(int x, int y);
    void ClickOn(HWND window);
    void ClickCloseBox(HWND window);

    static std::string TextOf(HWND window);
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

    testsupport::FakeDisplay backend;  // the session ends once its steps are done
    platform::ResourceSet resources;
};

}  // namespace dialogtest
