/*
 * Draws into a device context that the caller owns. The stock-shade fills and lines end in
 * FillRect, and Edge and Picture are put together from one-pixel lines. The text methods leave
 * their text colour and transparent mode set in the context, whereas FontSelection restores the
 * font it replaced.
 */
#include "platform/controls/ControlPainter.h"

#include "platform/win/WinApi.h"

namespace platform {
namespace {

HBRUSH BrushOf(Shade shade)
{
    switch (shade) {
    case Shade::White: return GetStockObject(WHITE_BRUSH);
    case Shade::Face: return GetStockObject(LTGRAY_BRUSH);
    case Shade::Shadow: return GetStockObject(GRAY_BRUSH);
    case Shade::Black: break;
    }
    return GetStockObject(BLACK_BRUSH);
}

const Shade* ShadeOf(char pixel, ControlPainter::Palette palette)
{
    for (const auto& entry : palette) {
        // The pointer leads into the caller's palette list, so it may be used only while that list
        // lives. The first matching entry wins.
        if (entry.first == pixel) return &entry.second;
    }
    return nullptr;
}

}  // namespace

FontSelection::FontSelection(HDC dc, HFONT font) : dc_(dc)
{
    // previous_ stays null when no font was selected, which tells the destructor that there is
    // nothing to put back.
    if (font != nullptr) previous_ = SelectObject(dc, font);
}

FontSelection::~FontSelection()
{
    if (previous_ != nullptr) SelectObject(dc_, previous_);
}

void ControlPainter::Fill(const RECT& area, Shade shade) const
{
    FillRect(dc_, &area, BrushOf(shade));
}

void ControlPainter::FillColour(const RECT& area, COLORREF colour) const
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &area, brush);
    // Unlike the stock brushes, this one was created here and must be deleted, or each call would
    // leak a GDI object.
    DeleteObject(brush);
}

void ControlPainter::Frame(const RECT& area, Shade shade) const
{
    FrameRect(dc_, &area, BrushOf(shade));
}

void ControlPainter::HorizontalLine(int left, int right, int y, Shade shade) const
{
    // An empty or reversed span draws nothing, so Edge can pass on very small areas unchecked.
    if (right > left) Fill(RECT { left, y, right, y + 1 }, shade);
}

void ControlPainter::VerticalLine(int x, int top, int bottom, Shade shade) const
{
    if (bottom > top) Fill(RECT { x, top, x + 1, bottom }, shade);
}

void ControlPainter::Edge(const RECT& area, Shade topLeft, Shade bottomRight) const
{
    // The bottomRight shade gets the top-right and bottom-left corners. For { 0, 0, 4, 3 },
    // topLeft covers columns 0 to 2 of row 0 and rows 0 to 1 of column 0; the rest of the border
    // is bottomRight.
    HorizontalLine(area.left, area.right - 1, area.top, topLeft);
    VerticalLine(area.left, area.top, area.bottom - 1, topLeft);
    HorizontalLine(area.left, area.right, area.bottom - 1, bottomRight);
    VerticalLine(area.right - 1, area.top, area.bottom - 1, bottomRight);
}

void ControlPainter::Picture(int x, int y, std::initializer_list<std::string_view> rows, Palette palette) const
{
    int row = 0;
    for (std::string_view pixels : rows) {
        std::size_t start = 0;
        while (start < pixels.size()) {
            // Equal neighbours are joined into one line: " ##### " is a blank run, one line from x
            // + 1 up to but not including x + 6, and another blank run.
            std::size_t end = start + 1;
            while (end < pixels.size() && pixels[end] == pixels[start]) ++end;
            if (const Shade* shade = ShadeOf(pixels[start], palette)) {
                HorizontalLine(x + static_cast<int>(start), x + static_cast<int>(end), y + row, *shade);
            }
            start = end;
        }
        ++row;
    }
}

void ControlPainter::Text(std::string_view text, RECT area, UINT format, COLORREF colour) const
{
    SetTextColor(dc_, colour);
    SetBkMode(dc_, TRANSPARENT);
    // The length is passed because a string_view need not end in a NUL. area is a copy, so the
    // caller's rectangle stays as it was whatever DrawText does to it.
    DrawText(dc_, text.data(), static_cast<int>(text.size()), &area, format);
}

void ControlPainter::TextAt(int x, int y, std::string_view text, COLORREF colour) const
{
    SetTextColor(dc_, colour);
    SetBkMode(dc_, TRANSPARENT);
    TextOut(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

void ControlPainter::FocusRect(const RECT& area) const
{
    DrawFocusRect(dc_, &area);
}

}  // namespace platform
