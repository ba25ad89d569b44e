// The system's built-in arrow cursor and icons.

#include <gtest/gtest.h>

#include <vector>

#include "platform/resource/ClassicPalette.h"
#include "platform/resource/ResourceRegistry.h"

namespace {

// The value is unsigned, so the shift leaves just the top byte: 0xFFFFFF00 gives 0xFF.
constexpr std::uint32_t Alpha(std::uint32_t argb)
{
    return argb >> 24;
}

TEST(SystemResources, ArrowCursorIsABlackAndWhiteArrowWithItsHotSpotAtTheTip)
{
    const platform::CursorImage* arrow = platform::FindSystemCursor(IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->width, 32);
    EXPECT_EQ(arrow->height, 32);
    EXPECT_EQ(arrow->hotX, 0);
    EXPECT_EQ(arrow->hotY, 0);
    // The size is asserted before any pixel is read, because argb[0] and back() need a vector that
    // is not empty.
    ASSERT_EQ(arrow->argb.size(), 32u * 32u);
    EXPECT_EQ(arrow->argb[0], 0xFF000000u);  // the tip is drawn
    int white = 0;
    for (std::uint32_t pixel : arrow->argb) {
        // Stricter than the icon test below: a transparent pixel must have zero colour bits as
        // well.
        ASSERT_TRUE(pixel == 0 || pixel == 0xFF000000u || pixel == 0xFFFFFFFFu) << std::hex << pixel;
        white += pixel == 0xFFFFFFFFu;
    }
    EXPECT_GT(white, 0);
    EXPECT_EQ(arrow->argb.back(), 0u);
}

TEST(SystemResources, TheFiveIconsAreDistinct32By32ClassicPictures)
{
    std::vector<const platform::IconImage*> seen;
    for (int number : { IDI_APPLICATION_ID, IDI_HAND_ID, IDI_QUESTION_ID, IDI_EXCLAMATION_ID, IDI_ASTERISK_ID }) {
        SCOPED_TRACE(number);
        const platform::IconImage* icon = platform::FindSystemIcon(MAKEINTRESOURCE(number));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->width, 32);
        EXPECT_EQ(icon->height, 32);
        ASSERT_EQ(icon->argb.size(), 32u * 32u);
        int opaque = 0;
        for (std::uint32_t pixel : icon->argb) {
            // A pixel is either fully clear or fully opaque. The palette is checked for opaque
            // pixels alone, so the colour bits of a clear one do not matter.
            ASSERT_TRUE(Alpha(pixel) == 0 || (Alpha(pixel) == 0xFF && platform::IsClassicColour(pixel)));
            opaque += Alpha(pixel) == 0xFF;
        }
        EXPECT_GT(opaque, 300);
        // Each icon is compared with those found before it, which makes ten pairs for five icons.
        // The stored pointers are read after later lookups, so a lookup must leave earlier images
        // valid.
        for (const platform::IconImage* other : seen) {
            EXPECT_NE(other->argb, icon->argb);
        }
        seen.push_back(icon);
    }
}

TEST(SystemResources, ExclamationIconIsYellowWithBlackAndHandIconRedWithWhite)
{
    auto count = [](const platform::IconImage* icon, std::uint32_t rgb) {
        int n = 0;
        for (std::uint32_t pixel : icon->argb) {
            // Callers pass the colour without alpha. Setting alpha to 0xFF here makes 0x000000
            // count opaque black and not the clear pixels.
            n += pixel == (0xFF000000u | rgb);
        }
        return n;
    };
    const platform::IconImage* exclamation = platform::FindSystemIcon(IDI_EXCLAMATION);
    const platform::IconImage* hand = platform::FindSystemIcon(IDI_HAND);
    ASSERT_NE(exclamation, nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_GT(count(exclamation, 0xFFFF00), 150);
    EXPECT_GT(count(exclamation, 0x000000), 50);
    EXPECT_GT(count(hand, 0xFF0000), 150);
    EXPECT_GT(count(hand, 0xFFFFFF), 50);
    // The mark sits in the middle of each.
    EXPECT_EQ(exclamation->At(15, 14), 0xFF000000u);
    EXPECT_EQ(hand->At(15, 15), 0xFFFFFFFFu);
}

TEST(SystemResources, CursorsAndIconsOfTheSameNumberAreKeptApart)
{
    // IDC_ARROW and IDI_APPLICATION are both 32512.
    EXPECT_NE(platform::FindSystemCursor(MAKEINTRESOURCE(32512)), nullptr);
    EXPECT_NE(platform::FindSystemIcon(MAKEINTRESOURCE(32512)), nullptr);
    // The number of an icon must give null here when no cursor has it, not fall through to the
    // icon.
    EXPECT_EQ(platform::FindSystemCursor(IDI_HAND), nullptr);
    // One past the five icon numbers, which run from 32512 to 32516; an unknown number gives null.
    EXPECT_EQ(platform::FindSystemIcon(MAKEINTRESOURCE(32517)), nullptr);
}

}  // namespace
