// Finding installed resources by name and by number.

#include <gtest/gtest.h>

#include "platform/resource/ResourceRegistry.h"
#include "platform/resource/ResourceTextParser.h"

namespace {

constexpr const char* sampleText = R"(
DIALOG Setup 0 0 10 10 0 "by name"
END
DIALOG 200 0 0 10 10 0 "by number"
END
CURSOR Blank 2 1 0 0
..
END
ICON Picture 1 1
A
END
# A program icon with a system icon's number wins in dialogs.
ICON 32515 1 1
C
END
)";

// Parses the sample and installs it before each test, then uninstalls it in TearDown, which runs
// before the resources member is destroyed.
class ResourceRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::ResourceParseResult parsed = platform::ParseResourceText(sampleText);
        // On a parse error this leaves SetUp before anything is installed, and the test body is
        // skipped.
        ASSERT_TRUE(parsed.Ok()) << parsed.error->Describe();
        resources = std::move(parsed.resources);
        platform::InstallResources(&resources);
    }
    void TearDown() override { platform::InstallResources(nullptr); }

    platform::ResourceSet resources;
};

TEST_F(ResourceRegistryTest, NamesMatchWithoutRegardToCase)
{
    for (const char* name : { "Setup", "SETUP", "setup", "sEtUp" }) {
        const platform::DialogTemplate* dialog = platform::FindDialogTemplate(name);
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->caption, "by name");
    }
    EXPECT_NE(platform::FindProgramCursor("BLANK"), nullptr);
    EXPECT_NE(platform::FindProgramIcon("picture"), nullptr);
    // The whole name has to match: neither a prefix nor a name with a trailing blank finds the
    // dialog.
    EXPECT_EQ(platform::FindDialogTemplate("Setu"), nullptr);
    EXPECT_EQ(platform::FindDialogTemplate("Setup "), nullptr);
}

TEST_F(ResourceRegistryTest, NumbersMatchAsMakeIntResourceOrHashText)
{
    // MAKEINTRESOURCE carries the number in the pointer value itself, so the lookup must recognise
    // it and not read it as text.
    const platform::DialogTemplate* byNumber = platform::FindDialogTemplate(MAKEINTRESOURCE(200));
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(byNumber->caption, "by number");
    // "#200" is the text spelling of the same number and must lead to the same object, not merely
    // to an equal one.
    EXPECT_EQ(platform::FindDialogTemplate("#200"), byNumber);
    // The text "200" is a name, not the number.
    EXPECT_EQ(platform::FindDialogTemplate("200"), nullptr);
    EXPECT_EQ(platform::FindDialogTemplate(MAKEINTRESOURCE(201)), nullptr);
}

TEST_F(ResourceRegistryTest, EachKindHasItsOwnNames)
{
    // Each name exists in the sample, but as another kind of resource.
    EXPECT_EQ(platform::FindDialogTemplate("Blank"), nullptr);
    EXPECT_EQ(platform::FindProgramIcon("Blank"), nullptr);
    EXPECT_EQ(platform::FindProgramCursor("Picture"), nullptr);
}

TEST_F(ResourceRegistryTest, ProgramAndSystemResourcesAreSeparate)
{
    EXPECT_EQ(platform::FindProgramCursor(IDC_ARROW), nullptr);
    EXPECT_NE(platform::FindSystemCursor(IDC_ARROW), nullptr);
    EXPECT_EQ(platform::FindSystemCursor("Blank"), nullptr);
    // The sample defines an icon 32515, the number of IDI_EXCLAMATION. Each lookup must stay in
    // its own set, so the two calls give different objects for one number.
    const platform::IconImage* own = platform::FindProgramIcon(IDI_EXCLAMATION);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(platform::FindSystemIcon(IDI_EXCLAMATION), own);
}

TEST(ResourceRegistry, NothingInstalledFindsOnlySystemResources)
{
    // Does not use the fixture, so it clears the registry itself instead of relying on the tests
    // that ran before.
    platform::InstallResources(nullptr);
    EXPECT_EQ(platform::FindDialogTemplate("SETUP"), nullptr);
    EXPECT_EQ(platform::FindProgramCursor("EMPTY"), nullptr);
    EXPECT_EQ(platform::FindProgramIcon(MAKEINTRESOURCE(1)), nullptr);
    EXPECT_NE(platform::FindSystemIcon(IDI_EXCLAMATION), nullptr);
}

}  // namespace

namespace {

TEST(ResourceName, RoundTripsThroughTheSystemForm)
{
    using platform::ResourceName;
    ResourceName number = ResourceName::FromNumber(32515);
    EXPECT_TRUE(IS_INTRESOURCE(number.AsWinName()));
    // The number must survive the trip into the pointer form and back.
    EXPECT_TRUE(ResourceName::FromWin(number.AsWinName()) == number);
    EXPECT_EQ(number.Describe(), "#32515");

    ResourceName text = ResourceName::FromText("Icon1");
    EXPECT_FALSE(IS_INTRESOURCE(text.AsWinName()));
    // Equality ignores case for text names, as the lookups do.
    EXPECT_TRUE(ResourceName::FromWin(text.AsWinName()) == ResourceName::FromText("ICON1"));
    EXPECT_TRUE(ResourceName::FromWin("#12") == ResourceName::FromNumber(12));
    // One stray character after the digits turns the whole into a plain name.
    EXPECT_FALSE(ResourceName::FromWin("#12x") == ResourceName::FromNumber(12));
    // A resource number has 16 bits, so 65535 is the largest that fits.
    EXPECT_FALSE(ResourceName::FromWin("#99999").IsNumber());  // no such number: a plain name
    EXPECT_FALSE(ResourceName::FromText("12") == ResourceName::FromNumber(12));
}

}  // namespace
