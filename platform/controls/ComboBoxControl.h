#pragma once
// The COMBOBOX class as a drop-down list (CBS_DROPDOWNLIST): a selection
// field with a drop button, and a list that opens below it (see
// ComboDropList). Owner-drawn lists (CBS_OWNERDRAWFIXED) have their parent
// measure their entries once, on creation, and draw them (ComboItemPainter);
// a list without CBS_HASSTRINGS keeps CB_ADDSTRING's lParam as item data and
// hands it back through CB_GETLBTEXT. A click, Alt+Down, Alt+Up or F4 opens
// and closes the list; Enter and Esc close it; Up and Down (Left and Right,
// Home, End, Page Up and Page Down as well) change the selection whether it
// is open or not, with CBN_SELCHANGE; a click on an entry selects it and
// closes the list.

#include "platform/controls/ComboDropList.h"
#include "platform/controls/ComboItemPainter.h"
#include "platform/controls/ComboItems.h"
#include "platform/controls/ComboListWindow.h"
#include "platform/controls/ControlWindow.h"

namespace platform {

class ComboBoxControl final : public ControlWindow, private ComboListSource {
public:
    using ControlWindow::ControlWindow;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Paint(HDC dc, const RECT& client) override;
    LRESULT DialogCode() const override;
    void OnFocus(bool gained) override;
    void OnMouseDown(POINT point) override;
    void OnMouseUp(POINT point) override;
    bool OnKeyDown(UINT key, bool alt) override;
    bool OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void PaintList(HDC dc, const RECT& client) override;
    HWND ComboWindow() const override { return Handle(); }

    ComboItemPainter Painter() const { return ComboItemPainter(Handle()); }
    bool HasStrings() const;
    RECT FieldItemRect() const;
    UINT FieldState(bool focused) const;
    UINT ListState(int index) const;
    ComboItemPaint ItemPaint(HDC dc, int index, UINT action, UINT state, const RECT& rect) const;
    void DrawFieldFocus(bool gained) const;
    void DrawListEntry(int index, UINT action) const;

    void Open();
    void Close(bool notify = true);
    void Toggle();
    void Step(int delta);
    void Choose(int index);
    void ChangeSelection(int index);
    void ListChanged();

    bool ItemMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool SelectionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    ComboItem ItemOf(LPARAM lParam) const;

    ComboItems items_;
    ComboDropList list_;
    UINT fieldItemHeight_ = 16;
    UINT listItemHeight_ = 16;
    int droppedHeight_ = 0;   // the whole height the template gives, list included
    bool buttonPushed_ = false;
};

}  // namespace platform
