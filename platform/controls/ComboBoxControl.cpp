/*
 * Runs a drop-down combo box: a closed control showing the selected entry and a separate list
 * window. Window messages change the entries and selection held in ComboItems, and ListChanged
 * then brings the display into step; the user's mouse and keys change the selection too, but also
 * send CBN_SELCHANGE. Entries in the field and in the list are both drawn through DrawItem, which
 * leaves the drawing to the parent when the list is owner-drawn. OnCreate must come before Open,
 * which needs the heights measured there. While the list is open the combo holds the mouse
 * capture, so its own handlers also receive the clicks made over the list.
 */
#include "platform/controls/ComboBoxControl.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/controls/ControlPainter.h"
#include "platform/controls/ControlText.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

constexpr int listBorder = 2;  // the open list's border, top and bottom
constexpr UINT focusedState = ODS_SELECTED | ODS_FOCUS;

// Draws a combo box's entries and learns their height: through the parent
// (WM_DRAWITEM, WM_MEASUREITEM) when the list is owner-drawn, else itself.
struct ComboItemPaint {
    HDC dc = nullptr;
    int index = -1;
    UINT action = ODA_DRAWENTIRE;
    UINT state = 0;
    RECT rect {};
    std::uintptr_t data = 0;
    std::string text;  // lists with strings
};

// Keeps only the window handle and reads the style afresh on each call, so it can be created on
// the spot for a single measurement or drawing.
class ComboItemPainter {
public:
    explicit ComboItemPainter(HWND combo) : combo_(combo) {}

    bool OwnerDrawn() const;
    // WM_MEASUREITEM for itemId (-1: the selection field); the parent may
    // change the suggested height. Lists that are not owner-drawn keep it.
    UINT Measure(int itemId, UINT suggestedHeight) const;
    void Draw(const ComboItemPaint& item) const;

private:
    void DrawPlain(const ComboItemPaint& item) const;

    HWND combo_;
};

bool ComboItemPainter::OwnerDrawn() const
{
    return (static_cast<DWORD>(GetWindowLong(combo_, GWL_STYLE)) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

UINT ComboItemPainter::Measure(int itemId, UINT suggestedHeight) const
{
    if (!OwnerDrawn()) return suggestedHeight;
    RECT client {};
    GetClientRect(combo_, &client);
    const UINT id = static_cast<UINT>(GetDlgCtrlID(combo_));
    MEASUREITEMSTRUCT measure { ODT_COMBOBOX,    id, static_cast<UINT>(itemId), static_cast<UINT>(client.right),
                                suggestedHeight, 0 };
    // The parent writes its height into measure before SendMessage returns, so the structure can
    // live on the stack.
    SendMessage(GetParent(combo_), WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure));
    // A parent that sets the height to 0 gets the suggested one.
    return measure.itemHeight > 0 ? measure.itemHeight : suggestedHeight;
}

void ComboItemPainter::Draw(const ComboItemPaint& item) const
{
    if (!OwnerDrawn()) {
        DrawPlain(item);
        return;
    }
    const UINT id = static_cast<UINT>(GetDlgCtrlID(combo_));
    DRAWITEMSTRUCT draw { ODT_COMBOBOX, id,         static_cast<UINT>(item.index),
                          item.action,  item.state, combo_,
                          item.dc,      item.rect,  item.data };
    SendMessage(GetParent(combo_), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&draw));
}

void ComboItemPainter::DrawPlain(const ComboItemPaint& item) const
{
    ControlPainter painter(item.dc);
    const bool selected = (item.state & ODS_SELECTED) != 0;
    if (selected) {
        painter.FillColour(item.rect, selectionBackground);
    } else {
        painter.Fill(item.rect, Shade::White);
    }
    // Disabled outranks selected: an entry that is both has grey text on the selection background.
    const COLORREF colour = (item.state & ODS_DISABLED) != 0 ? controlGrayText : selected ? selectionText : controlText;
    RECT text { item.rect.left + 2, item.rect.top, item.rect.right, item.rect.bottom };
    // DT_NOPREFIX keeps an ampersand in an entry as a visible character instead of an underline
    // mark.
    painter.Text(item.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, colour);
}

// How a closed drop-down combo box looks and where its parts lie: a black
// frame, the white selection field with the entry's rectangle inside it, and
// the raised drop button with its arrow (sunken while pressed).
class ComboLook {
public:
    explicit ComboLook(const RECT& client) : client_(client) {}

    // The control's height for entries of itemHeight.
    static int HeightFor(int itemHeight) { return itemHeight + 2 * ComboBoxControl::fieldInset; }

    RECT Button() const;
    RECT FieldItem() const;
    // Everything but the entry itself, which its owner draws into FieldItem().
    void Paint(HDC dc, bool buttonPushed, bool enabled) const;

private:
    void PaintButton(HDC dc, bool pushed, bool enabled) const;

    RECT client_;
};

RECT ComboLook::Button() const
{
    // Leaves the one-pixel outer frame free above, below and to the right of the button.
    return { client_.right - 1 - ComboBoxControl::buttonWidth, 1, client_.right - 1, client_.bottom - 1 };
}

RECT ComboLook::FieldItem() const
{
    constexpr int inset = ComboBoxControl::fieldInset;
    // HeightFor adds this same inset above and below, so an entry measured at 16 pixels gets
    // exactly 16 here. Change the two together.
    return { inset, inset, Button().left - inset, client_.bottom - inset };
}

void ComboLook::Paint(HDC dc, bool buttonPushed, bool enabled) const
{
    ControlPainter painter(dc);
    painter.Frame(client_, Shade::Black);
    const RECT button = Button();
    painter.VerticalLine(button.left - 1, 1, client_.bottom - 1, Shade::Black);
    PaintButton(dc, buttonPushed, enabled);
    // The field is cleared even when nothing is selected; a selected entry is drawn over it
    // afterwards, so this must come first.
    painter.Fill(RECT { 1, 1, button.left - 1, client_.bottom - 1 }, Shade::White);
}

void ComboLook::PaintButton(HDC dc, bool pushed, bool enabled) const
{
    ControlPainter painter(dc);
    const RECT button = Button();
    painter.Fill(button, Shade::Face);
    if (pushed) {
        painter.Frame(button, Shade::Shadow);
    } else {
        painter.Edge(button, Shade::White, Shade::Shadow);
        painter.Edge(RECT { button.left, button.top, button.right - 1, button.bottom - 1 }, Shade::White,
                     Shade::Shadow);
    }
    const int shift = pushed ? 1 : 0;
    // Centres the 7 by 4 arrow: a button 17 wide and 18 high puts it 5 pixels in and 7 down, or 6
    // and 8 while pressed.
    const int left = button.left + (button.right - button.left - 7) / 2 + shift;
    const int top = button.top + (button.bottom - button.top - 4) / 2 + shift;
    painter.Picture(left, top, { "#######", " ##### ", "  ###  ", "   #   " },
                    { { '#', enabled ? Shade::Black : Shade::Shadow } });
}

}  // namespace

int ComboItems::Add(ComboItem item)
{
    items_.push_back(std::move(item));
    return Count() - 1;
}

int ComboItems::Insert(int index, ComboItem item)
{
    // An index of -1 appends, and so does one equal to Count(); anything else outside the list is
    // refused with -1.
    if (index == -1) return Add(std::move(item));
    if (index < 0 || index > Count()) return -1;
    items_.insert(items_.begin() + index, std::move(item));
    // The selection stays with its entry rather than its position: inserting at 2 while 2 is
    // selected moves the selection to 3. With nothing selected, -1 is below every valid index and
    // stays.
    if (selection_ >= index) ++selection_;
    return index;
}

int ComboItems::Remove(int index)
{
    if (!Holds(index)) return -1;
    items_.erase(items_.begin() + index);
    // Removing the selected entry leaves nothing selected; removing an earlier one shifts the
    // selection down, so 3 becomes 2 when entry 1 goes.
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return Count();
}

void ComboItems::Clear()
{
    items_.clear();
    selection_ = -1;
}

int ComboItems::CopyEntry(int index, char* buffer, bool hasStrings) const
{
    // The buffer's size is not known here: the caller must provide EntryLength() plus one byte for
    // text, or room for a pointer-sized value when the list has no strings.
    if (!Holds(index) || buffer == nullptr) return -1;
    const ComboItem& item = At(index);
    if (!hasStrings) {
        // The item data whole, pointer-sized, as the system copies it.
        std::memcpy(buffer, &item.data, sizeof item.data);
        return static_cast<int>(sizeof item.data);
    }
    // Copies the terminating null but does not count it: "abc" writes 4 bytes and returns 3.
    std::memcpy(buffer, item.text.c_str(), item.text.size() + 1);
    return static_cast<int>(item.text.size());
}

int ComboItems::EntryLength(int index, bool hasStrings) const
{
    if (!Holds(index)) return -1;
    return hasStrings ? static_cast<int>(At(index).text.size()) : static_cast<int>(sizeof(std::uintptr_t));
}

bool ComboItems::Select(int index)
{
    // An index outside the list, -1 included, clears the selection and returns false, so a failed
    // call does not keep the old selection.
    const bool holds = Holds(index);
    selection_ = holds ? index : -1;
    return holds;
}

// Measures the selection field (item -1) and the list's entries (item 0)
// with WM_MEASUREITEM, then takes the height of the closed control; the
// height given at creation is kept as the room for the open list.
void ComboBoxControl::OnCreate()
{
    const RECT client = ClientRect();
    // Must be read before SetWindowPos below shrinks the control to its closed height.
    droppedHeight_ = client.bottom;
    const auto suggested = static_cast<UINT>(ControlText(FontHandle()).Height());
    fieldItemHeight_ = ComboItemPainter(Handle()).Measure(-1, suggested);
    listItemHeight_ = ComboItemPainter(Handle()).Measure(0, suggested);
    const int height = ComboLook::HeightFor(static_cast<int>(fieldItemHeight_));
    SetWindowPos(Handle(), nullptr, 0, 0, client.right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBoxControl::OnDestroy()
{
    // Takes the list down and gives up the capture along with the control, without sending
    // CBN_CLOSEUP.
    Close(false);
}

bool ComboBoxControl::HasStrings() const
{
    // Only an owner-drawn list without CBS_HASSTRINGS has no text; its entries are then just the
    // pointer-sized value.
    return (Style() & CBS_HASSTRINGS) != 0 || !OwnerDrawn();
}

LRESULT ComboBoxControl::DialogCode() const
{
    // While the list is open, Enter and Escape must reach OnKeyDown to close it, instead of being
    // taken by the dialog for its default or cancel button.
    return DLGC_WANTARROWS | (list_.IsOpen() ? DLGC_WANTALLKEYS : 0);
}

RECT ComboBoxControl::FieldItemRect() const
{
    return ComboLook(ClientRect()).FieldItem();
}

UINT ComboBoxControl::FieldState(bool focused) const
{
    return (focused ? focusedState : 0) | (Enabled() ? 0 : ODS_DISABLED);
}

UINT ComboBoxControl::ListState(int index) const
{
    return index == items_.Selection() ? focusedState : 0;
}

bool ComboBoxControl::OwnerDrawn() const
{
    return ComboItemPainter(Handle()).OwnerDrawn();
}

void ComboBoxControl::DrawItem(HDC dc, int index, UINT action, UINT state, const RECT& rect) const
{
    // The index must be a held entry; the callers check this before they call.
    const ComboItem& item = items_.At(index);
    ComboItemPainter(Handle()).Draw({ dc, index, action, state, rect, item.data, item.text });
}

void ComboBoxControl::Paint(HDC dc, const RECT& client)
{
    ComboLook(client).Paint(dc, buttonPushed_, Enabled());
    const int selection = items_.Selection();
    if (selection >= 0) {
        DrawItem(dc, selection, ODA_DRAWENTIRE, FieldState(Focused()), FieldItemRect());
    }
}

// Focus changes draw only the focus (ODA_FOCUS): ODS_FOCUS with
// ODS_SELECTED when it comes, ODS_SELECTED alone when it goes.
void ComboBoxControl::DrawFieldFocus(bool gained) const
{
    const int selection = items_.Selection();
    if (selection < 0 || !IsWindowVisible(Handle())) return;
    // The plain look has no separate focus drawing, so the whole control is repainted.
    if (!OwnerDrawn()) {
        Repaint();
        return;
    }
    HDC dc = GetDC(Handle());
    {
        // The inner block ends the font selection before the DC is released.
        FontSelection font(dc, FontHandle());
        const UINT state = gained ? FieldState(true) : ODS_SELECTED | FieldState(false);
        DrawItem(dc, selection, ODA_FOCUS, state, FieldItemRect());
    }
    ReleaseDC(Handle(), dc);
}

void ComboBoxControl::PaintList(HDC dc, const RECT& client)
{
    ControlPainter painter(dc);
    painter.Frame(client, Shade::Black);
    for (int row = 0; row < list_.Rows(); ++row) {
        // Rows count from the first entry shown: with Top() at 4, row 2 is entry 6. Rows beyond
        // the last entry are painted white.
        const int index = list_.Top() + row;
        const RECT rect = list_.ItemRect(index);
        if (items_.Holds(index)) {
            DrawItem(dc, index, ODA_DRAWENTIRE, ListState(index), rect);
        } else {
            painter.Fill(rect, Shade::White);
        }
    }
    list_.PaintScrollBar(dc);
}

void ComboBoxControl::DrawListEntry(int index, UINT action) const
{
    // Callers may pass any index: a closed list, an entry scrolled out of view and the -1 of an
    // empty selection all draw nothing.
    if (!list_.IsOpen() || !items_.Holds(index) || !list_.Shows(index)) return;
    HDC dc = GetDC(list_.Window());
    {
        FontSelection font(dc, FontHandle());
        DrawItem(dc, index, action, ListState(index), list_.ItemRect(index));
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
    // Sent before the entries are counted, so a parent that fills the list in answer to
    // CBN_DROPDOWN gets a list of the right size.
    NotifyParent(CBN_DROPDOWN);
    // The parent's handler may have destroyed the window; no list is opened for it then.
    if (!IsWindow(Handle())) return;
    // With a creation height of 120, a closed height of 22 and entries of 16, room is 96 and fit
    // is 6; 4 entries then give 4 rows. An empty list, or too little room, still gives one row.
    const int room = droppedHeight_ - ClientRect().bottom - listBorder;
    const int fit = std::max(1, room / static_cast<int>(listItemHeight_));
    const int rows = std::min(fit, std::max(1, items_.Count()));
    if (!list_.Open(*this, rows, static_cast<int>(listItemHeight_), items_.Count(), items_.Selection())) return;
    // Taken only once the list is really open, so that a failed opening leaves the mouse free. The
    // capture is also what lets a click outside the list close it.
    SetCapture(Handle());
    Repaint();
}

void ComboBoxControl::Close(bool notify)
{
    if (!list_.IsOpen()) return;
    list_.Close();
    // Releases the capture only if this control still has it; another window may have taken it
    // meanwhile.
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
    // Under the capture the point arrives in the combo's coordinates and has to be converted to
    // the list's before any test.
    const POINT inList = list_.FromCombo(Handle(), point);
    // A press anywhere outside the list, on the field or drop button too, closes it and leaves the
    // selection alone.
    if (!list_.Contains(inList)) {
        Close();
        return;
    }
    list_.ClickScrollBar(inList);
}

// An entry is chosen where the button comes up, so both a click on an entry
// and a drag from the field onto one choose it.
void ComboBoxControl::OnMouseUp(POINT point)
{
    // The release that ends the opening click only raises the button again; unless it lands on an
    // entry, the list stays open.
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
    // Page Up and Page Down move by the visible rows of an open list, but by one entry when it is
    // closed.
    const int page = list_.IsOpen() ? list_.Rows() : 1;
    switch (key) {
    case VK_UP:
    case VK_LEFT: Step(-1); return true;
    case VK_DOWN:
    case VK_RIGHT: Step(1); return true;
    case VK_PRIOR: Step(-page); return true;
    case VK_NEXT: Step(page); return true;
    // Home and End step by the whole count and rely on the clamp in Step: from entry 5 of 8, Home
    // aims at -3 and stops at 0.
    case VK_HOME: Step(-items_.Count()); return true;
    case VK_END: Step(items_.Count()); return true;
    case VK_RETURN:
    case VK_ESCAPE:
        // With the list closed these keys are reported as unhandled. With it open, both close it
        // and keep the entry reached by the arrow keys, since each step has already been applied.
        if (!list_.IsOpen()) return false;
        Close();
        return true;
    default: return false;
    }
}

void ComboBoxControl::Step(int delta)
{
    if (items_.Count() == 0) return;
    const int selection = items_.Selection();
    // With nothing selected, any step goes to entry 0. Otherwise 2 + 5 in a list of 4 is held at
    // 3, and a step that stays on the same entry sends no notification.
    const int target = selection < 0 ? 0 : std::clamp(selection + delta, 0, items_.Count() - 1);
    if (target != selection) ChangeSelection(target);
}

void ComboBoxControl::Choose(int index)
{
    // Choosing the entry already selected just closes the list, without CBN_SELCHANGE.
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
    // The selection has already moved, so ListState draws the previous entry plain and the new one
    // highlighted. The previous index may be -1, which DrawListEntry ignores.
    if (list_.IsOpen() && !list_.KeepShown(index)) {
        DrawListEntry(previous, ODA_SELECT);
        DrawListEntry(index, ODA_SELECT);
    }
    NotifyParent(CBN_SELCHANGE);
}

void ComboBoxControl::ListChanged()
{
    // The list is given the new count before it is asked to keep the selection in view.
    list_.SetCount(items_.Count());
    if (list_.IsOpen()) list_.KeepShown(items_.Selection());
    Repaint();
}

bool ComboBoxControl::OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // SelectionMessage is tried only when ItemMessage does not know the message; false means that
    // neither handled it.
    return ItemMessage(message, wParam, lParam, result) || SelectionMessage(message, wParam, lParam, result);
}

ComboItem ComboBoxControl::ItemOf(LPARAM lParam) const
{
    // Without strings lParam is the entry's value itself; with strings it points to the text, and
    // the value starts at 0 until CB_SETITEMDATA sets it. A null pointer gives an empty text.
    if (!HasStrings()) return { static_cast<std::uintptr_t>(lParam), {} };
    const char* text = reinterpret_cast<const char*>(lParam);
    return { 0, text != nullptr ? text : "" };
}

bool ComboBoxControl::ItemMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The unsigned WPARAM goes through a signed type so that -1 arrives as -1, which Insert takes
    // as "append".
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case CB_ADDSTRING: result = items_.Add(ItemOf(lParam)); break;
    case CB_INSERTSTRING: result = items_.Insert(index, ItemOf(lParam)); break;
    case CB_DELETESTRING: result = items_.Remove(index); break;
    case CB_RESETCONTENT:
        items_.Clear();
        result = TRUE;
        break;
    case CB_GETCOUNT: result = items_.Count(); return true;
    case CB_GETLBTEXT: result = items_.CopyEntry(index, reinterpret_cast<char*>(lParam), HasStrings()); return true;
    case CB_GETLBTEXTLEN: result = items_.EntryLength(index, HasStrings()); return true;
    case CB_GETITEMDATA:
        result = items_.Holds(index) ? static_cast<LRESULT>(items_.At(index).data) : CB_ERR;
        return true;
    case CB_SETITEMDATA:
        if (items_.Holds(index)) items_.At(index).data = static_cast<std::uintptr_t>(lParam);
        result = items_.Holds(index) ? TRUE : CB_ERR;
        ListChanged();
        return true;
    default: return false;
    }
    // Reached by the cases that break, those that add or remove entries; the queries return
    // directly and cause no repaint.
    ListChanged();
    return true;
}

bool ComboBoxControl::SelectionMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result)
{
    switch (message) {
    case CB_SETCURSEL:
        // Returns the new index, or CB_ERR when the selection was cleared, which also covers a
        // deliberate -1. The parent gets no CBN_SELCHANGE for a change made by message.
        result = items_.Select(static_cast<int>(static_cast<std::intptr_t>(wParam))) ? items_.Selection() : CB_ERR;
        ListChanged();
        // The old and the new entry both change their look, so the whole list window is redrawn.
        if (list_.IsOpen()) InvalidateRect(list_.Window(), nullptr, TRUE);
        return true;
    case CB_GETCURSEL: result = items_.Selection(); return true;
    case CB_SHOWDROPDOWN:
        if (wParam != 0) {
            Open();
        } else {
            Close();
        }
        result = TRUE;
        return true;
    case CB_GETDROPPEDSTATE: result = list_.IsOpen() ? TRUE : FALSE; return true;
    default: return false;
    }
}

}  // namespace platform
