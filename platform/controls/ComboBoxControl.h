#pragma once
// The COMBOBOX class as a drop-down list (CBS_DROPDOWNLIST): a selection
// field with a drop button, and a list that opens below it (see
// ComboDropList). Owner-drawn lists (CBS_OWNERDRAWFIXED) have their parent
// measure their entries once, on creation (WM_MEASUREITEM), and draw them
// (WM_DRAWITEM with a DRAWITEMSTRUCT: CtlType ODT_COMBOBOX, the control's id,
// the entry's index, ODA_ action and ODS_ state, the device context and
// rectangle to draw in, the entry's item data); any other list draws its
// entries' text itself. A list without CBS_HASSTRINGS keeps CB_ADDSTRING's
// lParam as item data and hands it back through CB_GETLBTEXT. A click,
// Alt+Down, Alt+Up or F4 opens and closes the list; Enter and Esc close it;
// Up and Down (Left and Right, Home, End, Page Up and Page Down as well)
// change the selection whether it is open or not, with CBN_SELCHANGE; a
// click on an entry selects it and closes the list.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/ComboDropList.h"
#include "platform/controls/ControlWindow.h"

namespace platform {

// The entries of a combo box and its selection. Each entry has its 32-bit
// item data (CB_ADDSTRING's lParam in a list without strings) and, in a list
// with strings, its text. Knows nothing of windows.
struct ComboItem {
    std::uintptr_t data = 0;
    std::string text;
};

class ComboItems {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Holds(int index) const { return index >= 0 && index < Count(); }
    const ComboItem& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
    ComboItem& At(int index) { return items_[static_cast<std::size_t>(index)]; }

    // Returns the new entry's index.
    int Add(ComboItem item);
    // At index (-1: at the end); returns the index, or -1 when index is out of range.
    int Insert(int index, ComboItem item);
    // Returns the number of entries left, or -1 when index is out of range.
    int Remove(int index);
    void Clear();

    // CB_GETLBTEXT and CB_GETLBTEXTLEN: a list with strings copies the text
    // with its NUL, one without copies the entry's pointer-sized item data. The
    // length, or -1 when index is out of range.
    int CopyEntry(int index, char* buffer, bool hasStrings) const;
    int EntryLength(int index, bool hasStrings) const;

    int Selection() const { return selection_; }
    // -1 or an index out of range selects nothing and returns false.
    bool Select(int index);

private:
    std::vector<ComboItem> items_;
    int selection_ = -1;
};

class ComboBoxControl final : public ControlWindow, private ComboListSource {
public:
    using ControlWindow::ControlWindow;

    static constexpr int buttonWidth = 16;
    // The selection field's entry rectangle lies this far inside the control.
    static constexpr int fieldInset = 3;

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

    bool OwnerDrawn() const;
    bool HasStrings() const;
    RECT FieldItemRect() const;
    UINT FieldState(bool focused) const;
    UINT ListState(int index) const;
    // Entry index drawn by the parent (owner-drawn) or by the control.
    void DrawItem(HDC dc, int index, UINT action, UINT state, const RECT& rect) const;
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
    int droppedHeight_ = 0;  // the whole height the template gives, list included
    bool buttonPushed_ = false;
};

}  // namespace platform
