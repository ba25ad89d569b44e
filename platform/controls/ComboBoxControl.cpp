#include "platform/controls/ComboBoxControl.h"

#include <algorithm>

#include "platform/controls/ComboLook.h"
#include "platform/controls/ControlPainter.h"
#include "platform/controls/ControlText.h"
#include "platform/controls/FontSelection.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

constexpr int kListBorder = 2;  // the open list's border, top and bottom
constexpr UINT kFocusedState = ODS_SELECTED | ODS_FOCUS;

}  // namespace

// Measures the selection field (item -1) and the list's entries (item 0)
// with WM_MEASUREITEM, then takes the height of the closed control; the
// height given at creation is kept as the room for the open list.
void ComboBoxControl::OnCreate()
{
    const RECT client = ClientRect();
    droppedHeight_ = client.bottom;
    const auto suggested = static_cast<UINT>(ControlText(FontHandle()).Height());
    fieldItemHeight_ = Painter().Measure(-1, suggested);
    listItemHeight_ = Painter().Measure(0, suggested);
    const int height = ComboLook::HeightFor(static_cast<int>(fieldItemHeight_));
    SetWindowPos(Handle(), nullptr, 0, 0, client.right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBoxControl::OnDestroy() { Close(false); }

bool ComboBoxControl::HasStrings() const
{
    return (Style() & CBS_HASSTRINGS) != 0 || !Painter().OwnerDrawn();
}

LRESULT ComboBoxControl::DialogCode() const
{
    return DLGC_WANTARROWS | (list_.IsOpen() ? DLGC_WANTALLKEYS : 0);
}

RECT ComboBoxControl::FieldItemRect() const { return ComboLook(ClientRect()).FieldItem(); }

UINT ComboBoxControl::FieldState(bool focused) const
{
    return (focused ? kFocusedState : 0) | (Enabled() ? 0 : ODS_DISABLED);
}

UINT ComboBoxControl::ListState(int index) const { return index == items_.Selection() ? kFocusedState : 0; }

ComboItemPaint ComboBoxControl::ItemPaint(HDC dc, int index, UINT action, UINT state, const RECT& rect) const
{
    const ComboItem& item = items_.At(index);
    return { dc, index, action, state, rect, item.data, item.text };
}

void ComboBoxControl::Paint(HDC dc, const RECT& client)
{
    ComboLook(client).Paint(dc, buttonPushed_, Enabled());
    const int selection = items_.Selection();
    if (selection >= 0) {
        Painter().Draw(ItemPaint(dc, selection, ODA_DRAWENTIRE, FieldState(Focused()), FieldItemRect()));
    }
}

// Focus changes draw only the focus (ODA_FOCUS): ODS_FOCUS with
// ODS_SELECTED when it comes, ODS_SELECTED alone when it goes.
void ComboBoxControl::DrawFieldFocus(bool gained) const
{
    const int selection = items_.Selection();
    if (selection < 0 || !IsWindowVisible(Handle())) return;
    if (!Painter().OwnerDrawn()) {
        Repaint();
        return;
    }
    HDC dc = GetDC(Handle());
    {
        FontSelection font(dc, FontHandle());
        const UINT state = gained ? FieldState(true) : ODS_SELECTED | FieldState(false);
        Painter().Draw(ItemPaint(dc, selection, ODA_FOCUS, state, FieldItemRect()));
    }
    ReleaseDC(Handle(), dc);
}

void ComboBoxControl::PaintList(HDC dc, const RECT& client)
{
    ControlPainter painter(dc);
    painter.Frame(client, Shade::Black);
    for (int row = 0; row < list_.Rows(); ++row) {
        const int index = list_.Top() + row;
        const RECT rect = list_.ItemRect(index);
        if (items_.Holds(index)) {
            Painter().Draw(ItemPaint(dc, index, ODA_DRAWENTIRE, ListState(index), rect));
        } else {
            painter.Fill(rect, Shade::White);
        }
    }
    if (list_.HasScrollBar()) list_.ScrollBar().Paint(dc);
}

void ComboBoxControl::DrawListEntry(int index, UINT action) const
{
    if (!list_.IsOpen() || !items_.Holds(index) || !list_.Shows(index)) return;
    HDC dc = GetDC(list_.Window());
    {
        FontSelection font(dc, FontHandle());
        Painter().Draw(ItemPaint(dc, index, action, ListState(index), list_.ItemRect(index)));
    }
    ReleaseDC(list_.Window(), dc);
}

void ComboBoxControl::OnFocus(bool gained)
{
    if (!gained) Close();
    DrawFieldFocus(gained);
}

void ComboBoxControl::Open()
{
    if (list_.IsOpen()) return;
    NotifyParent(CBN_DROPDOWN);
    if (!IsWindow(Handle())) return;
    const int room = droppedHeight_ - ClientRect().bottom - kListBorder;
    const int fit = std::max(1, room / static_cast<int>(listItemHeight_));
    const int rows = std::min(fit, std::max(1, items_.Count()));
    if (!list_.Open(*this, rows, static_cast<int>(listItemHeight_), items_.Count(), items_.Selection())) return;
    SetCapture(Handle());
    Repaint();
}

void ComboBoxControl::Close(bool notify)
{
    if (!list_.IsOpen()) return;
    list_.Close();
    if (GetCapture() == Handle()) ReleaseCapture();
    buttonPushed_ = false;
    Repaint();
    if (notify) NotifyParent(CBN_CLOSEUP);
}

void ComboBoxControl::Toggle()
{
    if (list_.IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void ComboBoxControl::OnMouseDown(POINT point)
{
    if (!list_.IsOpen()) {
        if (!Focused()) SetFocus(Handle());
        buttonPushed_ = true;
        Open();
        return;
    }
    const POINT inList = list_.FromCombo(Handle(), point);
    if (!list_.Contains(inList)) {
        Close();
        return;
    }
    const ListScrollBar::Part part = list_.HasScrollBar() ? list_.ScrollBar().PartAt(inList) : ListScrollBar::Part::None;
    if (part != ListScrollBar::Part::None) list_.ScrollTo(list_.ScrollBar().Scrolled(part));
}

// An entry is chosen where the button comes up, so both a click on an entry
// and a drag from the field onto one choose it.
void ComboBoxControl::OnMouseUp(POINT point)
{
    if (buttonPushed_) {
        buttonPushed_ = false;
        Repaint();
    }
    if (!list_.IsOpen()) return;
    const int index = list_.ItemAt(list_.FromCombo(Handle(), point));
    if (index >= 0) Choose(index);
}

bool ComboBoxControl::OnKeyDown(UINT key, bool alt)
{
    if ((alt && (key == VK_DOWN || key == VK_UP)) || (!alt && key == VK_F4)) {
        Toggle();
        return true;
    }
    if (alt) return false;
    const int page = list_.IsOpen() ? list_.Rows() : 1;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        Step(-1);
        return true;
    case VK_DOWN:
    case VK_RIGHT:
        Step(1);
        return true;
    case VK_PRIOR:
        Step(-page);
        return true;
    case VK_NEXT:
        Step(page);
        return true;
    case VK_HOME:
        Step(-items_.Count());
        return true;
    case VK_END:
        Step(items_.Count());
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        if (!list_.IsOpen()) return false;
        Close();
        return true;
    default:
        return false;
    }
}

void ComboBoxControl::Step(int delta)
{
    if (items_.Count() == 0) return;
    const int selection = items_.Selection();
    const int target = selection < 0 ? 0 : std::clamp(selection + delta, 0, items_.Count() - 1);
    if (target != selection) ChangeSelection(target);
}

void ComboBoxControl::Choose(int index)
{
    const bool changed = index != items_.Selection();
    if (changed) {
        items_.Select(index);
        Repaint();
        NotifyParent(CBN_SELCHANGE);
    }
    Close();
}

// A change by the user: the field and the open list show it (ODA_SELECT for
// the two entries concerned), then the parent hears of it.
void ComboBoxControl::ChangeSelection(int index)
{
    const int previous = items_.Selection();
    items_.Select(index);
    Repaint();
    if (list_.IsOpen() && !list_.KeepShown(index)) {
        DrawListEntry(previous, ODA_SELECT);
        DrawListEntry(index, ODA_SELECT);
    }
    NotifyParent(CBN_SELCHANGE);
}

void ComboBoxControl::ListChanged()
{
    list_.SetCount(items_.Count());
    if (list_.IsOpen()) list_.KeepShown(items_.Selection());
    Repaint();
}

bool ComboBoxControl::OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return ItemMessage(message, wParam, lParam, result) || SelectionMessage(message, wParam, lParam, result);
}

ComboItem ComboBoxControl::ItemOf(LPARAM lParam) const
{
    if (!HasStrings()) return { static_cast<std::uintptr_t>(lParam), {} };
    const char* text = reinterpret_cast<const char*>(lParam);
    return { 0, text != nullptr ? text : "" };
}

bool ComboBoxControl::ItemMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case CB_ADDSTRING:
        result = items_.Add(ItemOf(lParam));
        break;
    case CB_INSERTSTRING:
        result = items_.Insert(index, ItemOf(lParam));
        break;
    case CB_DELETESTRING:
        result = items_.Remove(index);
        break;
    case CB_RESETCONTENT:
        items_.Clear();
        result = TRUE;
        break;
    case CB_GETCOUNT:
        result = items_.Count();
        return true;
    case CB_GETLBTEXT:
        result = items_.CopyEntry(index, reinterpret_cast<char*>(lParam), HasStrings());
        return true;
    case CB_GETLBTEXTLEN:
        result = items_.EntryLength(index, HasStrings());
        return true;
    case CB_GETITEMDATA:
        result = items_.Holds(index) ? static_cast<LRESULT>(items_.At(index).data) : CB_ERR;
        return true;
    case CB_SETITEMDATA:
        if (items_.Holds(index)) items_.At(index).data = static_cast<std::uintptr_t>(lParam);
        result = items_.Holds(index) ? TRUE : CB_ERR;
        ListChanged();
        return true;
    default:
        return false;
    }
    ListChanged();
    return true;
}

bool ComboBoxControl::SelectionMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result)
{
    switch (message) {
    case CB_SETCURSEL:
        result = items_.Select(static_cast<int>(static_cast<std::intptr_t>(wParam))) ? items_.Selection() : CB_ERR;
        ListChanged();
        if (list_.IsOpen()) InvalidateRect(list_.Window(), nullptr, TRUE);
        return true;
    case CB_GETCURSEL:
        result = items_.Selection();
        return true;
    case CB_SHOWDROPDOWN:
        if (wParam != 0) {
            Open();
        } else {
            Close();
        }
        result = TRUE;
        return true;
    case CB_GETDROPPEDSTATE:
        result = list_.IsOpen() ? TRUE : FALSE;
        return true;
    default:
        return false;
    }
}

}  // namespace platform
