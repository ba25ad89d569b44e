// The framework's demo program through the SDL backend: an ordinary window
// with an SDL window of its own, where mouse and keyboard reach it.

#include <signal.h>

#include "platform/window/WindowMetrics.h"
#include "tests/desktop/DesktopTest.h"

namespace desktop {
namespace {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t blue = 0x0000FF;
// Counted over the whole screen, so nothing else on it may be pure blue: 400 pixels.
constexpr int squarePixels = 20 * 20;
// The demo's window rectangle.
constexpr int demoLeft = 40;
constexpr int demoTop = 40;
constexpr int demoWidth = 320;
constexpr int demoHeight = 240;

class DemoOnDisplay : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A skip or fatal failure in the base class only returns from its own SetUp, so it has to
        // be asked for here; otherwise the demo would be started without a server or probe.
        if (IsSkipped() || HasFatalFailure()) return;
        demo_ = StartProgram(SDL_DEMO_PROGRAM, {});
        ASSERT_TRUE(WaitUntil(showLimit, [&] { return (window_ = Probe().Find("Framework Demo")).has_value(); }))
            << ErrorOutput();
    }

    // A screen point inside the demo's frame: window coordinates plus the window's place.
    static std::string X(int windowX) { return std::to_string(demoLeft + windowX); }
    // Y(10) gives "50": text, as xdotool takes it on its command line.
    static std::string Y(int windowY) { return std::to_string(demoTop + windowY); }

    std::unique_ptr<ChildProcess> demo_;
    std::optional<XWindowInfo> window_;
};

TEST_F(DemoOnDisplay, ShowsItsOwnPixelsAtItsPlaceAndAKeyEndsIt)
{
    EXPECT_EQ(window_->x, demoLeft);
    EXPECT_EQ(window_->y, demoTop);
    EXPECT_EQ(window_->width, demoWidth);
    EXPECT_EQ(window_->height, demoHeight);
    EXPECT_FALSE(window_->overrideRedirect);

    platform::FrameMetrics frame = platform::FrameMetrics::For(WS_OVERLAPPEDWINDOW, 0, false);
    // Client answers in window coordinates; the offset by 40 each way makes them screen
    // coordinates.
    platform::Rect client = frame.Client(demoWidth, demoHeight).Offset(demoLeft, demoTop);
    ScreenImage screen;
    // The window can be on the display before its contents are drawn, so the picture is taken
    // again until the whole square is there.
    bool shown = WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(blue) == squarePixels;
    });
    EXPECT_TRUE(shown) << screen.Count(blue) << " blue pixels";
    // right and bottom lie just past the client area, hence the - 1 for its last pixel.
    EXPECT_EQ(screen.At(client.right - 1, client.bottom - 1), white);
    // The pixels diagonally next to the window's corners, (39, 39) and (360, 280), must still show
    // the black root window.
    EXPECT_EQ(screen.At(demoLeft - 1, demoTop - 1), 0x000000u);
    EXPECT_EQ(screen.At(demoLeft + demoWidth, demoTop + demoHeight), 0x000000u);

    // The key goes to whichever window has the focus, so it must not be sent before the demo has
    // it.
    ASSERT_TRUE(WaitForKeyboard("Framework Demo")) << "the demo never had the keyboard";
    EXPECT_TRUE(Xdotool({ "key", "x" }));
    // A demo that still runs gives nullopt, which differs from 0 and so fails just as a bad exit
    // status does.
    EXPECT_EQ(demo_->WaitForExit(endLimit), 0) << ErrorOutput();
}

TEST_F(DemoOnDisplay, ClickOnItsCloseBoxEndsIt)
{
    platform::Rect box = platform::FrameMetrics::For(WS_OVERLAPPEDWINDOW, 0, false).CloseBox(demoWidth);
    // The middle of an empty box would be no place to click.
    ASSERT_FALSE(box.IsEmpty());
    int x = (box.left + box.right) / 2;
    int y = (box.top + box.bottom) / 2;
    EXPECT_TRUE(Xdotool({ "mousemove", X(x), Y(y), "click", "1" }));
    EXPECT_EQ(demo_->WaitForExit(endLimit), 0) << ErrorOutput();
}

TEST_F(DemoOnDisplay, DraggedByItsCaptionItMovesOnTheScreen)
{
    platform::Rect caption = platform::FrameMetrics::For(WS_OVERLAPPEDWINDOW, 0, false).Caption(demoWidth);
    int grabX = caption.left + 40;
    int grabY = (caption.top + caption.bottom) / 2;
    // One xdotool run does the whole drag, in order: press on the caption, move by 150 and 100,
    // release.
    EXPECT_TRUE(Xdotool({ "mousemove", X(grabX), Y(grabY), "mousedown", "1", "mousemove", X(grabX + 150),
                          Y(grabY + 100), "mouseup", "1" }));
    std::optional<XWindowInfo> moved;
    EXPECT_TRUE(WaitUntil(showLimit,
                          [&] {
                              moved = Probe().Find("Framework Demo");
                              return moved && moved->x == demoLeft + 150 && moved->y == demoTop + 100;
                          }))
        << "at " << moved->x << "," << moved->y;
    ScreenImage screen;
    EXPECT_TRUE(WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        // The point (45, 45) was inside the window at its old place. The window now begins at
        // (190, 140), so the root must show there again.
        return screen.Count(blue) == squarePixels && screen.At(demoLeft + 5, demoTop + 5) == 0x000000u;
    })) << "the old place still shows the window";

    demo_->Signal(SIGTERM);
    // A program that SIGTERM simply ended would give 143; 0 means that the demo caught the signal
    // and left by itself.
    EXPECT_EQ(demo_->WaitForExit(endLimit), 0) << ErrorOutput();
}

}  // namespace
}  // namespace desktop
