/*
 * Drives the headless backend from script text and checks the events, virtual time, presented
 * pixels and printed reports that come out. WaitEvent is what moves a script on: it reads lines
 * when no event is queued, advances the clock through waits, and returns nothing when a wait or a
 * deadline ends. PollEvent only drains events already queued. Present copies pixels to the
 * backend's own screen, which snap writes out, so the order of Present and WaitEvent calls decides
 * what a picture shows. The last tests check the virtual clock by itself.
 */
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/RunHeadless.h"
#include "platform/win/WinTypes.h"
#include "tests/support/PngReader.h"

namespace platform {
namespace {

using Kind = InputEvent::Kind;

// A backend on a script text, with its output and errors caught.
class Backend {
public:
    explicit Backend(const std::string& script, HeadlessSetup setup = {})
        : input(script), backend(setup, input, out, err)
    {
    }

    // The streams must stay declared before the backend. Members are built in declaration order
    // and destroyed in reverse, and the backend is constructed with these streams.
    std::istringstream input;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessBackend backend;
};

TEST(HeadlessBackend, ReportsTheScreenItWasGiven)
{
    HeadlessSetup setup;
    setup.width = 320;
    setup.height = 200;
    setup.aspectX = 5;
    setup.aspectY = 6;
    Backend b("", setup);
    DisplayInfo info = b.backend.Display();
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 200);
    EXPECT_EQ(info.aspectX, 5);
    EXPECT_EQ(info.aspectY, 6);
    // With one screen and no display list, the desktop rectangle is left empty rather than set to
    // the screen's bounds.
    EXPECT_TRUE(info.desktop.IsEmpty());
    // No pointer was given, so it starts at the centre: 320 / 2 and 200 / 2.
    EXPECT_EQ(b.backend.PointerPosition(), (Point { 160, 100 }));
    EXPECT_EQ(b.backend.PresentedScreen().Width(), 320);
}

TEST(HeadlessBackend, WaitStopsAtEachDeadlineAndEndsWhenItsTimeIsUp)
{
    Backend b("wait 100\n");
    // The wait is split by deadlines: it stops at 30, then at 80, and its last 20 ms run on the
    // third call. An empty result means that time has passed without an event.
    EXPECT_FALSE(b.backend.WaitEvent(30));
    EXPECT_EQ(b.backend.NowMs(), 30u);
    EXPECT_FALSE(b.backend.WaitEvent(80));
    EXPECT_EQ(b.backend.NowMs(), 80u);
    // A deadline after the wait's end: the wait ends first.
    EXPECT_FALSE(b.backend.WaitEvent(500));
    EXPECT_EQ(b.backend.NowMs(), 100u);
    std::optional<InputEvent> end = b.backend.WaitEvent(500);
    ASSERT_TRUE(end);
    // The script has run out, so the session ends with exit code 3 at once. The clock stays at 100
    // and does not run on to the deadline of 500.
    EXPECT_EQ(end->kind, Kind::Terminate);
    EXPECT_EQ(end->exitCode, 3);
    EXPECT_EQ(b.backend.NowMs(), 100u);
}

TEST(HeadlessBackend, WaitWithoutDeadlineRunsToItsEnd)
{
    Backend b("wait 40\nwait 0\nwait 2\n");
    EXPECT_FALSE(b.backend.WaitEvent(std::nullopt));
    EXPECT_EQ(b.backend.NowMs(), 40u);
    // A wait of 0 moves no time but still makes WaitEvent return once, so the caller gets a turn.
    EXPECT_FALSE(b.backend.WaitEvent(std::nullopt));
    EXPECT_EQ(b.backend.NowMs(), 40u);
    EXPECT_FALSE(b.backend.WaitEvent(std::nullopt));
    EXPECT_EQ(b.backend.NowMs(), 42u);
    // The time of day counts whole hundredths, so 42 ms shows as 4.
    EXPECT_EQ(b.backend.LocalTime().hundredths, 4);
}

// A timer that is due already gets its turn before the script goes on.
TEST(HeadlessBackend, DeadlineAlreadyReachedReturnsAtOnceWithoutReadingTheScript)
{
    Backend b("wait 50\nwait 50\n");
    EXPECT_FALSE(b.backend.WaitEvent(20));
    // The clock already stands at 20, so deadlines of 20 and 10 are both due. Neither call uses up
    // script time, and the earlier deadline does not turn the clock back.
    EXPECT_FALSE(b.backend.WaitEvent(20));
    EXPECT_FALSE(b.backend.WaitEvent(10));
    EXPECT_EQ(b.backend.NowMs(), 20u);
    // The first wait still has 30 ms left of its 50, so it ends at 50 and not at 70.
    EXPECT_FALSE(b.backend.WaitEvent(std::nullopt));
    EXPECT_EQ(b.backend.NowMs(), 50u);
    EXPECT_FALSE(b.backend.WaitEvent(std::nullopt));
    EXPECT_EQ(b.backend.NowMs(), 100u);
}

TEST(HeadlessBackend, PollingNeverAdvancesTheScript)
{
    Backend b("move 1 2\n");
    EXPECT_FALSE(b.backend.PollEvent());
    // The read position is still 0, which shows that polling did not even read the line ahead.
    EXPECT_EQ(b.input.tellg(), std::streampos(0));
    ASSERT_TRUE(b.backend.WaitEvent(std::nullopt));
    EXPECT_FALSE(b.backend.PollEvent());
}

TEST(HeadlessBackend, ReadsOneLineEachTimeItRunsOutOfEvents)
{
    Backend b("move 1 2\nmove 3 4\n");
    std::optional<InputEvent> first = b.backend.WaitEvent(std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, Kind::PointerMove);
    EXPECT_EQ(first->position, (Point { 1, 2 }));
    // The first line is nine characters with its newline, so the second has not been read yet.
    // Reading ahead would let later script lines run before the program has handled this event.
    EXPECT_EQ(b.input.tellg(), std::streampos(9));
    EXPECT_EQ(b.backend.PointerPosition(), (Point { 1, 2 }));
    EXPECT_EQ(b.backend.WaitEvent(std::nullopt)->position, (Point { 3, 4 }));
}

TEST(HeadlessBackend, ClickMovesThePointerOnlyWhenItIsElsewhere)
{
    Backend b("click 10 20 right\nclick 10 20\n");
    std::vector<InputEvent> events;
    events.push_back(*b.backend.WaitEvent(std::nullopt));
    // The first event of the click is the move, and the pointer is already at its new place when
    // that event is handed out.
    EXPECT_EQ(b.backend.PointerPosition(), (Point { 10, 20 }));
    while (std::optional<InputEvent> e = b.backend.PollEvent()) events.push_back(*e);
    // The pointer is already at 10,20, so the second click gives only down and up: three events
    // from the first click and two from this one.
    events.push_back(*b.backend.WaitEvent(std::nullopt));
    while (std::optional<InputEvent> e = b.backend.PollEvent()) events.push_back(*e);

    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, Kind::PointerMove);
    EXPECT_EQ(events[1].kind, Kind::ButtonDown);
    EXPECT_EQ(events[1].button, MouseButton::Right);
    EXPECT_EQ(events[2].kind, Kind::ButtonUp);
    EXPECT_EQ(events[2].button, MouseButton::Right);
    EXPECT_EQ(events[3].kind, Kind::ButtonDown);
    EXPECT_EQ(events[3].button, MouseButton::Left);
    EXPECT_EQ(events[4].kind, Kind::ButtonUp);
    for (const InputEvent& e : events) EXPECT_EQ(e.position, (Point { 10, 20 }));
}

TEST(HeadlessBackend, KeyGivesDownWithItsCharacterThenUp)
{
    Backend b("key Shift+a\n");
    InputEvent down = *b.backend.WaitEvent(std::nullopt);
    InputEvent up = *b.backend.WaitEvent(std::nullopt);
    EXPECT_EQ(down.kind, Kind::KeyDown);
    // The key code is the capital letter whether or not Shift is held. The character is where
    // Shift shows, and only the down event carries one.
    EXPECT_EQ(down.virtualKey, 'A');
    EXPECT_TRUE(down.modifiers.shift);
    EXPECT_EQ(down.character, 'A');
    EXPECT_EQ(up.kind, Kind::KeyUp);
    EXPECT_EQ(up.virtualKey, 'A');
    EXPECT_TRUE(up.modifiers.shift);
    EXPECT_EQ(up.character, 0);
}

TEST(HeadlessBackend, TypeGivesOneKeyPerCharacter)
{
    Backend b("type a B\n");
    std::string typed;
    std::vector<Kind> kinds;
    // Terminate ends the loop, as the script gives it again on each further call and would
    // otherwise never stop.
    for (std::optional<InputEvent> e = b.backend.WaitEvent(std::nullopt); e && e->kind != Kind::Terminate;
         e = b.backend.WaitEvent(std::nullopt)) {
        kinds.push_back(e->kind);
        if (e->character) typed += e->character;
    }
    EXPECT_EQ(typed, "a B");
    // Three characters, counting the space, give six events. The capital B adds no events for
    // Shift itself.
    ASSERT_EQ(kinds.size(), 6u);
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], i % 2 ? Kind::KeyUp : Kind::KeyDown);
}

TEST(HeadlessBackend, BadLineEndsTheSessionWithItsLineNumber)
{
    Backend b("move 1 2\n\nbogus 3\nmove 4 5\n");
    EXPECT_EQ(b.backend.WaitEvent(std::nullopt)->kind, Kind::PointerMove);
    for (int i = 0; i < 2; ++i) {
        std::optional<InputEvent> e = b.backend.WaitEvent(std::nullopt);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, Kind::Terminate);
        EXPECT_EQ(e->exitCode, 2);
    }
    EXPECT_EQ(b.err.str(), "script:3: unknown command 'bogus'\n");
    EXPECT_EQ(b.backend.TerminationCode(), 2);
}

TEST(HeadlessBackend, EndOfScriptTerminatesWithThreeFromThenOn)
{
    Backend b("# nothing\n");
    for (int i = 0; i < 2; ++i) {
        std::optional<InputEvent> e = b.backend.WaitEvent(1000);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, Kind::Terminate);
        EXPECT_EQ(e->exitCode, 3);
    }
    // A comment gives neither an event nor time, so the end of the script is reached at 0 ms
    // despite the deadline of 1000.
    EXPECT_EQ(b.backend.NowMs(), 0u);
    EXPECT_EQ(b.err.str(), "");
}

Surface Gradient(int width, int height)
{
    Surface s(width, height);
    for (int y = 0; y < height; ++y) {
        // Red holds x and green holds y, so each pixel differs from its neighbours and a shifted
        // or swapped copy is noticed. At { 7, 5 } the value is 0x070540. Both sizes must stay at
        // or below 256 for the bytes not to run into each other.
        for (int x = 0; x < width; ++x) s.Set(x, y, static_cast<Pixel>(x << 16 | y << 8 | 0x40));
    }
    return s;
}

TEST(HeadlessBackend, SnapWritesTheScreenAsLastPresented)
{
    TemporaryDirectory folder;
    HeadlessSetup setup;
    setup.width = 16;
    setup.height = 8;
    Backend b("snap " + folder.Path() + "/shot.png\n", setup);

    Surface screen = Gradient(16, 8);
    Rect all = screen.Bounds();
    b.backend.Present({ &screen, all, { &all, 1 }, {} });
    screen.Fill(screen.Bounds(), 0x00FF00);  // not presented: not in the snap
    // A snap gives no event, so this one call writes the picture and then goes on to the end of
    // the script.
    EXPECT_EQ(b.backend.WaitEvent(std::nullopt)->kind, Kind::Terminate);
    PngImage shot = ReadPng(folder.Path() + "/shot.png");
    ASSERT_TRUE(shot.surface) << shot.error;
    EXPECT_EQ(shot.surface->Pixels(), Gradient(16, 8).Pixels());
}

TEST(HeadlessBackend, PresentOfAChangedAreaUpdatesTheSnap)
{
    TemporaryDirectory folder;
    HeadlessSetup setup;
    setup.width = 16;
    setup.height = 8;
    // The wait gives WaitEvent a place to stop before the snap, so that a second Present can be
    // made in between.
    Backend b("wait 1\nsnap " + folder.Path() + "/shot.png\n", setup);

    Surface screen = Gradient(16, 8);
    Rect all = screen.Bounds();
    b.backend.Present({ &screen, all, { &all, 1 }, {} });
    EXPECT_FALSE(b.backend.WaitEvent(std::nullopt));
    // Two changed areas, one bounding box: only the areas are shown anew.
    Rect areas[] = { { 3, 2, 7, 5 }, { 12, 6, 14, 8 } };
    screen.Fill(areas[0], 0xFF0000);
    screen.Fill(areas[1], 0x0000FF);
    screen.Fill({ 9, 0, 10, 1 }, 0x00FF00);  // inside the box, outside the areas: not presented
    // The second member is the box around both areas, and the third is the areas themselves.
    b.backend.Present({ &screen, { 3, 2, 14, 8 }, areas, {} });
    EXPECT_EQ(b.backend.WaitEvent(std::nullopt)->kind, Kind::Terminate);

    PngImage shot = ReadPng(folder.Path() + "/shot.png");
    ASSERT_TRUE(shot.surface) << shot.error;
    EXPECT_EQ(shot.surface->At(3, 2), 0xFF0000u);
    EXPECT_EQ(shot.surface->At(13, 7), 0x0000FFu);
    // Right and bottom are exclusive, so { 7, 5 } is just past the corner of the first area and
    // keeps its gradient colour, although the box holds it.
    EXPECT_EQ(shot.surface->At(7, 5), Gradient(16, 8).At(7, 5));
    EXPECT_EQ(shot.surface->At(9, 0), Gradient(16, 8).At(9, 0));
}

// Points are every pixel that changed: those alone are shown anew, each in
// the colour it has now, whatever the areas say.
TEST(HeadlessBackend, PresentOfPointsUpdatesThosePixels)
{
    HeadlessSetup setup;
    setup.width = 16;
    setup.height = 8;
    Backend b("", setup);
    Surface screen = Gradient(16, 8);
    Rect all = screen.Bounds();
    b.backend.Present({ &screen, all, { &all, 1 }, {} });

    screen.TakeChanged();  // the log keeps points from here on
    screen.Set(3, 2, 0xFF0000);
    screen.Set(3, 2, 0x00FF00);
    screen.Set(12, 7, 0x0000FF);
    PointLog points;
    Rect changed = screen.TakeChanged(nullptr, &points);
    ASSERT_TRUE(points.IsComplete());
    screen.Fill({ 9, 0, 10, 1 }, 0xFFFFFF);  // after the take: not presented
    // The areas passed here cover the whole screen on purpose. If they were used, the white pixel
    // at { 9, 0 } would show.
    b.backend.Present({ &screen, changed, { &all, 1 }, {}, &points });

    const Surface& shown = b.backend.PresentedScreen();
    EXPECT_EQ(shown.At(3, 2), 0x00FF00u);
    EXPECT_EQ(shown.At(12, 7), 0x0000FFu);
    EXPECT_EQ(shown.At(9, 0), Gradient(16, 8).At(9, 0));
    EXPECT_EQ(shown.At(7, 5), Gradient(16, 8).At(7, 5));
    // Points are counted as logged, not as distinct pixels: { 3, 2 } was set twice and { 12, 7 }
    // once.
    EXPECT_EQ(b.backend.Tally().points, 3);
    EXPECT_EQ(b.backend.Tally().areas, 0);

    // Red again after green: the lists are out of order, and the pixel is red.
    screen.TakeChanged();
    screen.Set(5, 5, 0xFF0000);
    screen.Set(5, 5, 0x00FF00);
    screen.Set(5, 5, 0xFF0000);
    changed = screen.TakeChanged(nullptr, &points);
    ASSERT_TRUE(points.IsComplete());
    ASSERT_FALSE(points.InOrder());
    b.backend.Present({ &screen, changed, { &all, 1 }, {}, &points });
    // The red list holds this pixel twice and the green list once. Drawing red first and green
    // after it would leave the pixel green, so lists that are out of order need the colour the
    // surface has now.
    EXPECT_EQ(b.backend.PresentedScreen().At(5, 5), 0xFF0000u);
}

TEST(HeadlessBackend, SnapBeforeAnyPresentIsBlack)
{
    TemporaryDirectory folder;
    HeadlessSetup setup;
    setup.width = 4;
    setup.height = 3;
    Backend b("snap " + folder.Path() + "/black.png\n", setup);
    b.backend.WaitEvent(std::nullopt);
    PngImage shot = ReadPng(folder.Path() + "/black.png");
    ASSERT_TRUE(shot.surface);
    // A new surface is black, so one of the same size serves as the expected picture.
    EXPECT_EQ(shot.surface->Pixels(), Surface(4, 3).Pixels());
}

TEST(HeadlessBackend, SnapThatCannotWriteIsABadLine)
{
    TemporaryDirectory folder;
    Backend b("\nsnap " + folder.Path() + "/no/such/folder.png\n");
    std::optional<InputEvent> e = b.backend.WaitEvent(std::nullopt);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->exitCode, 2);
    EXPECT_EQ(b.err.str().rfind("script:2: snap: cannot write '", 0), 0u) << b.err.str();
}

TEST(HeadlessBackend, StateReportsTheWindowsAndThePointer)
{
    Backend b("wait 1500\nstate\nstate\n");
    int reports = 0;
    // The counter changes the text on each call, which shows that the reporter is asked again for
    // each state line.
    b.backend.SetStateReporter([&](std::ostream& out) { out << "window " << ++reports << "\n"; });
    // This call only ends the wait, so the pointer is changed after time has reached 1500 and
    // before the first report.
    b.backend.WaitEvent(std::nullopt);
    b.backend.SetPointerVisible(false);
    CursorImage blank;
    blank.width = 32;
    blank.height = 32;
    // The colour bits are white but the alpha byte is 0 throughout, and that is what makes the
    // report say blank.
    blank.argb.assign(32 * 32, 0x00FFFFFF);
    b.backend.SetPointerImage(blank);
    // State lines give no event, so both run within this one call before the script ends.
    b.backend.WaitEvent(std::nullopt);
    EXPECT_EQ(b.out.str(), "state at 1500 ms\nwindow 1\npointer 320,240 hidden image 32x32 blank\n"
                           "state at 1500 ms\nwindow 2\npointer 320,240 hidden image 32x32 blank\n");
}

TEST(HeadlessBackend, StateShowsAVisiblePointerImage)
{
    HeadlessSetup setup;
    setup.pointer = Point { 7, 9 };
    Backend b("state\n", setup);
    b.backend.WaitEvent(std::nullopt);
    CursorImage arrow;
    arrow.width = 2;
    arrow.height = 1;
    // One opaque pixel is enough for the image not to be reported as blank.
    arrow.argb = { 0xFF000000, 0 };
    b.backend.SetPointerImage(arrow);
    std::string beforeImage = b.out.str();
    // The report was printed before the image was set, and setting it later does not change it.
    // The second backend sets the image first. Neither has a state reporter, so no window lines
    // appear.
    EXPECT_EQ(beforeImage, "state at 0 ms\npointer 7,9 visible image none\n");
    Backend c("state\n", setup);
    c.backend.SetPointerImage(arrow);
    c.backend.WaitEvent(std::nullopt);
    EXPECT_EQ(c.out.str(), "state at 0 ms\npointer 7,9 visible image 2x1\n");
}

std::string Text(const TimeOfDay& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds, t.hundredths);
    return text;
}

TEST(VirtualClock, StartsAtZeroAtTheGivenTimeOfDay)
{
    VirtualClock clock({ 13, 45, 30, 25 });
    EXPECT_EQ(clock.NowMs(), 0u);
    EXPECT_EQ(Text(clock.LocalTime()), "13:45:30.25");
    EXPECT_EQ(Text(VirtualClock().LocalTime()), "12:00:00.00");
}

TEST(VirtualClock, TimeOfDayFollowsTheMillisecondsAndWrapsAtMidnight)
{
    struct Case {
        TimeOfDay start;
        std::uint64_t ms;
        const char* expected;
    };
    for (const Case& c :
         { Case { { 12, 0, 0, 0 }, 1239, "12:00:01.23" }, Case { { 12, 0, 0, 0 }, 3 * 3600000 + 61000, "15:01:01.00" },
           Case { { 23, 59, 59, 99 }, 9, "23:59:59.99" }, Case { { 23, 59, 59, 99 }, 10, "00:00:00.00" },
           Case { { 23, 0, 0, 50 }, 2 * 3600000, "01:00:00.50" }, Case { { 6, 30, 0, 0 }, 86400000, "06:30:00.00" } }) {
        VirtualClock clock(c.start);
        // From 12:00, 1239 ms are 1 second and 23 whole hundredths. From 23:59:59.99, 9 ms change
        // nothing, while 10 ms make the last hundredth and wrap to midnight. A full day of
        // 86400000 ms comes back to the start.
        clock.AdvanceTo(c.ms);
        EXPECT_EQ(clock.NowMs(), c.ms);
        EXPECT_EQ(Text(clock.LocalTime()), c.expected) << c.ms;
    }
}

TEST(VirtualClock, NeverGoesBack)
{
    VirtualClock clock;
    clock.AdvanceTo(500);
    // A time that has already passed is ignored, so callers may hand over a deadline without
    // comparing it with the clock first.
    clock.AdvanceTo(200);
    EXPECT_EQ(clock.NowMs(), 500u);
}

}  // namespace
}  // namespace platform
