#include "platform/sdl/DisplayLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(DisplayFromBounds, OneDisplayIsScreenAndDesktop)
{
    std::vector<Rect> displays { Rect::FromSize(0, 0, 1920, 1080) };
    DisplayInfo info = DisplayFromBounds(displays);
    EXPECT_EQ(info.width, 1920);
    EXPECT_EQ(info.height, 1080);
    EXPECT_EQ(info.aspectX, 36);
    EXPECT_EQ(info.aspectY, 36);
    EXPECT_EQ(info.desktop, displays[0]);
}

TEST(DisplayFromBounds, ThePrimaryGivesTheScreenAndAllTogetherTheDesktop)
{
    std::vector<Rect> right { Rect::FromSize(0, 0, 1920, 1080), Rect::FromSize(1920, 0, 1280, 1024) };
    DisplayInfo info = DisplayFromBounds(right);
    EXPECT_EQ(info.width, 1920);
    EXPECT_EQ(info.height, 1080);
    EXPECT_EQ(info.desktop, (Rect { 0, 0, 3200, 1080 }));

    std::vector<Rect> belowAndLeft { Rect::FromSize(0, 0, 1024, 768), Rect::FromSize(-800, 768, 800, 600) };
    EXPECT_EQ(DisplayFromBounds(belowAndLeft).desktop, (Rect { -800, 0, 1024, 1368 }));
}

}  // namespace
}  // namespace platform
