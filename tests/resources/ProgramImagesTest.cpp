// The program's cursor and icon, its module definition, and installing the set.

#include <gtest/gtest.h>

#include <set>

#include "platform/resource/ClassicPalette.h"
#include "platform/resource/ResourceRegistry.h"
#include "resources/ModuleDefinition.h"
#include "resources/ProgramResources.h"

namespace {

// The top byte of an ARGB value: 0xFF00FFFF gives 0xFF, opaque, and 0x00FFFFFF gives 0,
// transparent.
constexpr std::uint32_t Alpha(std::uint32_t argb)
{
    return argb >> 24;
}

TEST(ProgramImages, EmptyCursorIs32By32WithItsHotSpotAndDrawsNothing)
{
    const platform::CursorImage* cursor = ProgramResources().FindCursor(platform::ResourceName::FromText("EMPTY"));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->height, 32);
    EXPECT_EQ(cursor->hotX, 15);
    EXPECT_EQ(cursor->hotY, 14);
    ASSERT_EQ(cursor->argb.size(), 32u * 32u);
    for (std::uint32_t pixel : cursor->argb) {
        ASSERT_EQ(Alpha(pixel), 0u);
    }
}

TEST(ProgramImages, Icon1Is32By32InTheClassicColoursOnATransparentGround)
{
    const platform::IconImage* icon = ProgramResources().FindIcon(platform::ResourceName::FromText("ICON1"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    ASSERT_EQ(icon->argb.size(), 32u * 32u);
    std::set<std::uint32_t> colours;
    for (std::uint32_t pixel : icon->argb) {
        // Edges must be hard: a half-transparent value such as 0x80 fails. The assertion ends the
        // test at the first such pixel instead of reporting up to 1024 of them.
        ASSERT_TRUE(Alpha(pixel) == 0 || Alpha(pixel) == 0xFF) << std::hex << pixel;
        if (Alpha(pixel) == 0xFF) {
            EXPECT_TRUE(platform::IsClassicColour(pixel)) << std::hex << pixel;
            colours.insert(pixel);
        }
    }
    EXPECT_GE(colours.size(), 2u);  // a picture, not a blot
    // Two opposite corners stand for the ground around the picture.
    EXPECT_EQ(Alpha(icon->At(0, 0)), 0u);
    EXPECT_EQ(Alpha(icon->At(31, 31)), 0u);
}

TEST(ProgramImages, ModuleDefinitionNamesTheSaver)
{
    EXPECT_EQ(moduleName, "POLYDSAV");
    EXPECT_EQ(moduleDescription, "SCRNSAVE Polydra");
}

TEST(ProgramImages, InstallingMakesEverythingFindableByTheWindowAndDialogCalls)
{
    // Installing changes state shared by the whole process, which the Find calls below read; until
    // then they have no program resources to search.
    InstallProgramResources();
    for (const char* name : { "SETUP", "CHPWD", "CHPWD2", "ABOUT", "TYPEPWD" }) {
        // Compares addresses, not contents: the registry must hand out the very template held by
        // ProgramResources(). Two null results would also be equal, hence the separate null check
        // below.
        EXPECT_EQ(platform::FindDialogTemplate(name),
                  ProgramResources().FindDialog(platform::ResourceName::FromText(name)))
            << name;
        EXPECT_NE(platform::FindDialogTemplate(name), nullptr) << name;
    }
    EXPECT_NE(platform::FindProgramCursor("EMPTY"), nullptr);
    EXPECT_NE(platform::FindProgramIcon("ICON1"), nullptr);
    // Null uninstalls the set, which keeps it from leaking into later tests; the lookup after it
    // proves that it is gone.
    platform::InstallResources(nullptr);
    EXPECT_EQ(platform::FindDialogTemplate("SETUP"), nullptr);
}

}  // namespace
