// The saver over several displays, on SDL's dummy video driver: one SDL
// window covers them all; the composed screen shows on the primary display,
// and beyond it the saver's own pixels with the windows above the saver.

#include "platform/sdl/SdlPresenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "SdlWindowSearch.h"

namespace platform {
namespace {

constexpr Pixel black = 0x000000;
constexpr Pixel red = 0xFF0000;
constexpr Pixel green = 0x00FF00;
constexpr Pixel blue = 0x0000FF;

class SdlPresenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    void TearDown() override
    {
        presenter_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A pixel of the saver's SDL window at a point in the platform's coordinates.
    Pixel SaverPixelAt(Point at) const
    {
        SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(SdlWindowShowing(*presenter_, saverId)));
        int x = at.x - layout_.cover.left;
        int y = at.y - layout_.cover.top;
        if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0xDEADBEEF;
        Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                        y * surface->pitch + x * surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return (Pixel { r } << 16) | (Pixel { g } << 8) | b;
    }

    void Present(std::vector<TopLevelView> views, const Rect& screenChanged)
    {
        PresentFrame frame;
        frame.screen = &screen_;
        frame.changed = screenChanged;
        if (!screenChanged.IsEmpty()) frame.areas = std::span<const Rect>(&screenChanged, 1);
        frame.windows = views;
        presenter_->Present(frame);
    }

    TopLevelView Saver(const Rect& changed) const
    {
        TopLevelView saver;
        saver.id = saverId;
        saver.screenRect = layout_.display.desktop;
        saver.coversDesktop = true;
        saver.surface = &saverPixels_;
        saver.changed = changed;
        return saver;
    }

    TopLevelView Dialog(const Rect& rect) const
    {
        TopLevelView dialog;
        dialog.id = 2;
        dialog.screenRect = rect;
        dialog.surface = &dialogPixels_;
        return dialog;
    }

    static constexpr std::uint32_t saverId = 1;
    // A second display left of the primary, a third to its right.
    DisplayLayout layout_ = LayoutFromBounds(std::vector<Rect> {
        Rect::FromSize(300, 0, 400, 300), Rect::FromSize(0, 0, 300, 200), Rect::FromSize(700, 0, 200, 300) });
    Surface screen_ { 400, 300, green };      // the composed primary display
    Surface saverPixels_ { 900, 300, blue };  // the saver's own, over the desktop (-300, 0)-(600, 300)
    Surface dialogPixels_ { 100, 50, red };
    std::unique_ptr<SdlPresenter> presenter_ = std::make_unique<SdlPresenter>(layout_);
};

TEST_F(SdlPresenterTest, SaverCoversEveryDisplayWithTheFigureScreenOnThePrimary)
{
    Present({ Saver({}) }, {});
    SDL_Window* window = SDL_GetWindowFromID(SdlWindowShowing(*presenter_, saverId));
    ASSERT_NE(window, nullptr);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(Rect::FromSize(x, y, w, h), (Rect { 0, 0, 900, 300 })) << "not over all three displays";

    EXPECT_EQ(SaverPixelAt({ 0, 0 }), green) << "the primary display's corner";
    EXPECT_EQ(SaverPixelAt({ 399, 299 }), green);
    EXPECT_EQ(SaverPixelAt({ -300, 0 }), blue) << "the display left of the primary";
    EXPECT_EQ(SaverPixelAt({ 450, 100 }), blue) << "the display right of the primary";
}

// A dialog partly beyond the primary display is drawn there too, and where it
// was the saver shows again once it has moved on.
TEST_F(SdlPresenterTest, WindowsAboveTheSaverShowBeyondThePrimaryDisplay)
{
    Present({ Dialog(Rect::FromSize(350, 40, 100, 50)), Saver({}) }, {});
    EXPECT_EQ(SaverPixelAt({ 420, 60 }), red) << "the dialog's part beyond the primary display";
    EXPECT_EQ(SaverPixelAt({ 460, 60 }), blue);
    EXPECT_EQ(SaverPixelAt({ 360, 60 }), green) << "on the primary display the composed screen shows";

    Present({ Dialog(Rect::FromSize(450, 150, 100, 50)), Saver({}) }, {});
    EXPECT_EQ(SaverPixelAt({ 420, 60 }), blue) << "the dialog's old place was not redrawn";
    EXPECT_EQ(SaverPixelAt({ 500, 170 }), red);

    Present({ Saver({}) }, {});
    EXPECT_EQ(SaverPixelAt({ 500, 170 }), blue) << "the closed dialog stayed";
}

// Two windows over each other beyond the primary display change places: the
// one now on top shows where they overlap.
TEST_F(SdlPresenterTest, WindowsAboveTheSaverBeyondThePrimaryKeepTheirStacking)
{
    Surface greenPixels(100, 50, green);
    TopLevelView lower = Dialog(Rect::FromSize(420, 40, 100, 50));
    TopLevelView upper = Dialog(Rect::FromSize(450, 60, 100, 50));
    upper.id = 3;
    upper.surface = &greenPixels;
    Present({ upper, lower, Saver({}) }, {});
    EXPECT_EQ(SaverPixelAt({ 460, 70 }), green);
    Present({ lower, upper, Saver({}) }, {});
    EXPECT_EQ(SaverPixelAt({ 460, 70 }), red) << "the window brought to the top is still below";
}

TEST_F(SdlPresenterTest, ChangesOfTheSaverBeyondThePrimaryDisplayAreCopied)
{
    Present({ Saver({}) }, {});
    saverPixels_.Set(800, 10, red);  // at (500, 10), right of the primary
    saverPixels_.Set(310, 10, red);  // at (10, 10), under the composed screen: not shown
    saverPixels_.Set(10, 10, red);   // at (-290, 10), left of the primary
    Present({ Saver(Rect { 0, 0, 900, 20 }) }, {});
    EXPECT_EQ(SaverPixelAt({ 500, 10 }), red);
    EXPECT_EQ(SaverPixelAt({ 10, 10 }), green);
    EXPECT_EQ(SaverPixelAt({ -290, 10 }), red);
}

TEST_F(SdlPresenterTest, PointerEventsOverTheSaverComeInThePlatformsCoordinates)
{
    Present({ Saver({}) }, {});
    std::optional<MirroredWindow> window = presenter_->WindowOf(SdlWindowShowing(*presenter_, saverId));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->id, saverId);
    EXPECT_EQ(window->origin, (Point { -300, 0 })) << "the SDL window's pixel (0, 0) is on the left display";
}

}  // namespace
}  // namespace platform
