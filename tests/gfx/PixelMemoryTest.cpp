#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/gfx/Surface.h"

namespace platform {
namespace {

bool AllBlack(const Surface& surface)
{
    return std::all_of(surface.Pixels().begin(), surface.Pixels().end(), [](Pixel p) { return p == 0; });
}

std::uintptr_t Address(const Surface& surface)
{
    return reinterpret_cast<std::uintptr_t>(surface.Row(0));
}

// Pixel memory is handed out zeroed and is not written when black is asked
// for: a resized surface must still come out black, also where the memory
// it had before was drawn on, small or screen-sized.
TEST(PixelMemory, EveryNewSurfaceAndEveryResizeIsBlackAndRowsStartOnCacheLines)
{
    const struct {
        int width;
        int height;
    } sizes[] = { { 7, 3 }, { 640, 480 }, { 1440, 810 }, { 1920, 1080 } };
    for (auto size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        Surface surface(size.width, size.height);
        EXPECT_TRUE(AllBlack(surface));
        EXPECT_EQ(Address(surface) % 64, 0u);
        for (int round = 0; round < 3; ++round) {
            surface.Fill(surface.Bounds(), 0xFFFFFF);
            surface.Resize(size.width, size.height);
            ASSERT_TRUE(AllBlack(surface)) << "round " << round;
        }
        surface.Resize(size.width, size.height, 0x123456);
        EXPECT_EQ(surface.At(size.width - 1, size.height - 1), 0x123456u);
        Surface copy;
        copy = surface;  // surfaces are copied by assignment only
        EXPECT_EQ(copy.Pixels(), surface.Pixels());
    }
    Surface screen(1920, 1080);
    EXPECT_EQ(Address(screen) % (std::uintptr_t { 2 } << 20), 0u);  // huge-page aligned
}

}  // namespace
}  // namespace platform
