/*
 * Feeds argument lists to the headless option parser and compares the resulting options, or the
 * error text, with what is expected. The parser reports failure through the error string, which is
 * empty on success, so the tests check it before they look at the options. The tables of good
 * cases compare the whole setup as one line of text, which also shows that an option leaves the
 * other settings at their defaults. Bad cases look only for a telling part of the message.
 */
#include "platform/headless/RunHeadless.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Takes a vector so that tests can pass a braced list. The program's name is not part of it: the
// first element is already an option.
ParsedOptions Parse(std::vector<std::string> args)
{
    return ParseHeadlessOptions(args);
}

TEST(HeadlessOptions, DefaultsWithoutArguments)
{
    ParsedOptions parsed = Parse({});
    ASSERT_EQ(parsed.error, "");
    const HeadlessOptions& o = parsed.options;
    EXPECT_EQ(o.setup.width, 640);
    EXPECT_EQ(o.setup.height, 480);
    EXPECT_EQ(o.setup.aspectX, 36);
    EXPECT_EQ(o.setup.aspectY, 36);
    EXPECT_EQ(o.setup.clock.hours, 12);
    EXPECT_EQ(o.setup.clock.minutes + o.setup.clock.seconds + o.setup.clock.hundredths, 0);
    // PointerStart works out the centre of the screen when no pointer was given.
    EXPECT_EQ(o.setup.PointerStart(), (Point { 320, 240 }));
    // Files and folders that were not asked for stay unset, which is different from being given as
    // empty: an empty value is refused.
    EXPECT_FALSE(o.profileDir || o.scriptFile || o.gdiLogFile);
    EXPECT_TRUE(o.programArgs.empty());
}

// Each good command line with the setup it gives, as "W H AX AY HH:MM:SS.CC X,Y".
struct GoodCase {
    std::vector<std::string> args;
    const char* setup;
};

std::string Describe(const HeadlessSetup& s)
{
    char text[96];
    // The pointer is taken from PointerStart and not from the stored option, so the text also
    // shows the centre that follows from the screen size.
    Point p = s.PointerStart();
    std::snprintf(text, sizeof text, "%d %d %d %d %02d:%02d:%02d.%02d %d,%d", s.width, s.height, s.aspectX, s.aspectY,
                  s.clock.hours, s.clock.minutes, s.clock.seconds, s.clock.hundredths, p.x, p.y);
    return text;
}

TEST(HeadlessOptions, ReadsEachOption)
{
    // Halving rounds down, so an 801x601 screen starts the pointer at 400,300 and a 1x1 screen at
    // 0,0. A value may follow as its own argument or after an equals sign. 8192 is the largest
    // size accepted; 8193 is among the bad cases.
    for (const GoodCase& c : {
             GoodCase { { "--screen", "800x600" }, "800 600 36 36 12:00:00.00 400,300" },
             GoodCase { { "--screen=801x601" }, "801 601 36 36 12:00:00.00 400,300" },
             GoodCase { { "--screen", "1x1" }, "1 1 36 36 12:00:00.00 0,0" },
             GoodCase { { "--screen", "8192x8192" }, "8192 8192 36 36 12:00:00.00 4096,4096" },
             GoodCase { { "--aspect", "4:3" }, "640 480 4 3 12:00:00.00 320,240" },
             GoodCase { { "--clock", "23:59:59.99" }, "640 480 36 36 23:59:59.99 320,240" },
             GoodCase { { "--clock=00:00:00.00" }, "640 480 36 36 00:00:00.00 320,240" },
             GoodCase { { "--pointer", "0,0" }, "640 480 36 36 12:00:00.00 0,0" },
             // The pointer is checked against the screen given anywhere on the line.
             GoodCase { { "--pointer", "99,49", "--screen", "100x50" }, "100 50 36 36 12:00:00.00 99,49" },
         }) {
        ParsedOptions parsed = Parse(c.args);
        ASSERT_EQ(parsed.error, "") << c.args[0];
        EXPECT_EQ(Describe(parsed.options.setup), c.setup) << c.args[0];
    }
}

// The primary display is the screen; the others reach left, right, above or
// below it, and the desktop holds them all.
TEST(HeadlessOptions, ReadsSeveralDisplays)
{
    // Each display is its size followed by the signed position of its top left corner. The pointer
    // may have negative coordinates as long as a display holds it: -5,-100 is on the top row of
    // the second one.
    ParsedOptions parsed = Parse({ "--displays", "800x600+0+0,1024x768-1024-100,640x480+800+0", "--pointer=-5,-100" });
    ASSERT_EQ(parsed.error, "");
    const HeadlessSetup& setup = parsed.options.setup;
    EXPECT_EQ(setup.width, 800);
    EXPECT_EQ(setup.height, 600);
    // Rectangles hold edges, not sizes: 1024x768 at -1024,-100 ends at 0 on the right and at 668
    // below.
    EXPECT_EQ(setup.Displays(),
              (std::vector<Rect> { { 0, 0, 800, 600 }, { -1024, -100, 0, 668 }, { 800, 0, 1440, 480 } }));
    // The smallest rectangle around all three: left and top come from the second display, right
    // from the third (800 + 640), and bottom from the second, as 668 is below 600.
    EXPECT_EQ(setup.Desktop(), (Rect { -1024, -100, 1440, 668 }));
    EXPECT_EQ(setup.PointerStart(), (Point { -5, -100 }));
    EXPECT_EQ(Parse({}).options.setup.Desktop(), (Rect { 0, 0, 640, 480 }));
}

TEST(HeadlessOptions, KeepsFilesAndProgramArguments)
{
    // Everything after the bare double dash belongs to the program. There --screen is not read as
    // an option and the empty string is kept, though it would be refused as the value of --script.
    ParsedOptions parsed = Parse(
        { "--profile-dir", "/p", "--script=s.txt", "--gdi-log", "g.log", "--", "/c", "--screen", "" });
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.profileDir, "/p");
    EXPECT_EQ(parsed.options.scriptFile, "s.txt");
    EXPECT_EQ(parsed.options.gdiLogFile, "g.log");
    EXPECT_EQ(parsed.options.programArgs, (std::vector<std::string> { "/c", "--screen", "" }));
    EXPECT_TRUE(Parse({ "--" }).options.programArgs.empty());
}

struct BadCase {
    std::vector<std::string> args;
    const char* message;  // a part of the error message
};

TEST(HeadlessOptions, RefusesBadCommandLines)
{
    // Numbers must fill the whole value, so a leading space or a trailing x is refused, and clock
    // fields need two digits. A pointer at 640 is outside a 640 wide screen, whose last column is
    // 639. With two displays, 70,30 is inside the desktop's box but below the second display,
    // which is only 24 high. Displays may touch, but one starting at 600 overlaps a 640 wide one.
    for (const BadCase& c : {
             BadCase { { "--screen" }, "--screen: missing value" },
             BadCase { { "--screen", "800" }, "--screen: expected WxH" },
             BadCase { { "--screen", "0x600" }, "--screen: expected WxH" },
             BadCase { { "--screen", "8193x10" }, "--screen: expected WxH" },
             BadCase { { "--screen", "-1x5" }, "--screen: expected WxH" },
             BadCase { { "--screen", "80x60x" }, "--screen: expected WxH" },
             BadCase { { "--screen", " 80x60" }, "--screen: expected WxH" },
             BadCase { { "--aspect", "4/3" }, "--aspect: expected X:Y" },
             BadCase { { "--aspect", "0:1" }, "--aspect: expected X:Y" },
             BadCase { { "--clock", "24:00:00.00" }, "--clock: expected HH:MM:SS.CC" },
             BadCase { { "--clock", "12:60:00.00" }, "--clock: expected" },
             BadCase { { "--clock", "12:00:60.00" }, "--clock: expected" },
             BadCase { { "--clock", "12:00:00" }, "--clock: expected" },
             BadCase { { "--clock", "1:00:00.00" }, "--clock: expected" },
             BadCase { { "--clock", "12-00-00.00" }, "--clock: expected" },
             BadCase { { "--pointer", "5;5" }, "--pointer: expected X,Y" },
             BadCase { { "--pointer", "640,0" }, "--pointer: 640,0 is outside the 640x480 screen" },
             BadCase { { "--pointer", "5,5", "--screen", "4x4" }, "outside the 4x4 screen" },
             BadCase { { "--displays", "640x480+0+0,320x240" }, "--displays: expected WxH+X+Y" },
             BadCase { { "--displays", "640x480+0+0,0x240+640+0" }, "--displays: expected WxH+X+Y" },
             BadCase { { "--displays", "640x480+0+0," }, "--displays: expected WxH+X+Y" },
             BadCase { { "--displays", "640x480+1+0" }, "must be at +0+0" },
             BadCase { { "--displays", "640x480+0+0,100x100+600+0" }, "displays overlap" },
             BadCase { { "--displays", "640x480+0+0", "--screen", "10x10" }, "either --screen or --displays" },
             BadCase { { "--displays", "64x48+0+0,32x24+64+0", "--pointer", "70,30" }, "on none of the displays" },
             BadCase { { "--bogus", "1" }, "unknown option '--bogus'" },
             BadCase { { "--bogus" }, "unknown option '--bogus'" },
             BadCase { { "-c" }, "unexpected argument '-c'" },
             BadCase { { "program" }, "unexpected argument 'program'" },
             BadCase { { "--screen", "1x1", "--screen=2x2" }, "--screen: given twice" },
             BadCase { { "--script=" }, "--script: empty value" },
             BadCase { { "--gdi-log", "" }, "--gdi-log: empty value" },
         }) {
        ParsedOptions parsed = Parse(c.args);
        // On a mismatch the full message is printed, since the table holds only a part of it. A
        // command line wrongly accepted fails here too, because its error is empty.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.args[0] << " gave: " << parsed.error;
    }
}

}  // namespace
}  // namespace platform
