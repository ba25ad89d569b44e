/*
 * Draws a window's frame straight onto a surface, borders first and the caption over them.
 * PaintFrame takes the metrics from the record and wraps surface, origin and clip in a canvas. The
 * painting helpers then work in window coordinates, with (0, 0) at the window's top-left, and the
 * canvas shifts and clips each rectangle.
 */
#include "platform/window/FramePainter.h"

#include "platform/text/Font.h"

namespace platform {
namespace {

// Keeps a reference to the surface, so it must not outlive it. The clip is in surface coordinates,
// unlike the areas passed to the methods.
class FrameCanvas {
public:
    FrameCanvas(Surface& surface, Point origin, const Rect& clip) : surface_(surface), origin_(origin), clip_(clip) {}

    // Rectangles in window coordinates.
    void Fill(const Rect& area, Pixel colour) const
    {
        surface_.Fill(area.Offset(origin_.x, origin_.y).Intersect(clip_), colour);
    }
    // Four strips one pixel thick just inside the area; right and bottom are exclusive, hence the
    // -1.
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
    if (metrics.frame == kBorderWidth) {
        canvas.Outline(window, kFrameEdge);
        return;
    }
    // One ring per pixel of frame width, from the second pixel inwards: a frame of 3 gets grey
    // rings at insets 1 and 2, and the dark edge at 0 afterwards.
    for (int inset = 1; inset < metrics.frame; ++inset) {
        canvas.Outline({ window.left + inset, window.top + inset, window.right - inset, window.bottom - inset },
                       kFrameGrey);
    }
    canvas.Outline(window, kFrameEdge);
}

void PaintCloseBox(const FrameCanvas& canvas, const Rect& box)
{
    canvas.Fill(box, kFrameGrey);
    canvas.Fill({ box.left, box.top, box.right, box.top + 1 }, 0xFFFFFF);
    canvas.Fill({ box.left, box.top, box.left + 1, box.bottom }, 0xFFFFFF);
    // Drawn after the white edges, so the shadow takes the corners they share.
    canvas.Fill({ box.left, box.bottom - 1, box.right, box.bottom }, kFrameShadow);
    canvas.Fill({ box.right - 1, box.top, box.right, box.bottom }, kFrameShadow);
    // The cross: two diagonals, two pixels thick, inside a margin of 4.
    int size = box.Width() < box.Height() ? box.Width() : box.Height();
    // A box whose shorter side is 8 or less gets no cross, as the loop does not run.
    for (int i = 4; i < size - 4; ++i) {
        canvas.Fill({ box.left + i, box.top + i, box.left + i + 2, box.top + i + 1 }, kFrameEdge);
        canvas.Fill({ box.right - i - 2, box.top + i, box.right - i, box.top + i + 1 }, kFrameEdge);
    }
}

void PaintCaption(const FrameCanvas& canvas, const FrameMetrics& metrics, const WindowRecord& record, int width)
{
    Rect bar = metrics.Caption(width);
    canvas.Fill(bar, kCaptionBlue);
    Rect box = metrics.CloseBox(width);
    if (!box.IsEmpty()) PaintCloseBox(canvas, box);

    const Font* font = Font::System();
    if (font == nullptr || record.text.empty()) return;
    // Keeps two pixels free on the left and before the close box, or before the bar's end when
    // there is no box.
    Rect textArea { bar.left + 2, bar.top, box.IsEmpty() ? bar.right - 2 : box.left - 2, bar.bottom };
    int textWidth = font->TextWidth(record.text);
    int x = textArea.left + (textArea.Width() - textWidth) / 2;
    // A title wider than its area starts at the left, so that its beginning shows and its end is
    // clipped. With an area of 100, a text of 60 starts 20 in; one of 140 would start at -20 and
    // is moved to 0.
    if (x < textArea.left) x = textArea.left;
    int y = bar.top + (bar.Height() - font->Height()) / 2;
    canvas.Text(*font, textArea, x, y, record.text, kCaptionText);
}

}  // namespace

void PaintFrame(const WindowRecord& record, Surface& surface, Point origin, const Rect& clip)
{
    FrameMetrics metrics = record.Frame();
    if (metrics.frame == 0 && metrics.caption == 0) return;
    // Limiting the clip to the surface here keeps all later drawing within its bounds.
    FrameCanvas canvas(surface, origin, clip.Intersect(surface.Bounds()));
    Rect window { 0, 0, record.rect.Width(), record.rect.Height() };
    PaintBorders(canvas, metrics, window);
    if (metrics.caption > 0) PaintCaption(canvas, metrics, record, window.Width());
}

}  // namespace platform
