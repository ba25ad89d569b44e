/*
 * Either hands the measuring and drawing of an entry to the combo box's parent or settles it here;
 * OwnerDrawn reads the window style again on each call to decide. The parent is reached with
 * SendMessage, so its answer is complete by the time Measure reads the height back or Draw
 * returns.
 */
#include "platform/controls/ComboItemPainter.h"

#include "platform/controls/ControlColours.h"
#include "platform/controls/ControlPainter.h"
#include "platform/win/WinApi.h"

namespace platform {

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
    // The suggested height goes in as the starting value, so a parent that leaves the structure
    // alone keeps it. An itemId of -1 becomes 0xFFFFFFFF in the unsigned field.
    MEASUREITEMSTRUCT measure { ODT_COMBOBOX, id, static_cast<UINT>(itemId), static_cast<UINT>(client.right),
                                suggestedHeight, 0 };
    SendMessage(GetParent(combo_), WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure));
    return measure.itemHeight > 0 ? measure.itemHeight : suggestedHeight;
}

void ComboItemPainter::Draw(const ComboItemPaint& item) const
{
    if (!OwnerDrawn()) {
        DrawPlain(item);
        return;
    }
    const UINT id = static_cast<UINT>(GetDlgCtrlID(combo_));
    DRAWITEMSTRUCT draw { ODT_COMBOBOX, id, static_cast<UINT>(item.index), item.action, item.state, combo_,
                          item.dc, item.rect, item.data };
    SendMessage(GetParent(combo_), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&draw));
}

void ComboItemPainter::DrawPlain(const ComboItemPaint& item) const
{
    ControlPainter painter(item.dc);
    const bool selected = (item.state & ODS_SELECTED) != 0;
    if (selected) {
        painter.FillColour(item.rect, kSelectionBackground);
    } else {
        painter.Fill(item.rect, Shade::White);
    }
    // Disabled wins over selected: an entry with both bits set gets grey text on the selection
    // background.
    const COLORREF colour = (item.state & ODS_DISABLED) != 0 ? kControlGrayText
                            : selected                       ? kSelectionText
                                                             : kControlText;
    RECT text { item.rect.left + 2, item.rect.top, item.rect.right, item.rect.bottom };
    // DT_NOPREFIX keeps an '&' in an entry visible instead of turning it into an underline.
    painter.Text(item.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, colour);
}

}  // namespace platform
