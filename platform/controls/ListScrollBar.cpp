/*
 * Works out the parts of a vertical scroll bar from its rectangle and the list's row counts, and
 * uses the same rectangles for painting and for finding the part under a point. PartAt names the
 * part, and Scrolled turns it into a new first row. The object's own top_ does not change, so a
 * new position needs a new object.
 */
#include "platform/controls/ListScrollBar.h"

#include <algorithm>

#include "platform/controls/ControlPainter.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

constexpr COLORREF kTrack = RGB(224, 224, 224);

// PtInRect leaves out the right and bottom edges, so boxes that touch never both contain a point.
bool Contains(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

void PaintBox(const ControlPainter& painter, const RECT& box)
{
    painter.Fill(box, Shade::Face);
    painter.Frame(box, Shade::Black);
    painter.Edge(RECT { box.left + 1, box.top + 1, box.right - 1, box.bottom - 1 }, Shade::White, Shade::Shadow);
}

}  // namespace

ListScrollBar::ListScrollBar(const RECT& bar, int count, int rows, int top)
    : bar_(bar), count_(count), rows_(std::max(1, rows)), top_(top)
{
}

RECT ListScrollBar::UpBox() const
{
    // In a bar less than two boxes high each box gets half, so they never overlap: a height of 20
    // gives 10 each.
    const int height = std::min<int>(kWidth, (bar_.bottom - bar_.top) / 2);
    return { bar_.left, bar_.top, bar_.right, bar_.top + height };
}

RECT ListScrollBar::DownBox() const
{
    const int height = std::min<int>(kWidth, (bar_.bottom - bar_.top) / 2);
    return { bar_.left, bar_.bottom - height, bar_.right, bar_.bottom };
}

RECT ListScrollBar::Thumb() const
{
    const int trackTop = UpBox().bottom;
    const int trackLength = DownBox().top - trackTop;
    const int size = bar_.right - bar_.left;
    // Nothing to scroll means no thumb, and the test also keeps the division below from dividing
    // by zero.
    if (trackLength < size || MaxTop() == 0) return {};
    // In a bar 16 wide and 100 high the track is 68 long, which leaves the thumb 52 to travel.
    // With 30 rows, 10 shown and top 5, the offset is 52 * 5 / 20 = 13.
    const int offset = (trackLength - size) * std::clamp(top_, 0, MaxTop()) / MaxTop();
    return { bar_.left, trackTop + offset, bar_.right, trackTop + offset + size };
}

ListScrollBar::Part ListScrollBar::PartAt(POINT point) const
{
    if (!Contains(bar_, point)) return Part::None;
    if (Contains(UpBox(), point)) return Part::LineUp;
    if (Contains(DownBox(), point)) return Part::LineDown;
    const RECT thumb = Thumb();
    if (Contains(thumb, point)) return Part::Thumb;
    return point.y < thumb.top ? Part::PageUp : Part::PageDown;
}

int ListScrollBar::Scrolled(Part part) const
{
    int top = top_;
    switch (part) {
    case Part::LineUp:
        top -= 1;
        break;
    case Part::LineDown:
        top += 1;
        break;
    case Part::PageUp:
        top -= rows_;
        break;
    case Part::PageDown:
        top += rows_;
        break;
    default:
        break;
    }
    // The thumb and None come here with top unchanged, so they scroll nowhere.
    return std::clamp(top, 0, MaxTop());
}

void ListScrollBar::Paint(HDC dc) const
{
    ControlPainter painter(dc);
    painter.FillColour(bar_, kTrack);
    const RECT up = UpBox();
    const RECT down = DownBox();
    PaintBox(painter, up);
    PaintBox(painter, down);
    const int arrowLeft = up.left + (up.right - up.left - 7) / 2;
    painter.Picture(arrowLeft, up.top + (up.bottom - up.top - 4) / 2, { "   #   ", "  ###  ", " ##### ", "#######" },
                    { { '#', Shade::Black } });
    painter.Picture(arrowLeft, down.top + (down.bottom - down.top - 4) / 2,
                    { "#######", " ##### ", "  ###  ", "   #   " }, { { '#', Shade::Black } });
    const RECT thumb = Thumb();
    if (thumb.bottom > thumb.top) PaintBox(painter, thumb);
}

}  // namespace platform
