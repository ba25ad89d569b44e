// The SDL backend in this process on an X display of the test's own: the X
// windows it makes, where they are and how they stack, what they show, and
// the input that comes back from them.

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "platform/gdi/LineRasterizer.h"
#include "platform/gfx/PointLog.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SignalWakeup.h"
#include "platform/sdl/X11EventWait.h"
#include "platform/sdl/X11ImagePainter.h"
#include "platform/sdl/X11PointPainter.h"
#include "platform/win/WinTypes.h"
#include "tests/desktop/DesktopTest.h"

namespace desktop {
namespace {

using platform::InputEvent;
using platform::Pixel;
using platform::Rect;
using platform::Surface;
using platform::TopLevelView;

constexpr Pixel red = 0xFF0000;
constexpr Pixel green = 0x00FF00;

class SdlOnXvfb : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setenv("DISPLAY", Display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        std::string error;
        backend_ = platform::SdlBackend::Open(error);
        ASSERT_TRUE(backend_) << error;
        screen_ = Surface(ScreenWidth(), ScreenHeight());
    }

    void TearDown() override
    {
        backend_.reset();
        DesktopTest::TearDown();
    }

    TopLevelView View(std::uint32_t id, const Rect& rect, Pixel fill, const std::string& caption)
    {
        Surface& surface = surfaces_.emplace_back(rect.Width(), rect.Height(), fill);
        TopLevelView view;
        view.id = id;
        view.screenRect = rect;
        view.caption = caption;
        view.surface = &surface;
        return view;
    }

    void Present(const std::vector<TopLevelView>& views, const Rect& screenChanged = {})
    {
        platform::PresentFrame frame;
        frame.screen = &screen_;
        frame.changed = screenChanged;
        if (!screenChanged.IsEmpty()) frame.areas = std::span<const Rect>(&screenChanged, 1);
        frame.windows = views;
        backend_->Present(frame);
    }

    // Takes the backend's events until one passes `wanted`; the others go.
    std::optional<InputEvent> EventWhere(const std::function<bool(const InputEvent&)>& wanted)
    {
        std::uint64_t end = backend_->NowMs() + std::chrono::milliseconds(showLimit).count();
        while (backend_->NowMs() < end) {
            std::optional<InputEvent> event = backend_->WaitEvent(backend_->NowMs() + 50);
            if (event && wanted(*event)) return event;
        }
        return std::nullopt;
    }

    // Lets the backend handle what X sends until `done`.
    bool ServeUntil(const std::function<bool()>& done)
    {
        return WaitUntil(showLimit, [&] {
            backend_->WaitEvent(backend_->NowMs() + 20);
            return done();
        });
    }

    // Our windows' names on the display, bottom first.
    std::vector<std::string> Stacking(const std::vector<std::string>& ours)
    {
        std::vector<std::string> names;
        for (const XWindowInfo& window : Probe().TopLevels()) {
            if (std::find(ours.begin(), ours.end(), window.name) != ours.end()) names.push_back(window.name);
        }
        return names;
    }

    std::unique_ptr<platform::SdlBackend> backend_;
    Surface screen_;
    std::deque<Surface> surfaces_;
};

TEST_F(SdlOnXvfb, WindowsStandAtTheirPlacesStackedAsPresented)
{
    Rect lowerRect = Rect::FromSize(100, 100, 300, 200);
    Rect upperRect = Rect::FromSize(200, 150, 300, 200);
    TopLevelView lower = View(1, lowerRect, red, "Lower");
    TopLevelView upper = View(2, upperRect, green, "Upper");
    Present({ upper, lower });

    std::optional<XWindowInfo> shown = Probe().Find("Lower");
    ASSERT_TRUE(shown);
    EXPECT_EQ(Rect::FromSize(shown->x, shown->y, shown->width, shown->height), lowerRect);
    EXPECT_FALSE(shown->overrideRedirect);
    EXPECT_EQ(Stacking({ "Lower", "Upper" }), (std::vector<std::string> { "Lower", "Upper" }));
    EXPECT_TRUE(ServeUntil([&] { return Probe().Grab().At(250, 200) == green; }));

    Present({ lower, upper });
    EXPECT_EQ(Stacking({ "Lower", "Upper" }), (std::vector<std::string> { "Upper", "Lower" }));
    EXPECT_TRUE(ServeUntil([&] { return Probe().Grab().At(250, 200) == red; }));

    upper.screenRect = Rect::FromSize(600, 400, 300, 200);
    upper.caption = "Moved";
    Present({ upper, lower });
    std::optional<XWindowInfo> moved = Probe().Find("Moved");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->x, 600);
    EXPECT_EQ(moved->y, 400);
    // The lower window's part that the upper one covered shows again.
    EXPECT_TRUE(ServeUntil([&] {
        ScreenImage image = Probe().Grab();
        return image.At(250, 200) == red && image.At(700, 500) == green && image.At(450, 320) == 0;
    }));

    Present({});
    EXPECT_TRUE(Stacking({ "Lower", "Moved" }).empty());
}

TEST_F(SdlOnXvfb, PointerAndKeysReachTheTopWindowInScreenCoordinates)
{
    TopLevelView window = View(4, Rect::FromSize(100, 100, 300, 200), red, "Input");
    Present({ window });
    ASSERT_TRUE(Probe().Find("Input"));
    std::optional<InputEvent> focus = EventWhere(
        [](const InputEvent& e) { return e.kind == InputEvent::Kind::ActivateWindow; });
    ASSERT_TRUE(focus) << "the new window did not get the keyboard";
    EXPECT_EQ(focus->windowId, 4u);

    EXPECT_TRUE(Xdotool({ "mousemove", "150", "130" }));
    std::optional<InputEvent> move = EventWhere([](const InputEvent& e) {
        return e.kind == InputEvent::Kind::PointerMove && e.position == platform::Point { 150, 130 };
    });
    EXPECT_TRUE(move);
    EXPECT_EQ(backend_->PointerPosition(), (platform::Point { 150, 130 }));

    EXPECT_TRUE(Xdotool({ "click", "3" }));
    std::optional<InputEvent> press = EventWhere(
        [](const InputEvent& e) { return e.kind == InputEvent::Kind::ButtonDown; });
    ASSERT_TRUE(press);
    EXPECT_EQ(press->button, platform::MouseButton::Right);
    EXPECT_EQ(press->position, (platform::Point { 150, 130 }));

    EXPECT_TRUE(Xdotool({ "key", "shift+b" }));
    std::optional<InputEvent> key = EventWhere(
        [](const InputEvent& e) { return e.kind == InputEvent::Kind::KeyDown && e.virtualKey != VK_SHIFT; });
    ASSERT_TRUE(key);
    EXPECT_EQ(key->virtualKey, unsigned { 'B' });
    EXPECT_TRUE(key->modifiers.shift);
    EXPECT_EQ(key->character, 'B');
}

// The wait sleeps on the connection to the display: what the server sends
// ends it, and nothing else before the deadline.
TEST_F(SdlOnXvfb, WaitEndsWhenTheDisplaySendsSomethingOrAtTheDeadline)
{
    TopLevelView window = View(4, Rect::FromSize(100, 100, 300, 200), red, "Input");
    Present({ window });
    ASSERT_TRUE(EventWhere([](const InputEvent& e) { return e.kind == InputEvent::Kind::ActivateWindow; }));
    for (int i = 0; i < 100 && backend_->WaitEvent(backend_->NowMs() + 200); ++i) {}
    std::uint64_t deadline = backend_->NowMs() + 60;
    EXPECT_FALSE(backend_->WaitEvent(deadline));
    EXPECT_GE(backend_->NowMs(), deadline);

    ChildProcess mover;
    ChildOptions options;
    options.arguments = { "xdotool", "sleep", "0.3", "mousemove", "150", "130" };
    options.setEnvironment = { { "DISPLAY", Display() } };
    ASSERT_EQ(mover.Start(options), "");
    std::optional<InputEvent> woken = backend_->WaitEvent(backend_->NowMs() + 30000);
    EXPECT_TRUE(woken) << "the pointer's move did not end the wait";
    EXPECT_EQ(mover.WaitForExit(endLimit), 0);
}

// SDL's handler only notes SIGTERM for its next event pump: a signal that
// comes after the pump and before the sleep must still end the sleep, or a
// dialog with no timer sleeps on for ever.
TEST_F(SdlOnXvfb, ASignalThatCameBeforeTheWaitEndsIt)
{
    backend_.reset();  // its wakeup goes: this test has one of its own
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Waiting", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        platform::SignalWakeup signals;
        std::unique_ptr<platform::X11EventWait> wait = platform::X11EventWait::Create(window, &signals);
        ASSERT_TRUE(wait);
        for (int i = 0; i < 100 && wait->Wait(200); ++i) SDL_PumpEvents();
        raise(SIGTERM);
        EXPECT_TRUE(wait->Wait(30000)) << "the wait slept through the signal";
        SDL_PumpEvents();
        EXPECT_TRUE(SDL_HasEvent(SDL_QUIT)) << "SDL did not see the signal";
        SDL_FlushEvent(SDL_QUIT);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a 24-bit TrueColor screen the server takes the saver's points and
// images as the surfaces hold them: the saver needs no window surface there.
// (A refusal would still show the same pictures, through SDL's surface.)
TEST_F(SdlOnXvfb, TheServerTakesPointsAndImagesAsSurfacesHoldThem)
{
    backend_.reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Painters", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_TRUE(platform::X11PointPainter::Create(window)) << "no points for the server";
    EXPECT_TRUE(platform::X11ImagePainter::Create(window)) << "no images for the server";
    EXPECT_FALSE(platform::X11ImagePainter::Create(nullptr));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlOnXvfb, SaverCoversTheScreenAboveEverythingAndTakesTheKeyboard)
{
    Present({ View(8, Rect::FromSize(100, 100, 300, 200), red, "Ordinary") });
    Rect desktop = backend_->Display().desktop;
    TopLevelView saver = View(1, desktop, 0, "ScreenSaver");
    saver.coversDesktop = true;
    screen_.Set(512, 384, green);
    Present({ saver }, screen_.Bounds());

    std::optional<XWindowInfo> window = Probe().Find("ScreenSaver");
    ASSERT_TRUE(window);
    EXPECT_EQ(Rect::FromSize(window->x, window->y, window->width, window->height), desktop);
    EXPECT_TRUE(window->overrideRedirect);
    EXPECT_FALSE(Probe().Find("Ordinary"));
    EXPECT_TRUE(ServeUntil([&] {
        ScreenImage image = Probe().Grab();
        return image.At(512, 384) == green && image.Count(0) == image.pixels.size() - 1;
    }));

    EXPECT_TRUE(Xdotool({ "key", "q" }));
    std::optional<InputEvent> key = EventWhere([](const InputEvent& e) { return e.kind == InputEvent::Kind::KeyDown; });
    ASSERT_TRUE(key);
    EXPECT_EQ(key->virtualKey, unsigned { 'Q' });
    EXPECT_EQ(key->character, 'q');

    // Another program that takes the keyboard does not keep it from the saver.
    Probe().TakeFocus();
    EXPECT_TRUE(ServeUntil([&] { return Probe().FocusWindow() == window->id; }));
    EXPECT_TRUE(Xdotool({ "key", "w" }));
    std::optional<InputEvent> next = EventWhere(
        [](const InputEvent& e) { return e.kind == InputEvent::Kind::KeyDown; });
    ASSERT_TRUE(next) << "the saver lost the keyboard";
    EXPECT_EQ(next->virtualKey, unsigned { 'W' });
}

// The saver's window shows what every present changed, whether the X server
// draws the pixels set one by one or the backend copies the changed areas,
// and going from points to copies and back. A pixel set in two colours
// shows the last.
TEST_F(SdlOnXvfb, SaverShowsEveryPresentFromPointsOrCopiedPixels)
{
    TopLevelView saver = View(1, backend_->Display().desktop, 0, "ScreenSaver");
    saver.coversDesktop = true;
    std::vector<Rect> areas;
    platform::PointLog points;
    int pointPresents = 0;
    auto present = [&] {
        areas.clear();
        platform::PresentFrame frame;
        frame.screen = &screen_;
        frame.changed = screen_.TakeChanged(&areas, &points);
        frame.areas = areas;
        if (points.IsComplete()) {
            frame.points = &points;
            ++pointPresents;
        }
        std::vector<TopLevelView> views { saver };
        frame.windows = views;
        backend_->Present(frame);
    };
    auto showsScreen = [&] {
        return ServeUntil([&] {
            ScreenImage image = Probe().Grab();
            if (image.width != screen_.Width() || image.height != screen_.Height()) return false;
            return std::equal(image.pixels.begin(), image.pixels.end(), screen_.Pixels().begin());
        });
    };
    auto drawFigure = [&](Pixel colour, int shift) {
        platform::LineRasterizer lines(screen_, screen_.Bounds(), colour);
        lines.Segment({ 10 + shift, 20 }, { 300 + shift, 200 });
        lines.Segment({ 300 + shift, 200 }, { 290 + shift, 5 });
        screen_.Set(400 + shift, 300, colour);
    };

    screen_.Fill(Rect::FromSize(50, 50, 40, 30), red);
    present();
    EXPECT_TRUE(showsScreen()) << "the first present, copied";
    EXPECT_EQ(pointPresents, 0);

    drawFigure(green, 0);
    screen_.Set(500, 400, red);
    screen_.Set(500, 400, 0);
    screen_.Set(600, 400, 0);
    screen_.Set(600, 400, red);
    present();
    EXPECT_EQ(pointPresents, 1);
    EXPECT_FALSE(points.InOrder());
    EXPECT_TRUE(showsScreen()) << "points, red after black after red";

    drawFigure(0, 0);
    screen_.Set(407, 300, 0);  // set black, then green by the next figure
    drawFigure(green, 7);
    present();
    EXPECT_EQ(pointPresents, 2);
    EXPECT_TRUE(points.InOrder());
    EXPECT_TRUE(showsScreen()) << "points erased and drawn again";

    screen_.Fill(Rect::FromSize(700, 500, 10, 10), green);
    present();
    EXPECT_EQ(pointPresents, 2);
    EXPECT_TRUE(showsScreen()) << "points to copied";

    drawFigure(red, 3);
    present();
    EXPECT_EQ(pointPresents, 3);
    EXPECT_TRUE(showsScreen()) << "copied to points";
}

TEST_F(SdlOnXvfb, PointerHidesShowsAndTakesItsShape)
{
    Rect desktop = backend_->Display().desktop;
    TopLevelView saver = View(1, desktop, 0, "ScreenSaver");
    saver.coversDesktop = true;
    Present({ saver }, screen_.Bounds());
    ASSERT_TRUE(ServeUntil([&] { return Probe().Find("ScreenSaver").has_value(); }));

    platform::CursorImage opaque;
    opaque.width = 2;
    opaque.height = 2;
    opaque.argb = { 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000 };
    backend_->SetPointerImage(opaque);
    EXPECT_TRUE(ServeUntil([&] { return !Probe().PointerInvisible(); }));

    backend_->SetPointerVisible(false);
    EXPECT_TRUE(ServeUntil([&] { return Probe().PointerInvisible(); }));
    backend_->SetPointerVisible(true);
    EXPECT_TRUE(ServeUntil([&] { return !Probe().PointerInvisible(); }));

    backend_->SetPointerImage(platform::CursorImage {});
    EXPECT_TRUE(ServeUntil([&] { return Probe().PointerInvisible(); }));
    backend_->SetPointerImage(opaque);
    EXPECT_TRUE(ServeUntil([&] { return !Probe().PointerInvisible(); })) << "a shape seen before was not taken again";
}

// A move that was queued before the platform moved its window keeps its
// place on the screen: it is not taken relative to the window's new place.
TEST_F(SdlOnXvfb, PointerEventsQueuedBeforeAWindowMovedKeepTheirScreenPlace)
{
    const Rect before = Rect::FromSize(100, 100, 200, 150);
    Present({ View(1, before, red, "Moving") });
    ASSERT_TRUE(ServeUntil([&] { return Probe().Find("Moving").has_value(); }));
    ASSERT_TRUE(Xdotool({ "mousemove", "150", "160" }));
    Present({ View(1, Rect::FromSize(400, 300, 200, 150), red, "Moving") });

    std::optional<InputEvent> move = EventWhere(
        [](const InputEvent& e) { return e.kind == InputEvent::Kind::PointerMove; });
    ASSERT_TRUE(move);
    EXPECT_EQ(move->position, (platform::Point { 150, 160 }));
}

// SDL wakes its wait with an event sent to one of its windows over a
// connection of its own; when the server takes it only after the window has
// gone, that is no reason to end the program.
TEST_F(SdlOnXvfb, AWakeUpEventForAWindowThatIsGoneIsNoError)
{
    ::Display* other = XOpenDisplay(Display().c_str());
    ASSERT_NE(other, nullptr);
    Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(other, gone);
    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = gone;
    wake.xclient.format = 32;
    XSendEvent(other, gone, False, NoEventMask, &wake);
    XSync(other, False);  // the error comes back here; the X library's own handler would exit
    XCloseDisplay(other);
    EXPECT_TRUE(backend_);
}

// Every other X error still ends the program, as the X library's handler does.
TEST_F(SdlOnXvfb, OtherXErrorsStillEndTheProgram)
{
    EXPECT_EXIT(
        {
            ::Display* other = XOpenDisplay(Display().c_str());
            XMapWindow(other, static_cast<Window>(0x1FFFFFF0));
            XSync(other, False);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
}  // namespace desktop
