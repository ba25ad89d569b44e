/*
 * Turns mouse, keyboard and EM_ messages into changes to one line of text, its caret and its
 * selection. Typing and deleting change edit_ first; Changed then copies the result to the window
 * text, scrolls, repaints and notifies the parent. Text set from outside runs the other way, from
 * the window into edit_, through OnTextChanged. Painting, clicks and scrolling all take their
 * positions from BoundaryX, so the caret is drawn where a click would place it.
 */
#include "platform/controls/EditControl.h"

#include <algorithm>
#include <utility>

#include "platform/controls/ControlPainter.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

constexpr int textMargin = 2;  // between the client edge and the text
constexpr int largestLimit = 0x7FFFFFFE;

bool ShiftDown()
{
    // GetKeyState sets the high bit of its signed result while the key is down, so a negative
    // value means pressed.
    return GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
}

}  // namespace

void EditText::SetText(std::string text)
{
    text_ = std::move(text);
    anchor_ = caret_ = 0;
}

int EditText::Clamp(int position) const
{
    return std::clamp(position, 0, Length());
}

void EditText::Select(int anchor, int caret)
{
    anchor_ = Clamp(anchor);
    caret_ = Clamp(caret);
}

void EditText::MoveCaret(int position, bool extend)
{
    caret_ = Clamp(position);
    if (!extend) anchor_ = caret_;
}

void EditText::StepCaret(int delta, bool extend)
{
    if (!extend && HasSelection()) {
        MoveCaret(delta < 0 ? SelectionStart() : SelectionEnd(), false);
        return;
    }
    // The sum may be -1 or one past the end; MoveCaret clamps it, so a step at either end leaves
    // the caret in place.
    MoveCaret(caret_ + delta, extend);
}

// Works on a copy, so a caller can test the result before committing to it. With 1 to 3 selected
// in "hello", inserting "X" gives "h" + "X" + "lo" = "hXlo".
std::string EditText::WithReplacement(std::string_view insert) const
{
    std::string result = text_.substr(0, static_cast<std::size_t>(SelectionStart()));
    result.append(insert);
    result.append(text_, static_cast<std::size_t>(SelectionEnd()));
    return result;
}

void EditText::Replace(std::string_view insert)
{
    int start = SelectionStart();
    text_ = WithReplacement(insert);
    anchor_ = caret_ = start + static_cast<int>(insert.size());
}

bool EditText::DeleteBackward()
{
    if (!HasSelection()) {
        if (caret_ == 0) return false;
        // Selects the one character before the caret, so that Replace removes it and leaves the
        // caret where that character began.
        anchor_ = caret_ - 1;
    }
    Replace({});
    return true;
}

bool EditText::DeleteForward()
{
    if (!HasSelection()) {
        if (caret_ == Length()) return false;
        // Here the anchor goes past the caret, so the selection starts at the caret and the caret
        // does not move.
        anchor_ = caret_ + 1;
    }
    Replace({});
    return true;
}

void EditControl::OnCreate()
{
    // Takes over the text the window was created with. This does not go through OnTextChanged, so
    // the parent gets no EN_CHANGE for it.
    edit_.SetText(Text());
}

std::string EditControl::Shown(const std::string& text) const
{
    // One '*' for each char keeps the length equal, so positions in the real text also hold in the
    // shown text. Whatever measures or draws the text must pass it through here, or the caret
    // would drift from the stars.
    return (Style() & ES_PASSWORD) != 0 ? std::string(text.size(), '*') : text;
}

bool EditControl::Fits(const std::string& text) const
{
    if ((Style() & ES_AUTOHSCROLL) != 0) return true;
    // The margin counts on both sides: a client 100 wide leaves 96 pixels for text.
    return Metrics().Width(Shown(text)) <= ClientRect().right - 2 * textMargin;
}

int EditControl::TextTop() const
{
    return std::max(0, (ClientRect().bottom - Metrics().Height()) / 2);
}

// The position must lie from 0 to the text's length, as substr throws beyond it. The whole prefix
// is measured, not single characters added up.
int EditControl::BoundaryX(int position) const
{
    std::string before = edit_.Text().substr(0, static_cast<std::size_t>(position));
    return textMargin - scroll_ + Metrics().Width(Shown(before));
}

// The character boundary nearest to x: boundaries only move right as the
// position grows, so a binary search finds the first one at or after x.
int EditControl::PositionAt(int x) const
{
    int low = 0;
    int high = edit_.Length();
    while (low < high) {
        int middle = (low + high) / 2;
        if (BoundaryX(middle) < x) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // Picks the nearer of the two boundaries around x; a tie goes right. Between 10 and 18, x = 13
    // gives the left one (3 < 5) and x = 14 the right one. Past the text's end the right side is
    // negative, so the end is kept.
    if (low > 0 && x - BoundaryX(low - 1) < BoundaryX(low) - x) return low - 1;
    return low;
}

void EditControl::OnMouseDown(POINT point)
{
    if (!Focused()) SetFocus(Handle());
    // Without Shift this also moves the anchor to the click, and a following drag extends from
    // there.
    edit_.MoveCaret(PositionAt(point.x), ShiftDown());
    dragging_ = true;
    // With the capture, moves and the release still arrive when the pointer leaves the field
    // during a drag.
    SetCapture(Handle());
    CaretMoved();
}

void EditControl::OnMouseMove(POINT point)
{
    if (!dragging_) return;
    edit_.MoveCaret(PositionAt(point.x), true);
    CaretMoved();
}

void EditControl::OnMouseUp(POINT /*point*/)
{
    if (!dragging_) return;
    dragging_ = false;
    // Releases only its own capture, since another window may have taken it meanwhile.
    if (GetCapture() == Handle()) ReleaseCapture();
}

bool EditControl::OnKeyDown(UINT key, bool alt)
{
    if (alt) return false;
    const bool extend = ShiftDown();
    switch (key) {
    case VK_LEFT: edit_.StepCaret(-1, extend); break;
    case VK_RIGHT: edit_.StepCaret(1, extend); break;
    case VK_HOME: edit_.MoveCaret(0, extend); break;
    case VK_END: edit_.MoveCaret(edit_.Length(), extend); break;
    case VK_DELETE:
        // Changed already ends in CaretMoved, so this case returns instead of breaking. The key
        // counts as handled even when there was nothing to delete.
        if (edit_.DeleteForward()) Changed();
        return true;
    default: return false;
    }
    CaretMoved();
    return true;
}

bool EditControl::OnChar(char character)
{
    if (character == '\b') {
        if (edit_.DeleteBackward()) Changed();
        return true;
    }
    // The cast matters where char is signed: characters from 0x80 up would be negative and refused
    // as control characters.
    if (static_cast<unsigned char>(character) < 0x20 || character == 0x7F) return false;
    Insert(character);
    return true;
}

// A character that would pass the limit or (without ES_AUTOHSCROLL) not fit
// the field is refused, as the system refuses it.
void EditControl::Insert(char character)
{
    const std::string_view typed(&character, 1);
    std::string after = edit_.WithReplacement(typed);
    // The length is that after replacing the selection: at a limit of 5, a full field refuses a
    // character, but with 2 characters selected the result is 4 long and passes.
    if (static_cast<int>(after.size()) > limit_ || !Fits(after)) return;
    edit_.Replace(typed);
    Changed();
}

// The window text follows the edit; then the parent hears of it.
void EditControl::Changed()
{
    // Calling DefWindowProc directly, not sending WM_SETTEXT, avoids OnTextChanged, which would
    // put the caret back at 0 and notify a second time.
    DefWindowProc(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(edit_.Text().c_str()));
    CaretMoved();
    // Comes last, as the parent may read the text or destroy the window in answer.
    NotifyParent(EN_CHANGE);
}

void EditControl::CaretMoved()
{
    ScrollToCaret();
    Repaint();
}

void EditControl::ScrollToCaret()
{
    if ((Style() & ES_AUTOHSCROLL) == 0) {
        scroll_ = 0;
        return;
    }
    const int visible = std::max(1, ClientRect().right - 2 * textMargin);
    // Adding the scroll back and taking the margin off gives the caret's distance from the start
    // of the text, whatever the current scroll.
    const int caret = BoundaryX(edit_.Caret()) + scroll_ - textMargin;
    if (caret < scroll_) scroll_ = caret;
    // With 96 visible pixels and the caret at 120, scroll_ becomes 25 and the caret is drawn at 2
    // - 25 + 120 = 97, the last column before the right margin.
    if (caret > scroll_ + visible - 1) scroll_ = caret - visible + 1;
}

void EditControl::OnTextChanged()
{
    edit_.SetText(Text());
    scroll_ = 0;
    Repaint();
    NotifyParent(EN_CHANGE);
}

void EditControl::Paint(HDC dc, const RECT& client)
{
    ControlPainter painter(dc);
    painter.Fill(client, Shade::White);
    const int top = TextTop();
    const int height = Metrics().Height();
    // The order matters: the whole text first, the selected part over it, the caret on top.
    painter.TextAt(textMargin - scroll_, top, Shown(edit_.Text()), Enabled() ? controlText : controlGrayText);
    if (!Focused() || !Enabled()) return;
    if (edit_.HasSelection()) PaintSelection(dc, top, height);
    const int caret = BoundaryX(edit_.Caret());
    painter.Fill(RECT { caret, top, caret + 1, top + height }, Shade::Black);
}

void EditControl::PaintSelection(HDC dc, int top, int height) const
{
    ControlPainter painter(dc);
    const int left = BoundaryX(edit_.SelectionStart());
    const int right = BoundaryX(edit_.SelectionEnd());
    painter.FillColour(RECT { left, top, right, top + height }, selectionBackground);
    const std::string& text = edit_.Text();
    const std::string selected = text.substr(static_cast<std::size_t>(edit_.SelectionStart()),
                                             static_cast<std::size_t>(edit_.SelectionEnd() - edit_.SelectionStart()));
    painter.TextAt(left, top, Shown(selected), selectionText);
}

bool EditControl::OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case EM_SETSEL: result = SetSelection(wParam, lParam); return true;
    case EM_GETSEL: result = GetSelection(wParam, lParam); return true;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. The minimum is taken while the value is still unsigned,
        // so a huge wParam cannot turn negative in the cast.
        limit_ = wParam == 0 ? largestLimit : static_cast<int>(std::min<WPARAM>(wParam, largestLimit));
        return true;
    default: return false;
    }
}

// wParam the start, lParam the end; an end below 0 or past the text means
// the text's end, a start of -1 keeps the caret and selects nothing.
LRESULT EditControl::SetSelection(WPARAM wParam, LPARAM lParam)
{
    // wParam is unsigned; the signed cast makes -1 recognisable and lets other negative starts
    // clamp to 0.
    const auto start = static_cast<std::intptr_t>(wParam);
    if (start == -1) {
        edit_.MoveCaret(edit_.Caret(), false);
    } else {
        const std::intptr_t length = edit_.Length();
        const std::intptr_t end = lParam < 0 || lParam > length ? length : lParam;
        // The start becomes the anchor and the end the caret: in a text of 5, (1, -1) selects 1 to
        // 5 with the caret at 5.
        edit_.Select(static_cast<int>(std::clamp<std::intptr_t>(start, 0, length)), static_cast<int>(end));
    }
    CaretMoved();
    return 0;
}

// The start in the low word and the end in the high word; wParam and
// lParam, when not null, point to DWORDs that receive them as well.
LRESULT EditControl::GetSelection(WPARAM wParam, LPARAM lParam) const
{
    const auto start = static_cast<DWORD>(edit_.SelectionStart());
    const auto end = static_cast<DWORD>(edit_.SelectionEnd());
    if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
    if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
    // A selection from 2 to 5 gives 0x00050002. Each half has 16 bits, so larger positions come
    // whole only through the pointers.
    return MAKELPARAM(static_cast<int>(start), static_cast<int>(end));
}

}  // namespace platform
