/*
 * Checks the owner-drawn drop-down list on two levels. The first tests drive a real COMBOBOX
 * inside the fixture's host window: keys, clicks and CB_ messages go in, and the tests compare the
 * messages the host recorded, the pixels and the separate list window. The last ones work on
 * ComboItems alone, the entries and their selection, with no window. Recorded draws pile up
 * through a test, so they are cleared just before a step whose drawing is to be checked by itself.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ComboDropList.h"
#include "tests/controls/ControlsFixture.h"

namespace controlstest {
namespace {

constexpr DWORD colourListStyle = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
constexpr int comboId = 107;
constexpr int comboWidth = 60;
constexpr int droppedHeight = 117;  // 72 dialog units of the setup dialog's font
constexpr UINT focusedState = ODS_SELECTED | ODS_FOCUS;

// The 16 table colours and one more, as the setup dialog fills its list.
const std::array<COLORREF, 17> paletteColours = {
    RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(0, 255, 0),     RGB(255, 0, 0),     RGB(255, 255, 0), RGB(0, 0, 255),
    RGB(255, 0, 255), RGB(0, 255, 255),   RGB(255, 255, 255), RGB(128, 128, 128), RGB(12, 34, 56),
};

class ComboBoxControlTest : public ControlsFixture {
protected:
    // The count may be at most 17, the size of the colour table. Each colour goes in as the LPARAM
    // of CB_ADDSTRING, which is kept as item data because the style has no CBS_HASSTRINGS. The
    // final Pump gets the first painting out of the way.
    HWND ColourList(int count = 17)
    {
        HWND combo = Make("COMBOBOX", colourListStyle, 50, 30, comboWidth, droppedHeight, comboId);
        for (int i = 0; i < count; ++i)
            Send(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(paletteColours[static_cast<std::size_t>(i)]));
        Pump();
        return combo;
    }

    // The top-level window of the open list, if one is shown.
    static HWND OpenList()
    {
        // The list is a top-level window and no child of the combo, so the walk goes over the
        // top-level windows from the top down. Hidden ones are passed over, which makes the result
        // null after closing whether the list is destroyed or just hidden.
        for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
            char name[32] = {};
            GetClassName(window, name, sizeof name);
            if (std::strcmp(name, "ComboLBox") == 0 && IsWindowVisible(window)) return window;
        }
        return nullptr;
    }

    static std::vector<DRAWITEMSTRUCT> DrawsIn(HDC dc)
    {
        std::vector<DRAWITEMSTRUCT> found;
        for (const DRAWITEMSTRUCT& draw : draws) {
            if (draw.hDC == dc) found.push_back(draw);
        }
        return found;
    }

    static int SelectionChanges(HWND combo)
    {
        int count = 0;
        for (WORD code : CodesFrom(combo)) count += code == CBN_SELCHANGE ? 1 : 0;
        return count;
    }

    static LRESULT Selection(HWND combo) { return Send(combo, CB_GETCURSEL); }
    static bool Dropped(HWND combo) { return Send(combo, CB_GETDROPPEDSTATE) != FALSE; }

    void Repaint(HWND window)
    {
        // Cleared before the repaint, so that draws then holds this paint's items and none older.
        draws.clear();
        InvalidateRect(window, nullptr, TRUE);
        Pump();
    }
};

TEST_F(ComboBoxControlTest, MeasuresOnceOnCreationAndTakesTheFieldsHeight)
{
    HWND combo = ColourList(0);
    // The host copies each request before it fills in the height, so the heights above 0 checked
    // here are the ones the control proposed, not the fixture's 16.
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(measures[0].itemID, static_cast<UINT>(-1));  // the selection field
    EXPECT_EQ(measures[1].itemID, 0u);                     // the list's entries
    for (const MEASUREITEMSTRUCT& measure : measures) {
        EXPECT_EQ(measure.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(measure.CtlID, static_cast<UINT>(comboId));
        EXPECT_GT(measure.itemHeight, 0u);
    }
    RECT rect {};
    GetWindowRect(combo, &rect);
    EXPECT_EQ(rect.bottom - rect.top, 22);  // the 16 of an entry and 3 above and below
    EXPECT_EQ(rect.right - rect.left, comboWidth);
    // A second combo with three entries brings the count from 2 to 4: again one request for the
    // field and one for the list, not one per entry.
    ColourList(3);
    EXPECT_EQ(measures.size(), 4u);  // adding entries measures nothing more
}

TEST_F(ComboBoxControlTest, EntriesHoldTheirItemDataWithoutStrings)
{
    HWND combo = ColourList(0);
    EXPECT_EQ(Selection(combo), CB_ERR);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(Send(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(paletteColours[static_cast<std::size_t>(i)])), i);
    }
    EXPECT_EQ(Send(combo, CB_GETCOUNT), 17);
    EXPECT_EQ(Send(combo, CB_SETCURSEL, 16), 16);
    EXPECT_EQ(Selection(combo), 16);
    // Without strings an entry is its item data, pointer-sized.
    std::uintptr_t chosen = 0;
    EXPECT_EQ(Send(combo, CB_GETLBTEXT, 16, reinterpret_cast<LPARAM>(&chosen)),
              static_cast<LRESULT>(sizeof(std::uintptr_t)));
    EXPECT_EQ(chosen, RGB(12, 34, 56));
    EXPECT_EQ(Send(combo, CB_GETLBTEXTLEN, 8), static_cast<LRESULT>(sizeof(std::uintptr_t)));
    EXPECT_EQ(Send(combo, CB_GETITEMDATA, 8), static_cast<LRESULT>(RGB(0, 255, 0)));
    EXPECT_EQ(Send(combo, CB_GETITEMDATA, 17), CB_ERR);
    EXPECT_EQ(Send(combo, CB_GETLBTEXT, 17, reinterpret_cast<LPARAM>(&chosen)), CB_ERR);
    // An index out of range does more than fail: it clears the selection, so 16 is no longer
    // selected.
    EXPECT_EQ(Send(combo, CB_SETCURSEL, 17), CB_ERR);
    EXPECT_EQ(Selection(combo), CB_ERR);
    // Gives CB_RESETCONTENT a selection to drop; otherwise the CB_ERR after it would prove
    // nothing.
    Send(combo, CB_SETCURSEL, 3);
    Send(combo, CB_RESETCONTENT);
    EXPECT_EQ(Send(combo, CB_GETCOUNT), 0);
    EXPECT_EQ(Selection(combo), CB_ERR);
    EXPECT_EQ(SelectionChanges(combo), 0);  // none of this is the user's doing
}

TEST_F(ComboBoxControlTest, PaintDrawsTheSelectionFieldThroughTheParent)
{
    HWND combo = ColourList();
    Send(combo, CB_SETCURSEL, 8);
    Repaint(combo);
    ASSERT_EQ(draws.size(), 1u);
    const DRAWITEMSTRUCT& field = draws[0];
    EXPECT_EQ(field.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(field.CtlID, static_cast<UINT>(comboId));
    EXPECT_EQ(field.itemID, 8u);
    EXPECT_EQ(field.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(field.itemState, 0u);
    EXPECT_EQ(field.hwndItem, combo);
    EXPECT_NE(field.hDC, nullptr);
    EXPECT_EQ(field.itemData, RGB(0, 255, 0));
    // 3 pixels inside the field, left of the 16 of the button: 60 - 1 - 16 - 3 = 40.
    const RECT expected { 3, 3, 40, 19 };
    EXPECT_EQ(std::memcmp(&field.rcItem, &expected, sizeof expected), 0)
        << field.rcItem.left << "," << field.rcItem.top << "," << field.rcItem.right << "," << field.rcItem.bottom;
    EXPECT_EQ(PixelAt(combo, 10, 10), 0x00FF00u);  // the swatch

    Send(combo, CB_SETCURSEL, static_cast<WPARAM>(-1));
    Repaint(combo);
    EXPECT_TRUE(draws.empty());  // no selection: an empty white field
    EXPECT_EQ(PixelAt(combo, 10, 10), 0xFFFFFFu);
}

TEST_F(ComboBoxControlTest, FocusChangesDrawOnlyTheFocus)
{
    HWND combo = ColourList();
    Send(combo, CB_SETCURSEL, 2);
    Pump();
    draws.clear();
    SetFocus(combo);
    // No Pump comes between SetFocus and this check: the focus is drawn at once and not by a later
    // paint.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(draws[0].itemState, focusedState);
    EXPECT_EQ(draws[0].itemID, 2u);
    const std::uint32_t edge = PixelAt(combo, 5, 5);  // on the focus rectangle, two pixels inside the swatch
    Repaint(combo);                                   // a full paint while focused shows the same
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].itemState, focusedState);
    EXPECT_EQ(PixelAt(combo, 5, 5), edge);

    draws.clear();
    SetFocus(nullptr);
    ASSERT_EQ(draws.size(), 1u);
    // The host draws its rectangle for a selected state too, and DrawFocusRect inverts pixels, so
    // the call that drew the rectangle on gaining the focus now removes it. This depends on the
    // control sending ODA_FOCUS, which does not refill the swatch, and keeping ODS_SELECTED in the
    // state. The field starts at 3, 3, so the rectangle's corner is at 5, 5.
    EXPECT_EQ(draws[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(draws[0].itemState, static_cast<UINT>(ODS_SELECTED));
    Pump();
    EXPECT_EQ(PixelAt(combo, 5, 5), 0x008000u);  // the rectangle is gone: plain swatch
}

TEST_F(ComboBoxControlTest, UpAndDownChangeTheSelectionWhileClosed)
{
    HWND combo = ColourList();
    Send(combo, CB_SETCURSEL, 8);
    SetFocus(combo);
    // Closed, the combo asks the dialog for arrows alone, which leaves Enter and Escape to the
    // dialog; open, it asks for all keys, because Enter and Escape then close the list.
    EXPECT_EQ(Send(combo, WM_GETDLGCODE), DLGC_WANTARROWS);
    Key(VK_DOWN);
    EXPECT_EQ(Selection(combo), 9);
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(Selection(combo), 7);
    // The selection runs 8, 9, 8, 7, with one notice for each step; Home to 0 makes the fourth.
    EXPECT_EQ(SelectionChanges(combo), 3);
    EXPECT_FALSE(Dropped(combo));
    Key(VK_HOME);
    Key(VK_UP);  // already first: no change, no notice
    EXPECT_EQ(Selection(combo), 0);
    EXPECT_EQ(SelectionChanges(combo), 4);
    Key(VK_END);
    EXPECT_EQ(Selection(combo), 16);
}

TEST_F(ComboBoxControlTest, AltDownAndF4OpenAndCloseTheList)
{
    HWND combo = ColourList();
    SetFocus(combo);
    platform::KeyModifiers alt;
    alt.alt = true;
    Key(VK_DOWN, 0, alt);
    EXPECT_TRUE(Dropped(combo));
    EXPECT_NE(OpenList(), nullptr);
    EXPECT_EQ(Send(combo, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTALLKEYS);
    Key(VK_DOWN, 0, alt);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(OpenList(), nullptr);
    Key(VK_F4);
    EXPECT_TRUE(Dropped(combo));
    Key(VK_F4);
    EXPECT_FALSE(Dropped(combo));
    for (unsigned closing : { VK_RETURN, VK_ESCAPE }) {
        Key(VK_F4);
        ASSERT_TRUE(Dropped(combo));
        Key(closing);
        EXPECT_FALSE(Dropped(combo)) << closing;
    }
    const std::vector<WORD> codes = CodesFrom(combo);
    // Four openings: one by Alt+Down, one by F4 and two in the loop, each with its own close.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_DROPDOWN), 4);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_CLOSEUP), 4);
    EXPECT_EQ(GetActiveWindow(), Host());  // the list never takes the activation
    EXPECT_EQ(GetFocus(), combo);
}

TEST_F(ComboBoxControlTest, OpenListDrawsEachVisibleEntryInItsOwnContext)
{
    HWND combo = ColourList();
    Send(combo, CB_SETCURSEL, 1);
    SetFocus(combo);
    Send(combo, CB_SHOWDROPDOWN, TRUE);
    // Drops what opening itself may have drawn, so that the Pump leaves one draw for each visible
    // row besides the field's own.
    draws.clear();
    Pump();
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    const int rows = 5;  // (117 - 22 of the field - 2 of the list's border) / 16, rounded down
    std::vector<DRAWITEMSTRUCT> entries;
    for (const DRAWITEMSTRUCT& draw : draws) {
        // The field's item starts at top 3, while the rows start at 1, 17, 33, 49 and 65, so the
        // top alone tells them apart.
        if (draw.rcItem.top != 3) entries.push_back(draw);  // not the field's own
    }
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const DRAWITEMSTRUCT& entry = entries[static_cast<std::size_t>(row)];
        EXPECT_EQ(entry.itemID, static_cast<UINT>(row));
        EXPECT_EQ(entry.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(entry.itemState, row == 1 ? focusedState : 0u);
        EXPECT_EQ(entry.rcItem.top, 1 + 16 * row);
        EXPECT_EQ(entry.rcItem.bottom - entry.rcItem.top, 16);
        EXPECT_EQ(entry.rcItem.right, 43);  // room for the scroll bar: 60 - 1 - 16
        EXPECT_EQ(entry.itemData, paletteColours[static_cast<std::size_t>(row)]);
        EXPECT_EQ(entry.hDC, entries[0].hDC);
    }
    RECT listRect {};
    GetWindowRect(list, &listRect);
    RECT comboRect {};
    GetWindowRect(combo, &comboRect);
    EXPECT_EQ(listRect.top, comboRect.bottom);
    EXPECT_EQ(listRect.left, comboRect.left);
    // 117 - 22 = 95 pixels are free below the field, yet the list is 5 * 16 + 2 = 82 high: it is
    // cut to whole rows.
    EXPECT_EQ(listRect.bottom - listRect.top, rows * 16 + 2);
    // Above everything on the screen: the third entry's swatch where the list lies.
    EXPECT_EQ(backend.Screen().At(listRect.left + 10, listRect.top + 1 + 2 * 16 + 8), 0x008000u);
}

TEST_F(ComboBoxControlTest, KeysWhileOpenRedrawTheTwoEntriesWithSelect)
{
    HWND combo = ColourList();
    Send(combo, CB_SETCURSEL, 1);
    SetFocus(combo);
    Key(VK_F4);
    draws.clear();
    Key(VK_DOWN);
    EXPECT_EQ(Selection(combo), 2);
    EXPECT_EQ(SelectionChanges(combo), 1);
    std::vector<DRAWITEMSTRUCT> selects;
    for (const DRAWITEMSTRUCT& draw : draws) {
        if (draw.itemAction == ODA_SELECT) selects.push_back(draw);
    }
    // The old entry comes first with state 0, so the host refills it and draws no rectangle; the
    // new one follows with selection and focus.
    ASSERT_EQ(selects.size(), 2u);
    EXPECT_EQ(selects[0].itemID, 1u);
    EXPECT_EQ(selects[0].itemState, 0u);
    EXPECT_EQ(selects[1].itemID, 2u);
    EXPECT_EQ(selects[1].itemState, focusedState);
    EXPECT_TRUE(Dropped(combo));
}

TEST_F(ComboBoxControlTest, TheListScrollsToShowTheSelectionAndByItsScrollBar)
{
    HWND combo = ColourList();
    Send(combo, CB_SETCURSEL, 16);
    SetFocus(combo);
    draws.clear();
    Key(VK_F4);
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    const int rows = 5;  // (117 - 22 of the field - 2 of the list's border) / 16, rounded down
    // 99 is no index of the 17 entries, so the check fails if no draw with top 1 is recorded. Top
    // 1 marks the first visible row, just below the list's border of one pixel.
    UINT first = 99;
    for (const DRAWITEMSTRUCT& draw : draws) {
        if (draw.rcItem.top == 1) first = draw.itemID;
    }
    EXPECT_EQ(first, static_cast<UINT>(17 - rows));  // the last entry in the bottom row

    RECT client {};
    GetClientRect(list, &client);
    draws.clear();
    // The bar is 16 wide, so 8 from the right edge is its middle. One step up changes the top row
    // from entry 12 to 11, while the selection stays at 16 and leaves the view.
    ClickAt(list, client.right - 8, 4);  // the up arrow
    EXPECT_TRUE(Dropped(combo));
    for (const DRAWITEMSTRUCT& draw : draws) {
        if (draw.rcItem.top == 1) first = draw.itemID;
    }
    EXPECT_EQ(first, static_cast<UINT>(16 - rows));
    EXPECT_EQ(Selection(combo), 16);
}

TEST_F(ComboBoxControlTest, ClickOpensAndAClickOnAnEntryChoosesIt)
{
    HWND combo = ColourList();
    Send(combo, CB_SETCURSEL, 8);
    Click(combo);
    EXPECT_EQ(GetFocus(), combo);
    ASSERT_TRUE(Dropped(combo));
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    const int rows = 5;                 // (117 - 22 of the field - 2 of the list's border) / 16, rounded down
    const int top = 8 - rows + 1;       // scrolled so that the selection shows in the bottom row
    // The fourth row spans 49 to 65, so y = 1 + 48 + 8 = 57 is its middle. With entry 4 at the
    // top, it holds entry 4 + 3 = 7.
    ClickAt(list, 10, 1 + 16 * 3 + 8);  // the fourth row
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(Selection(combo), top + 3);
    EXPECT_EQ(SelectionChanges(combo), 1);
    EXPECT_EQ(GetCapture(), nullptr);

    Click(combo);
    ASSERT_TRUE(Dropped(combo));
    ClickAt(Host(), 350, 250);  // anywhere else closes it and chooses nothing
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(SelectionChanges(combo), 1);
}

TEST_F(ComboBoxControlTest, LosingTheFocusClosesTheList)
{
    HWND combo = ColourList();
    HWND other = Make("BUTTON", BS_PUSHBUTTON, 200, 30, 60, 24, 1, "OK");
    SetFocus(combo);
    Key(VK_F4);
    ASSERT_TRUE(Dropped(combo));
    SetFocus(other);
    Pump();
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(OpenList(), nullptr);
}

TEST_F(ComboBoxControlTest, DisabledComboBoxTakesNoInput)
{
    HWND combo = ColourList();
    Send(combo, CB_SETCURSEL, 4);
    EnableWindow(combo, FALSE);
    Click(combo);
    // Sent directly, because a disabled combo has no focus for queued keys to reach.
    Send(combo, WM_KEYDOWN, VK_DOWN);
    Send(combo, WM_KEYDOWN, VK_F4);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Selection(combo), 4);
    EXPECT_TRUE(CodesFrom(combo).empty());
    Repaint(combo);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].itemState, static_cast<UINT>(ODS_DISABLED));
}

// The entries and the selection alone, without a window.

using platform::ComboItems;

ComboItems Three()
{
    ComboItems items;
    for (std::uintptr_t data : { 10u, 20u, 30u }) items.Add({ data, {} });
    return items;
}

TEST(ComboItems, TheSelectionFollowsItsEntryThroughInsertsAndRemovals)
{
    ComboItems items = Three();
    ASSERT_TRUE(items.Select(1));
    // The selection must stay on the entry with data 20. Inserting 5 at 0 shifts it from 1 to 2,
    // removing that entry shifts it back to 1, and removing the selected entry leaves -1. Insert
    // returns the new index, Remove the number of entries left.
    EXPECT_EQ(items.Insert(0, { 5, {} }), 0);
    EXPECT_EQ(items.Selection(), 2);
    EXPECT_EQ(items.At(2).data, 20u);
    EXPECT_EQ(items.Remove(0), 3);
    EXPECT_EQ(items.Selection(), 1);
    EXPECT_EQ(items.Remove(2), 2);  // after it: no change
    EXPECT_EQ(items.Selection(), 1);
    EXPECT_EQ(items.Remove(1), 1);  // the selected entry itself
    EXPECT_EQ(items.Selection(), -1);
}

TEST(ComboItems, OutOfRangeIsRefused)
{
    ComboItems items = Three();
    items.Select(2);
    EXPECT_FALSE(items.Select(3));
    EXPECT_EQ(items.Selection(), -1);  // as CB_SETCURSEL: nothing selected
    EXPECT_FALSE(items.Select(-1));
    // Among three entries only 0 to 3 are places to insert, and -1 appends. After the append the
    // indexes 0 to 3 exist, so 4 is refused by Remove and CopyEntry.
    EXPECT_EQ(items.Insert(4, { 1, {} }), -1);
    EXPECT_EQ(items.Insert(-1, { 40, {} }), 3);  // -1: at the end
    EXPECT_EQ(items.Remove(4), -1);
    char buffer[8] = {};
    EXPECT_EQ(items.CopyEntry(4, buffer, false), -1);
    EXPECT_EQ(items.EntryLength(-1, false), -1);
}

TEST(ComboItems, EntriesCopyTheirDataOrTheirText)
{
    ComboItems items;
    items.Add({ 0x00382210u, {} });
    items.Add({ 0, "Lines" });
    std::uintptr_t data = 0;
    // The last argument selects text or data: false gives the pointer-sized data, true the string.
    EXPECT_EQ(items.CopyEntry(0, reinterpret_cast<char*>(&data), false), static_cast<int>(sizeof data));
    EXPECT_EQ(data, 0x00382210u);
    EXPECT_EQ(items.EntryLength(0, false), static_cast<int>(sizeof data));
    // The x filling shows that the terminator is written: without it the buffer would read
    // Linesxx. The returned length, 5, leaves the terminator out.
    char text[8] = "xxxxxxx";
    EXPECT_EQ(items.CopyEntry(1, text, true), 5);
    EXPECT_STREQ(text, "Lines");
    EXPECT_EQ(items.EntryLength(1, true), 5);
}

}  // namespace
}  // namespace controlstest
