// Making dialogs from templates: controls, ids, texts and fonts, placement
// in dialog units, WM_INITDIALOG and the first focus.

#include <vector>

#include "platform/dialog/DialogBuilder.h"
#include "platform/dialog/DialogWindow.h"
#include "platform/resource/ResourceRegistry.h"
#include "platform/text/Font.h"
#include "tests/dialog/DialogFixture.h"

namespace dialogtest {
namespace {

using DialogCreationTest = DialogFixture;

// The units a template's dialog is expected to be laid out in: those of its font, or the default
// DialogUnits when DialogFontOf gives none. The name must belong to a known template, as the
// result of the lookup is dereferenced unchecked.
platform::DialogUnits UnitsOf(const char* name)
{
    const platform::Font* font = platform::DialogFontOf(*platform::FindDialogTemplate(name));
    return font != nullptr ? platform::DialogUnits::Of(*font) : platform::DialogUnits {};
}

TEST_F(DialogCreationTest, DialogUnitsComeFromTheFontAndTruncate)
{
    platform::DialogUnits units { 7, 15 };
    // x counts in quarters of baseX and y in eighths of baseY: 10 * 7 / 4 = 17.5 gives 17, and 3 *
    // 15 / 8 = 5.625 gives 5.
    EXPECT_EQ(units.ToPixels(4, 8, 10, 3), platform::Rect::FromSize(7, 15, 17, 5));
    const platform::Font* helv = platform::Font::Find("Helv", 8);
    ASSERT_NE(helv, nullptr);
    platform::DialogUnits fromFont = platform::DialogUnits::Of(*helv);
    EXPECT_EQ(fromFont.baseX, 7);  // Helv 8: an average width of 7 pixels, a height of 13
    EXPECT_EQ(fromFont.baseY, 13);
}

TEST_F(DialogCreationTest, ControlsAreMadeInTemplateOrderWithTheirIdsStylesAndTexts)
{
    HWND dialog = ShowKeysDialog();
    ASSERT_NE(dialog, nullptr);
    const platform::DialogTemplate& keys = *platform::FindDialogTemplate("KEYS");
    std::size_t index = 0;
    // Walks the children in sibling order alongside the template's items. The assertion in the
    // loop stops at a child too many, and the comparison of index after it finds one too few.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT), ++index) {
        ASSERT_LT(index, keys.items.size());
        const platform::DialogItemTemplate& item = keys.items[index];
        EXPECT_EQ(GetDlgCtrlID(child), item.id);
        EXPECT_EQ(GetDlgItem(dialog, item.id), child);
        EXPECT_EQ(TextOf(child), item.text);
        // WS_VISIBLE is compared on its own below. The low four bits hold a button's type, which
        // may differ from the template's, so they are masked out on both sides.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & ~(WS_VISIBLE | 0xF),
                  item.style & ~(WS_VISIBLE | 0xF));
        EXPECT_EQ(IsWindowVisible(child) != FALSE, (item.style & WS_VISIBLE) != 0);
    }
    EXPECT_EQ(index, keys.items.size());
    char className[16] = {};
    GetClassName(dialog, className, sizeof className);
    EXPECT_STREQ(className, platform::dialogClassName);
    EXPECT_EQ(TextOf(dialog), "Keys");
}

TEST_F(DialogCreationTest, SizesAndPlacesInDialogUnitsOfItsFont)
{
    // "KEYS" is in Helv 8: x units of 7 / 4 pixels, y units of 13 / 8, truncated.
    HWND dialog = ShowKeysDialog();
    platform::DialogUnits u = UnitsOf("KEYS");
    ASSERT_EQ(u.baseX, 7);
    ASSERT_EQ(u.baseY, 13);
    RECT client {};
    GetClientRect(dialog, &client);
    // The template's size is that of the client area; the window's frame comes on top of it, which
    // is why the size is not taken from GetWindowRect.
    EXPECT_EQ(client.right, 280);   // 160 * 7 / 4
    EXPECT_EQ(client.bottom, 325);  // 200 * 13 / 8
    RECT frame {};
    GetWindowRect(dialog, &frame);
    EXPECT_EQ(frame.left, 35) << "without owner: from the screen's corner";  // 20 * 7 / 4
    EXPECT_EQ(frame.top, 32);                                                // 20 * 13 / 8 = 32.5

    RECT edit {};
    GetWindowRect(GetDlgItem(dialog, editId), &edit);
    POINT origin { 0, 0 };
    // GetWindowRect answers in screen coordinates, while the template places controls from the
    // client area's corner; subtracting that corner makes the two comparable.
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(edit.left - origin.x, 14);     // 8 * 7 / 4
    EXPECT_EQ(edit.top - origin.y, 29);      // 18 * 13 / 8 = 29.25
    EXPECT_EQ(edit.right - edit.left, 105);  // 60 * 7 / 4
    EXPECT_EQ(edit.bottom - edit.top, 19);   // 12 * 13 / 8 = 19.5
}

TEST_F(DialogCreationTest, AnOwnedDialogLiesRelativeToItsOwnersClientAreaAndStaysOnTheScreen)
{
    HWND owner = MakeOwner();
    // "PLAIN" has no font: the system font's units, 9 / 4 and 16 / 8 pixels.
    platform::DialogUnits u = UnitsOf("PLAIN");
    ASSERT_EQ(u.baseX, 9);
    ASSERT_EQ(u.baseY, 16);
    HWND dialog = CreateDialogParam(GetProgramInstance(), "PLAIN", owner, &RecordingProcedure, 0);
    POINT origin { 0, 0 };
    // The template's offset counts from the owner's client area, not from its frame, so the
    // owner's caption and border do not enter the sums below.
    ClientToScreen(owner, &origin);
    RECT frame {};
    GetWindowRect(dialog, &frame);
    EXPECT_EQ(frame.left, origin.x + 22);  // 10 * 9 / 4 = 22.5
    EXPECT_EQ(frame.top, origin.y + 20);   // 10 * 16 / 8
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    DestroyWindow(dialog);

    // The offset of 22 pixels would put the dialog's left edge at 582 or beyond, with at most 58
    // pixels left on the screen, so it has to be moved back.
    MoveWindow(owner, 560, 430, 400, 300, TRUE);  // mostly off the 640 x 480 screen
    dialog = CreateDialogParam(GetProgramInstance(), "PLAIN", owner, &RecordingProcedure, 0);
    GetWindowRect(dialog, &frame);
    EXPECT_LE(frame.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(frame.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GE(frame.left, 0);
    EXPECT_GE(frame.top, 0);
}

TEST_F(DialogCreationTest, TheFontGoesToEveryControlAndTheDialogBeforeWmInitDialog)
{
    for (const char* name : { "KEYS", "PLAIN" }) {
        // Records of the template before would otherwise be counted among this one's messages.
        Records().clear();
        HWND dialog = CreateDialogParam(GetProgramInstance(), name, nullptr, &RecordingProcedure, 0);
        ASSERT_NE(dialog, nullptr);
        HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
        const bool setFont = std::string(name) == "KEYS";
        // The two sides agree in both cases: "KEYS" must have a font other than the system font,
        // "PLAIN" the system font itself.
        EXPECT_EQ(font == GetStockObject(SYSTEM_FONT), !setFont) << name;
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(child, WM_GETFONT, 0, 0)), font)
                << name << " control " << GetDlgCtrlID(child);
        }
        std::vector<UINT> early;
        for (const DialogRecord& record : Records()) {
            if (record.message == WM_SETFONT || record.message == WM_INITDIALOG) early.push_back(record.message);
        }
        // The order matters as much as the presence: a procedure that measures text in
        // WM_INITDIALOG needs the font by then. Without a font in the template no WM_SETFONT is
        // sent to the dialog.
        const std::vector<UINT> expected = setFont ? std::vector<UINT> { WM_SETFONT, WM_INITDIALOG }
                                                   : std::vector<UINT> { WM_INITDIALOG };
        EXPECT_EQ(early, expected) << name;
        DestroyWindow(dialog);
    }
}

TEST_F(DialogCreationTest, WmInitDialogGetsTheParamAndTheFirstTabStop)
{
    HWND dialog = CreateDialogParam(GetProgramInstance(), "KEYS", nullptr, &RecordingProcedure, 1234);
    ASSERT_NE(dialog, nullptr);
    const DialogRecord* init = nullptr;
    for (const DialogRecord& record : Records()) {
        // init points into the recorded list, so it is read before ShowWindow below, which can add
        // further records.
        if (record.message == WM_INITDIALOG) init = &record;
    }
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->lParam, 1234);
    // For WM_INITDIALOG wParam carries the control that is to get the focus by default, here the
    // edit field as the first tab stop.
    EXPECT_EQ(reinterpret_cast<HWND>(init->wParam), GetDlgItem(dialog, editId));
    EXPECT_FALSE(IsWindowVisible(dialog)) << "the template has no WS_VISIBLE";
    ShowWindow(dialog, SW_SHOWNORMAL);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, editId));
}

// Moves the focus away from the default control during WM_INITDIALOG. Answering TRUE there would
// ask for the focus to be set to the control in wParam, undoing the SetFocus.
INT_PTR FocusOnCancel(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG) return FALSE;
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    return FALSE;  // the focus is chosen
}

TEST_F(DialogCreationTest, AProcedureThatAnswersFalseKeepsTheFocusItChose)
{
    HWND dialog = CreateDialogParam(GetProgramInstance(), "KEYS", nullptr, &FocusOnCancel, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    // The default would have been the edit field, so finding Cancel here shows that the choice
    // outlived both creation and showing.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
}

TEST_F(DialogCreationTest, GetDlgItemTextKeepsToItsBuffer)
{
    HWND dialog = ShowKeysDialog();
    SendDlgItemMessage(dialog, editId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abcdefgh"));
    struct Case {
        int id;
        int size;
        const char* text;
        UINT length;
    };
    // The size includes the closing null: 9 just holds the eight letters, 8 cuts them to seven,
    // and 1 has room for the null alone. The unknown id 999 gives an empty text, not an untouched
    // buffer.
    const Case cases[] = { { editId, 64, "abcdefgh", 8 }, { editId, 9, "abcdefgh", 8 }, { editId, 8, "abcdefg", 7 },
                           { editId, 4, "abc", 3 },       { editId, 1, "", 0 },         { 999, 64, "", 0 } };
    for (const Case& c : cases) {
        char buffer[80];
        // The filling makes a write past the given size visible. The largest size is 64, so
        // buffer[c.size] stays inside the 80 characters.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(GetDlgItemText(dialog, c.id, buffer, c.size), c.length) << c.size;
        EXPECT_STREQ(buffer, c.text) << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "nothing written past the buffer";
    }
    char untouched = 'x';
    // With a size of 0 there is no room even for the closing null, so nothing at all may be
    // written.
    EXPECT_EQ(GetDlgItemText(dialog, editId, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(SendDlgItemMessage(dialog, 999, BM_GETCHECK, 0, 0), 0);
}

TEST_F(DialogCreationTest, CheckCallsSetAndReadCheckStates)
{
    HWND dialog = ShowKeysDialog();
    CheckRadioButton(dialog, alphaId, deltaId, betaId);
    EXPECT_EQ(std::vector<bool>({ Checked(dialog, alphaId), Checked(dialog, betaId), Checked(dialog, gammaId),
                                  Checked(dialog, deltaId) }),
              std::vector<bool>({ false, true, false, false }));
    // A second choice in the same range must clear the first: beta goes off as delta comes on.
    CheckRadioButton(dialog, alphaId, deltaId, deltaId);
    EXPECT_FALSE(Checked(dialog, betaId));
    EXPECT_TRUE(Checked(dialog, deltaId));
    EXPECT_TRUE(CheckDlgButton(dialog, checkId, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, checkId), 1u);
    CheckDlgButton(dialog, checkId, BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, checkId), 0u);
    // An id without a control is reported by FALSE, and reading its state gives 0, the same as an
    // unchecked box.
    EXPECT_FALSE(CheckDlgButton(dialog, 999, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 999), 0u);
}

TEST_F(DialogCreationTest, TabAndGroupItemsFromEitherEnd)
{
    HWND dialog = ShowKeysDialog();
    // Without a starting control the search begins at an end of the dialog: forwards it gives the
    // first tab stop, backwards the last.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), GetDlgItem(dialog, editId));
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, IDCANCEL));
    // The static starts a group of two: the edit field is the only other one.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, nameId), FALSE), GetDlgItem(dialog, editId));
    // From the last control of the group the search wraps round to its first; a static counts here
    // although it is no tab stop.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, editId), FALSE), GetDlgItem(dialog, nameId));
    // A group with one usable control gives that control back.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, checkId), FALSE), GetDlgItem(dialog, checkId));
    EXPECT_EQ(GetNextDlgTabItem(nullptr, nullptr, FALSE), nullptr);
}

}  // namespace
}  // namespace dialogtest
