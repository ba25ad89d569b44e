// The framework's demo program through the SDL backend: an ordinary window
// with an SDL window of its own, where mouse and keyboard reach it.

#include <signal.h>

#include "platform/window/WindowMetrics.h"
#include "tests/desktop/DesktopTest.h"

namespace desktop {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr int kSquarePixels = 20 * 20;
// The demo's window rectangle.
constexpr int kLeft = 40;
constexpr int kTop = 40;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

class DemoOnDisplay : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        demo_ = StartProgram(SDL_DEMO_PROGRAM, {});
        ASSERT_TRUE(WaitUntil(kShowLimit, [&] { return (window_ = Probe().Find("Framework Demo")).has_value(); }))
            << ErrorOutput();
    }

    // A screen point inside the demo's frame: window coordinates plus the window's place.
    static std::string X(int windowX) { return std::to_string(kLeft + windowX); }
    static std::string Y(int windowY) { return std::to_string(kTop + windowY); }

    std::unique_ptr<ChildProcess> demo_;
    std::optional<XWindowInfo> window_;
};

TEST_F(DemoOnDisplay, ShowsItsOwnPixelsAtItsPlaceAndAKeyEndsIt)
{
    EXPECT_EQ(window_->x, kLeft);
    EXPECT_EQ(window_->y, kTop);
    EXPECT_EQ(window_->width, kWidth);
    EXPECT_EQ(window_->height, kHeight);
    EXPECT_FALSE(window_->overrideRedirect);

    platform::FrameMetrics frame = platform::FrameMetrics::For(WS_OVERLAPPEDWINDOW, 0, false);
    platform::Rect client = frame.Client(kWidth, kHeight).Offset(kLeft, kTop);
    ScreenImage screen;
    bool shown = WaitUntil(kShowLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(kBlue) == kSquarePixels;
    });
    EXPECT_TRUE(shown) << screen.Count(kBlue) << " blue pixels";
    EXPECT_EQ(screen.At(client.right - 1, client.bottom - 1), kWhite);
    EXPECT_EQ(screen.At(kLeft - 1, kTop - 1), 0x000000u);
    EXPECT_EQ(screen.At(kLeft + kWidth, kTop + kHeight), 0x000000u);

    ASSERT_TRUE(WaitForKeyboard("Framework Demo")) << "the demo never had the keyboard";
    EXPECT_TRUE(Xdotool({ "key", "x" }));
    EXPECT_EQ(demo_->WaitForExit(kEndLimit), 0) << ErrorOutput();
}

TEST_F(DemoOnDisplay, ClickOnItsCloseBoxEndsIt)
{
    platform::Rect box = platform::FrameMetrics::For(WS_OVERLAPPEDWINDOW, 0, false).CloseBox(kWidth);
    ASSERT_FALSE(box.IsEmpty());
    int x = (box.left + box.right) / 2;
    int y = (box.top + box.bottom) / 2;
    EXPECT_TRUE(Xdotool({ "mousemove", X(x), Y(y), "click", "1" }));
    EXPECT_EQ(demo_->WaitForExit(kEndLimit), 0) << ErrorOutput();
}

TEST_F(DemoOnDisplay, DraggedByItsCaptionItMovesOnTheScreen)
{
    platform::Rect caption = platform::FrameMetrics::For(WS_OVERLAPPEDWINDOW, 0, false).Caption(kWidth);
    int grabX = caption.left + 40;
    int grabY = (caption.top + caption.bottom) / 2;
    EXPECT_TRUE(Xdotool({ "mousemove", X(grabX), Y(grabY), "mousedown", "1", "mousemove", X(grabX + 150),
                          Y(grabY + 100), "mouseup", "1" }));
    std::optional<XWindowInfo> moved;
    EXPECT_TRUE(WaitUntil(kShowLimit, [&] {
        moved = Probe().Find("Framework Demo");
        return moved && moved->x == kLeft + 150 && moved->y == kTop + 100;
    })) << "at " << moved->x << "," << moved->y;
    ScreenImage screen;
    EXPECT_TRUE(WaitUntil(kShowLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(kBlue) == kSquarePixels && screen.At(kLeft + 5, kTop + 5) == 0x000000u;
    })) << "the old place still shows the window";

    demo_->Signal(SIGTERM);
    EXPECT_EQ(demo_->WaitForExit(kEndLimit), 0) << ErrorOutput();
}

}  // namespace
}  // namespace desktop
