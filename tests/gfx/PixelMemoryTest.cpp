#include <sys/ipc.h>
#include <sys/shm.h>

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

std::uintptr_t Address(const Surface& surface) { return reinterpret_cast<std::uintptr_t>(surface.Row(0)); }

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
        Surface copy = surface;
        EXPECT_EQ(copy.Pixels(), surface.Pixels());
    }
    Surface screen(1920, 1080);
    EXPECT_EQ(Address(screen) % (std::uintptr_t { 2 } << 20), 0u);  // huge-page aligned
}

// Whether the system still has the segment of that id (marked for removal,
// it goes with its last attachment).
bool SegmentExists(int id)
{
    shmid_ds status {};
    return shmctl(id, IPC_STAT, &status) == 0;
}

class SharedPixelMemory : public testing::Test {
protected:
    void SetUp() override { SharePixelMemory(true); }
    void TearDown() override { SharePixelMemory(false); }
};

// While sharing is on, screen-sized surfaces live in shared segments, which
// behave as the other memory does and go when the surface does; small ones
// stay private. (Where the system has no System V IPC they all stay private.)
TEST_F(SharedPixelMemory, ScreenSizedSurfacesLiveInSegmentsThatGoWithThem)
{
    Surface probe(1920, 1080);
    if (!SharedSegmentOf(probe.Pixels().data())) GTEST_SKIP() << "no shared memory segments here";

    Surface small(64, 64);
    EXPECT_FALSE(SharedSegmentOf(small.Pixels().data()));

    std::optional<int> segment;
    const void* pixels = nullptr;
    {
        Surface screen(1920, 1080);
        pixels = screen.Pixels().data();
        segment = SharedSegmentOf(pixels);
        ASSERT_TRUE(segment);
        EXPECT_TRUE(AllBlack(screen));
        EXPECT_EQ(Address(screen) % 64, 0u);
        shmid_ds status {};
        ASSERT_EQ(shmctl(*segment, IPC_STAT, &status), 0);
        EXPECT_GE(status.shm_segsz, std::size_t { 1920 * 1080 * sizeof(Pixel) });
        screen.Fill(screen.Bounds(), 0xFFFFFF);
        screen.Resize(1920, 1080);
        EXPECT_TRUE(AllBlack(screen));
        EXPECT_TRUE(SharedSegmentOf(screen.Pixels().data()));
    }
    EXPECT_FALSE(SharedSegmentOf(pixels));
    EXPECT_FALSE(SegmentExists(*segment));

    SharePixelMemory(false);
    Surface unshared(1920, 1080);
    EXPECT_FALSE(SharedSegmentOf(unshared.Pixels().data()));
}

}  // namespace
}  // namespace platform
