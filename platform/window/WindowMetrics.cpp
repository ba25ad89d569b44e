/*
 * Turns a window's style bits into three measures (frame width, caption height, close box or not)
 * and derives both layout and painting from them. For picks the measures, Client, Caption and
 * CloseBox cut a window of a given size into its parts, and WindowFor goes the other way.
 * PaintFrame takes the measures from the record and draws the borders, then the caption, through a
 * FrameCanvas that shifts window coordinates to the surface and clips them.
 */
#include "platform/window/WindowMetrics.h"

#include "platform/text/Font.h"
#include "platform/window/WindowTable.h"

namespace platform {

FrameMetrics FrameMetrics::For(DWORD style, DWORD exStyle, bool child)
{
    FrameMetrics metrics;
    // WS_CAPTION contains the WS_DLGFRAME bit, so the comparison matches only WS_DLGFRAME without
    // WS_BORDER. A window with plain WS_CAPTION falls to the WS_BORDER case and gets frame 1 with
    // caption 18.
    bool dialogFrame = (style & WS_CAPTION) == WS_DLGFRAME || (style & WS_THICKFRAME) != 0 ||
                       (exStyle & WS_EX_DLGMODALFRAME) != 0 || (!child && (style & DS_MODALFRAME) != 0);
    if (dialogFrame) {
        metrics.frame = dialogFrameWidth;
    } else if ((style & WS_BORDER) != 0) {
        metrics.frame = borderWidth;
    }
    if ((style & WS_CAPTION) == WS_CAPTION) {
        metrics.caption = captionHeight;
        metrics.closeBox = (style & WS_SYSMENU) != 0;
    }
    return metrics;
}

Rect FrameMetrics::Client(int width, int height) const
{
    Rect client { frame, frame + caption, width - frame, height - frame };
    // A window smaller than its frame gets an empty client area, not an inverted one: width 6 with
    // frame 4 gives left 4 and right 2, so right becomes 4.
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
    return client;
}

Rect FrameMetrics::Caption(int width) const
{
    if (caption == 0) return {};
    return Rect { frame, frame, width - frame, frame + caption }.Intersect({ 0, 0, width, frame + caption });
}

Rect FrameMetrics::CloseBox(int width) const
{
    if (!closeBox) return {};
    Rect bar = Caption(width);
    // With width 200 and frame 4 the bar runs from 4 to 196 and from 4 to 22 down, which puts the
    // box at 180 to 194 and 6 to 20. In a narrow window the intersection trims it to the bar.
    int right = bar.right - closeBoxMargin;
    int top = bar.top + closeBoxMargin;
    return Rect { right - closeBoxSize, top, right, top + closeBoxSize }.Intersect(bar);
}

Rect FrameMetrics::WindowFor(const Rect& client) const
{
    // Undoes Client: with frame 4 and caption 18, a client of 0, 0, 192, 74 gives -4, -22, 196,
    // 78, a window of 200 by 100.
    return { client.left - frame, client.top - frame - caption, client.right + frame, client.bottom + frame };
}

namespace {

class FrameCanvas {
public:
    FrameCanvas(Surface& surface, Point origin, const Rect& clip) : surface_(surface), origin_(origin), clip_(clip) {}

    // Rectangles in window coordinates.
    void Fill(const Rect& area, Pixel colour) const
    {
        surface_.Fill(area.Offset(origin_.x, origin_.y).Intersect(clip_), colour);
    }
    void Outline(const Rect& area, Pixel colour) const
    {
        Fill({ area.left, area.top, area.right, area.top + 1 }, colour);
        Fill({ area.left, area.bottom - 1, area.right, area.bottom }, colour);
        Fill({ area.left, area.top, area.left + 1, area.bottom }, colour);
        Fill({ area.right - 1, area.top, area.right, area.bottom }, colour);
    }
    void Text(const Font& font, const Rect& area, int x, int y, std::string_view text, Pixel colour) const
    {
        font.Draw(surface_, area.Offset(origin_.x, origin_.y).Intersect(clip_), origin_.x + x, origin_.y + y, text,
                  colour);
    }

private:
    Surface& surface_;
    Point origin_;
    Rect clip_;
};

void PaintBorders(const FrameCanvas& canvas, const FrameMetrics& metrics, const Rect& window)
{
    if (metrics.frame == borderWidth) {
        canvas.Outline(window, frameEdge);
        return;
    }
    // A 4-pixel frame gets grey rings at insets 1 to 3; the outermost ring is left to the dark
    // edge below.
    for (int inset = 1; inset < metrics.frame; ++inset) {
        canvas.Outline({ window.left + inset, window.top + inset, window.right - inset, window.bottom - inset },
                       frameGrey);
    }
    canvas.Outline(window, frameEdge);
}

void PaintCloseBox(const FrameCanvas& canvas, const Rect& box)
{
    canvas.Fill(box, frameGrey);
    canvas.Fill({ box.left, box.top, box.right, box.top + 1 }, 0xFFFFFF);
    canvas.Fill({ box.left, box.top, box.left + 1, box.bottom }, 0xFFFFFF);
    canvas.Fill({ box.left, box.bottom - 1, box.right, box.bottom }, frameShadow);
    canvas.Fill({ box.right - 1, box.top, box.right, box.bottom }, frameShadow);
    // The cross: two diagonals, two pixels thick, inside a margin of 4.
    int size = box.Width() < box.Height() ? box.Width() : box.Height();
    // A full box of 14 gives rows 4 to 9; one trimmed to 8 or less gets no cross.
    for (int i = 4; i < size - 4; ++i) {
        canvas.Fill({ box.left + i, box.top + i, box.left + i + 2, box.top + i + 1 }, frameEdge);
        canvas.Fill({ box.right - i - 2, box.top + i, box.right - i, box.top + i + 1 }, frameEdge);
    }
}

void PaintCaption(const FrameCanvas& canvas, const FrameMetrics& metrics, const WindowRecord& record, int width)
{
    Rect bar = metrics.Caption(width);
    canvas.Fill(bar, captionBlue);
    Rect box = metrics.CloseBox(width);
    if (!box.IsEmpty()) PaintCloseBox(canvas, box);

    const Font* font = Font::System();
    if (font == nullptr || record.text.empty()) return;
    // The title is centred in the space the close box leaves, not in the whole bar. With 172
    // pixels free from 6 on, a title 100 wide starts at 42. A title that is too wide starts at the
    // left edge, so its beginning shows and the clip cuts its end.
    Rect textArea { bar.left + 2, bar.top, box.IsEmpty() ? bar.right - 2 : box.left - 2, bar.bottom };
    int textWidth = font->TextWidth(record.text);
    int x = textArea.left + (textArea.Width() - textWidth) / 2;
    if (x < textArea.left) x = textArea.left;
    int y = bar.top + (bar.Height() - font->Height()) / 2;
    canvas.Text(*font, textArea, x, y, record.text, captionText);
}

}  // namespace

void PaintFrame(const WindowRecord& record, Surface& surface, Point origin, const Rect& clip)
{
    FrameMetrics metrics = record.Frame();
    if (metrics.frame == 0 && metrics.caption == 0) return;
    FrameCanvas canvas(surface, origin, clip.Intersect(surface.Bounds()));
    Rect window { 0, 0, record.rect.Width(), record.rect.Height() };
    PaintBorders(canvas, metrics, window);
    if (metrics.caption > 0) PaintCaption(canvas, metrics, record, window.Width());
}

}  // namespace platform
