// Finding the dialog fonts: which faces come back, caching, and the
// fall-backs when fontconfig or the font files are missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/text/FontCache.h"
#include "tests/text/TextFixture.h"

namespace texttest {
namespace {

using platform::Font;
using platform::FontCache;
using platform::FontSources;

// Tests that turn fontconfig off load their faces from here, so they need the DejaVu files
// installed at this path.
const std::string dejaVuDirectory = "/usr/share/fonts/truetype/dejavu";

const char* const sampleText = "Change Password";

using FontLookupTest = TextTest;

// The same text measures the same in two fonts of one face at one size.
void ExpectSameMeasures(const Font& found, const Font& wanted)
{
    EXPECT_EQ(found.Face().Points64(), wanted.Face().Points64());
    EXPECT_EQ(found.Height(), wanted.Height());
    EXPECT_EQ(found.AverageCharWidth(), wanted.AverageCharWidth());
    EXPECT_EQ(found.TextWidth(sampleText), wanted.TextWidth(sampleText));
}

TEST_F(FontLookupTest, DialogFontsAreSansSerifAtEightPoints)
{
    // Points64 counts sixty-fourths of a point, so 8 points is 512.
    for (const Font* font : { &Helv8(), &SansSerif8() }) EXPECT_EQ(font->Face().Points64(), 8 * 64);
}

// The bold face itself, not the regular one thickened.
TEST_F(FontLookupTest, SystemFontIsBoldAndFillsTheClassicLine)
{
    const Font& system = SystemFont();
    EXPECT_EQ(system.Height(), 16);
    EXPECT_LE(system.Face().Points64(), 10 * 64);
    EXPECT_GE(system.Face().Points64(), 9 * 64);
    // A second cache, limited to the DejaVu files, supplies the bold face to compare with. A
    // thickened regular face would measure differently, as
    // BoldIsSynthesisedWhenOnlyTheRegularFaceIsThere checks at 8 points.
    FontCache dejaVu(FontSources { false, dejaVuDirectory });
    ExpectSameMeasures(system, *dejaVu.System());
}

// Compares pointers, not measures: the same object must come back. An unknown or empty name gives
// the same font as "Helv", while another weight or size gives another object.
TEST_F(FontLookupTest, EveryNameGivesTheSameCachedFontPerSizeAndWeight)
{
    const Font* helv = Font::Find("Helv", 8);
    EXPECT_EQ(Font::Find("Helv", 8), helv);
    EXPECT_EQ(Font::Find("MS Sans Serif", 8), helv);
    EXPECT_EQ(Font::Find("No Such Face", 8), helv);
    EXPECT_EQ(Font::Find("", 8), helv);
    EXPECT_NE(Font::Find("Helv", 8, true), helv);
    EXPECT_NE(Font::Find("Helv", 10), helv);
    EXPECT_EQ(Font::System(), Font::System());
}

// Sizes 0 and -5 give the very font of size 1, and 65535 that of size 72. The height check makes
// sure the upper limit is not in effect lower.
TEST_F(FontLookupTest, PointSizesOutsideOneToSeventyTwoAreHeldToThatRange)
{
    EXPECT_EQ(Font::Find("Helv", 0), Font::Find("Helv", 1));
    EXPECT_EQ(Font::Find("Helv", -5), Font::Find("Helv", 1));
    EXPECT_EQ(Font::Find("Helv", 65535), Font::Find("Helv", 72));
    EXPECT_GT(Font::Find("Helv", 72)->Height(), 90);
}

TEST(FontCacheTest, WithoutFontconfigTheDejaVuFilesAreUsed)
{
    FontCache cache(FontSources { false, dejaVuDirectory });
    // FontCache::Find takes only points and a bold flag; unlike Font::Find it has no face name.
    const Font* regular = cache.Find(8, false);
    const Font* system = cache.System();
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(system, nullptr);
    EXPECT_GT(system->TextWidth(sampleText), regular->TextWidth(sampleText));
    EXPECT_EQ(system->Height(), 16);
}

TEST(FontCacheTest, WithNoFontAnywhereFindAndSystemGiveNothing)
{
    FontCache cache(FontSources { false, "/nonexistent/fonts" });
    EXPECT_EQ(cache.Find(8, false), nullptr);
    // Asked again on purpose: after a failed lookup the next one must still give null.
    EXPECT_EQ(cache.Find(8, false), nullptr);
    EXPECT_EQ(cache.Find(8, true), nullptr);
    EXPECT_EQ(cache.System(), nullptr);
}

TEST(FontCacheTest, FilesThatAreNoFontsAreSkipped)
{
    const std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) / "polydra-text-notfonts";
    std::filesystem::create_directories(directory);
    // Both the regular and the bold name exist and can be opened, so the rejection must come from
    // their content and not from a missing file.
    for (const char* name : { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf" }) {
        std::FILE* file = std::fopen((directory / name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a font", file);
        std::fclose(file);
    }
    FontCache cache(FontSources { false, directory.string() });
    EXPECT_EQ(cache.Find(8, false), nullptr);
    EXPECT_EQ(cache.System(), nullptr);
    std::filesystem::remove_all(directory);
}

// With only the regular file there, bold is made by thickening its strokes.
TEST(FontCacheTest, BoldIsSynthesisedWhenOnlyTheRegularFaceIsThere)
{
    const std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) / "polydra-text-regular";
    std::filesystem::create_directories(directory);
    // A run that was cut short may have left its link behind, and create_symlink throws when the
    // name is taken. Removing a name that is not there is no error.
    std::filesystem::remove(directory / "DejaVuSans.ttf");
    std::filesystem::create_symlink(dejaVuDirectory + "/DejaVuSans.ttf", directory / "DejaVuSans.ttf");
    FontCache cache(FontSources { false, directory.string() });
    const Font* regular = cache.Find(8, false);
    const Font* bold = cache.Find(8, true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_GT(bold->TextWidth(sampleText), regular->TextWidth(sampleText));
    FontCache dejaVu(FontSources { false, dejaVuDirectory });
    // Differing from the width of the real bold face shows that the strokes were thickened here
    // and that no bold file was picked up from elsewhere.
    EXPECT_NE(bold->TextWidth(sampleText), dejaVu.Find(8, true)->TextWidth(sampleText));
    // Deletes the link itself, not the installed font it points to.
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace texttest
