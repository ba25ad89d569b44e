#pragma once
// The open list of a drop-down combo box: a top-level popup (class
// "ComboLBox") that the combo box makes when it opens and destroys when it
// closes. The combo box paints it and takes its mouse input: it holds the
// capture while the list is open, and whatever mouse input reaches the list
// itself is passed on to it.

#include "platform/controls/ControlWindow.h"

namespace platform {

// What an open list shows; the combo box behind it.
class ComboListSource {
public:
    virtual ~ComboListSource() = default;
    virtual void PaintList(HDC dc, const RECT& client) = 0;
    virtual HWND ComboWindow() const = 0;
};

class ComboListWindow final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Attach(ComboListSource* source) { source_ = source; }

protected:
    void Paint(HDC dc, const RECT& client) override;
    void OnFocus(bool /*gained*/) override {}
    bool OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void PassOn(UINT message, WPARAM wParam, LPARAM lParam) const;

    ComboListSource* source_ = nullptr;
};

}  // namespace platform
