/*
 * Checks how a window id is read from text, and how the window is chosen between the command line
 * and the environment. The first test takes ParseWindowId through a table of texts; the others
 * hand HostWindowFrom an argument list and the variable's value, then look at the window or the
 * error text it gives back.
 */
#include "platform/sdl/HostWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct IdCase {
    const char* text;
    std::optional<unsigned long> id;
};

TEST(ParseWindowId, ReadsDecimalAndHexadecimalIdsAndNothingElse)
{
    // The largest id read is 0xFFFFFFFF, 32 bits; 0x100000000 is one more and is refused, even
    // where unsigned long could hold it. Hexadecimal digits count only after a prefix, so "1a" is
    // refused while "0X1a" gives 26.
    const IdCase cases[] = {
        { "4194311", 4194311ul },
        { "0x400007", 0x400007ul },
        { "0X1a", 0x1Aul },
        { "0xFFFFFFFF", 0xFFFFFFFFul },
        { "", std::nullopt },
        { "0", std::nullopt },
        { "0x", std::nullopt },
        { "0x0", std::nullopt },
        { "12x", std::nullopt },
        { "-5", std::nullopt },
        { "+5", std::nullopt },
        { " 5", std::nullopt },
        { "5 ", std::nullopt },
        { "0x1g", std::nullopt },
        { "1a", std::nullopt },
        { "0x100000000", std::nullopt },
        { "99999999999999999999999", std::nullopt },
    };
    for (const IdCase& tested : cases) EXPECT_EQ(ParseWindowId(tested.text), tested.id) << '"' << tested.text << '"';
}

TEST(HostWindowFrom, TheCommandLineWinsOverTheEnvironment)
{
    // Both sources name a window: 0x20 is 32, so a result of 16 would mean that the environment
    // had won.
    std::vector<std::string_view> arguments { "-root", "-window-id", "0x20" };
    HostWindowRequest request = HostWindowFrom(arguments, "16");
    EXPECT_EQ(request.window, 0x20ul);
    EXPECT_EQ(request.error, "");

    std::vector<std::string_view> none { "-root" };
    EXPECT_EQ(HostWindowFrom(none, "16").window, 16ul);
    EXPECT_EQ(HostWindowFrom(none, nullptr).window, std::nullopt);
    EXPECT_EQ(HostWindowFrom(none, "").window, std::nullopt);
    EXPECT_EQ(HostWindowFrom(none, "").error, "");
}

TEST(HostWindowFrom, AnIdThatCannotBeReadIsAnError)
{
    // The option comes last and has no id after it. The readable "16" in the environment must not
    // step in for it.
    std::vector<std::string_view> missing { "-root", "-window-id" };
    HostWindowRequest request = HostWindowFrom(missing, "16");
    EXPECT_EQ(request.window, std::nullopt);
    EXPECT_EQ(request.error, "-window-id needs an X window id");

    std::vector<std::string_view> bad { "-window-id", "junk" };
    EXPECT_EQ(HostWindowFrom(bad, nullptr).error, "-window-id is not an X window id: \"junk\"");
    std::vector<std::string_view> none;
    EXPECT_EQ(HostWindowFrom(none, "0").error, "XSCREENSAVER_WINDOW is not an X window id: \"0\"");
}

}  // namespace
}  // namespace platform
