// The saver at pixel size 2 on a 1920 x 1080 display, on SDL's dummy video
// driver: the platform's screen is 960 x 540, and the saver's SDL window shows
// exactly that screen with every pixel doubled, after a whole present and
// after a present of a changed part.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SdlWindowSearch.h"
#include "platform/sdl/DisplayLayout.h"
#include "platform/sdl/SdlPresenter.h"

namespace platform {
namespace {

Pixel Pattern(int x, int y, int step)
{
    return static_cast<Pixel>((x * 7919 + y * 104729 + step * 31) & 0xFFFFFF);
}

class ScaledPresent : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        presenter_ = std::make_unique<SdlPresenter>(layout_);
    }

    void TearDown() override
    {
        presenter_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Present(const Rect& changed)
    {
        TopLevelView saver;
        saver.id = 1;
        saver.screenRect = layout_.display.desktop;
        saver.coversDesktop = true;
        saver.surface = &screen_;
        saver.changed = changed;
        PresentFrame frame;
        frame.screen = &screen_;
        frame.changed = changed;
        frame.areas = std::span<const Rect>(&changed, 1);
        std::vector<TopLevelView> views = { saver };
        frame.windows = views;
        presenter_->Present(frame);
    }

    // The first SDL pixel that is not the screen pixel it stands for, as "x,y"; empty when none.
    std::string FirstDifference() const
    {
        SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(SdlWindowShowing(*presenter_, 1)));
        if (surface == nullptr) return "no window";
        if (surface->w != 1920 || surface->h != 1080)
            return "a window of " + std::to_string(surface->w) + "x" + std::to_string(surface->h);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                Uint32 value = 0;
                std::memcpy(&value,
                            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                                x * surface->format->BytesPerPixel,
                            surface->format->BytesPerPixel);
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(value, surface->format, &r, &g, &b);
                Pixel shown = (Pixel { r } << 16) | (Pixel { g } << 8) | b;
                if (shown != screen_.Row(y / 2)[x / 2]) return std::to_string(x) + "," + std::to_string(y);
            }
        }
        return {};
    }

    void Paint(const Rect& area, int step)
    {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) screen_.Row(y)[x] = Pattern(x, y, step);
        }
    }

    DisplayLayout layout_ = LayoutFromBounds(std::vector<Rect> { Rect::FromSize(0, 0, 1920, 1080) }, 2);
    Surface screen_ { 960, 540 };
    std::unique_ptr<SdlPresenter> presenter_;
};

TEST_F(ScaledPresent, TheHalfSizeScreenIsShownWithEveryPixelDoubled)
{
    EXPECT_EQ(layout_.display.width, 960);
    EXPECT_EQ(layout_.display.height, 540);
    Paint(screen_.Bounds(), 0);
    Present(screen_.Bounds());
    EXPECT_EQ(FirstDifference(), "");

    Rect changed = Rect::FromSize(301, 77, 123, 45);
    Paint(changed, 1);
    Present(changed);
    EXPECT_EQ(FirstDifference(), "") << "after a present of a changed part";
}

}  // namespace
}  // namespace platform
