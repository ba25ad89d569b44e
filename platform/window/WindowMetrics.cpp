#include "platform/window/WindowMetrics.h"

namespace platform {

FrameMetrics FrameMetrics::For(DWORD style, DWORD exStyle, bool child)
{
    FrameMetrics metrics;
    bool dialogFrame = (style & WS_CAPTION) == WS_DLGFRAME || (style & WS_THICKFRAME) != 0 ||
                       (exStyle & WS_EX_DLGMODALFRAME) != 0 || (!child && (style & DS_MODALFRAME) != 0);
    if (dialogFrame) {
        metrics.frame = kDialogFrameWidth;
    } else if ((style & WS_BORDER) != 0) {
        metrics.frame = kBorderWidth;
    }
    if ((style & WS_CAPTION) == WS_CAPTION) {
        metrics.caption = kCaptionHeight;
        metrics.closeBox = (style & WS_SYSMENU) != 0;
    }
    return metrics;
}

Rect FrameMetrics::Client(int width, int height) const
{
    Rect client { frame, frame + caption, width - frame, height - frame };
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
    int right = bar.right - kCloseBoxMargin;
    int top = bar.top + kCloseBoxMargin;
    return Rect { right - kCloseBoxSize, top, right, top + kCloseBoxSize }.Intersect(bar);
}

Rect FrameMetrics::WindowFor(const Rect& client) const
{
    return { client.left - frame, client.top - frame - caption, client.right + frame, client.bottom + frame };
}

}  // namespace platform
