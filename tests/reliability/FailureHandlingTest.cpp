// The saver's failure handling through the whole program: a password prompt
// that cannot be made counts as cancelled, and a figure covered by the prompt
// is whole again on the first tick after the prompt has gone.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/resource/ResourceRegistry.h"
#include "resources/ProgramResources.h"
#include "tests/reliability/ProgramSession.h"
#include "tests/reliability/SaverInput.h"
#include "tests/support/PngReader.h"

namespace {

using namespace reliability;

constexpr const char* password = "Lock;Me";
constexpr const char* errorReportTitle = "Application Error";

// The program's resources without one dialog template.
platform::ResourceSet ResourcesWithout(const char* dialogName)
{
    const platform::ResourceSet& program = ProgramResources();
    platform::ResourceSet reduced;
    for (const platform::DialogTemplate& dialog : program.Dialogs())
        if (!(dialog.name == platform::ResourceName::FromText(dialogName))) reduced.AddDialog(dialog);
    for (const char* cursor : { "EMPTY" })
        if (const platform::CursorImage* image = program.FindCursor(platform::ResourceName::FromText(cursor)))
            reduced.AddCursor(platform::ResourceName::FromText(cursor), *image);
    for (const char* icon : { "ICON1" })
        if (const platform::IconImage* image = program.FindIcon(platform::ResourceName::FromText(icon)))
            reduced.AddIcon(platform::ResourceName::FromText(icon), *image);
    return reduced;
}

struct Step {
    std::string line;
    bool reportShown;  // after the line
};

TEST(FailureHandlingTest, APromptThatCannotBeMadeIsReportedAndCountsAsCancelled)
{
    ProgramSession session;
    session.LogGdi();
    session.WriteSettings(ProtectedSettings(password));
    platform::ResourceSet withoutPrompt = ResourcesWithout("TYPEPWD");
    ASSERT_EQ(withoutPrompt.Dialogs().size() + 1, ProgramResources().Dialogs().size());

    const std::vector<Step> steps = {
        { "wait 100", false },   { "key a", true },      { "key Return", false }, { "wait 100", false },
        { "move 10 10", false }, { "move 20 20", true }, { "key Return", false }, { "wait 100", false },
    };
    std::size_t next = 0;
    int status = session.Run([&]() -> std::optional<std::string> {
        if (next == 1) platform::InstallResources(&withoutPrompt);  // the program has installed its own by now
        if (next > 0) {
            EXPECT_NE(WindowTitled(saverTitle), nullptr) << "after " << steps[next - 1].line;
            EXPECT_FALSE(PromptOpen());
            EXPECT_EQ(WindowTitled(errorReportTitle) != nullptr, steps[next - 1].reportShown)
                << "after " << steps[next - 1].line;
        }
        if (next == steps.size()) return std::nullopt;
        return steps[next++].line;
    });
    InstallProgramResources();

    EXPECT_EQ(status, scriptEndedFirst) << "the saver goes on" << session.err.str();
    EXPECT_EQ(session.linesGiven, static_cast<long>(steps.size()));
    EXPECT_NE(session.GdiLog().find("Error code = "), std::string::npos);
}

struct CoveredCase {
    const char* name;
    const char* style;
};

class CoveredFigureTest : public ::testing::TestWithParam<CoveredCase> {};

// Where the prompt stood, the window is black again once it has gone, and
// the next tick draws the whole figure: nothing but black and the figure's
// colour is left on the screen.
TEST_P(CoveredFigureTest, IsWholeAgainOnTheFirstTickAfterThePrompt)
{
    ProgramSession session;
    session.WriteSettings(ProtectedSettings(password) +
                          "Random Color=0\nDrawing Color=65280\nStyle=" + GetParam().style + "\n");
    std::string snap = session.profile.File("after.png").string();
    int status = session.RunLines({ "wait 200", "key a", "wait 500", "key Escape", "wait 60", "snap " + snap });
    ASSERT_EQ(status, scriptEndedFirst) << session.err.str();

    platform::PngImage image = platform::ReadPng(snap);
    ASSERT_TRUE(image.surface) << image.error;
    int figure = 0, other = 0;
    for (int y = 0; y < image.surface->Height(); ++y)
        for (int x = 0; x < image.surface->Width(); ++x) {
            platform::Pixel p = image.surface->At(x, y);
            if (p == 0x00FF00)
                ++figure;
            else if (p != 0)
                ++other;
        }
    EXPECT_GT(figure, 100);
    EXPECT_EQ(other, 0) << "pixels of neither the background nor the figure";
}

INSTANTIATE_TEST_SUITE_P(Styles, CoveredFigureTest,
                         ::testing::Values(CoveredCase { "Lines", "1" }, CoveredCase { "Dots", "0" }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
