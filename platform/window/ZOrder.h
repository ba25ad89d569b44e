#pragma once
// The z-order of the top-level windows, top first. Two rules hold at all
// times: topmost windows (WS_EX_TOPMOST, or owned by a topmost window) lie
// above all others, and an owned window lies above its owner. A window moves
// together with the windows it owns. ZOrder.cpp also holds the calls on the
// window tree and its order (GetParent, GetWindow, GetTopWindow).

#include <vector>

#include "platform/window/WindowTable.h"

namespace platform {

class ZOrder {
public:
    explicit ZOrder(const WindowTable& table) : table_(table) {}

    const std::vector<HWND>& Windows() const { return windows_; }
    bool IsTopmost(HWND window) const;

    // A new window goes to the top of its band.
    void Insert(HWND window);
    void Remove(HWND window);
    void BringToTop(HWND window);
    void SendToBottom(HWND window);
    // Just below `above` (a top-level window), as far as the rules allow.
    void PlaceBelow(HWND window, HWND above);
    // Restores the rules after a window's topmost flag changed.
    void Normalize();
    void Clear() { windows_.clear(); }

private:
    enum class Place { Top, Bottom, Below };
    void Move(HWND window, Place place, HWND above);
    std::vector<HWND> TakeGroup(HWND window);
    bool Owns(HWND owner, HWND window) const;
    std::size_t TopmostCount() const;
    std::size_t IndexOf(HWND window) const;

    const WindowTable& table_;
    std::vector<HWND> windows_;
};

}  // namespace platform
