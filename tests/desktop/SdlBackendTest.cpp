// The SDL backend on SDL's dummy video driver: the windows it makes for what
// is presented, the pixels it copies into them, and the events it reports.

#include "platform/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/win/WinTypes.h"

namespace platform {
namespace {

// Colours are 0x00RRGGBB, the same layout PixelOf builds from a window's pixels, so the two
// compare directly.
constexpr Pixel red = 0xFF0000;
constexpr Pixel green = 0x00FF00;
constexpr Pixel blue = 0x0000FF;

// Tests describe windows as views, hand them to the backend through Present, and then ask SDL
// itself for the result: titles, flags, sizes, pixels. The fixture owns the backend, the composed
// screen and every surface, because the views and the frame carry only pointers to them.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL chooses its video driver when video starts, so the hint has to be set before Open.
        // With the dummy driver the tests need no real display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        std::string error;
        backend_ = SdlBackend::Open(error);
        // A failed ASSERT leaves only this function. A derived SetUp must therefore check
        // HasFatalFailure before it touches backend_, which is null in that case.
        ASSERT_TRUE(backend_) << error;
        // As large as the display, since the saver test paints it in display coordinates and
        // expects the same coordinates in the window.
        screen_ = Surface(backend_->Display().width, backend_->Display().height);
    }

    // Members are destroyed in reverse order, which would free the surfaces and the screen before
    // the backend. Resetting it here ends the backend while everything it was given still exists.
    void TearDown() override { backend_.reset(); }

    // A window's pixels, kept alive for the views that point at them.
    Surface& NewSurface(const Rect& rect, Pixel fill)
    {
        // A deque keeps references to its elements valid when it grows at the end. A vector could
        // move the surfaces, and views already built would point at freed memory.
        return surfaces_.emplace_back(rect.Width(), rect.Height(), fill);
    }

    // Stores the surface's address, so the surface must outlive each Present that uses the view.
    // `rect` is in screen coordinates while `changed` counts from the window's own top left
    // corner: in a window at (10, 10), a changed area from (4, 4) to (8, 8) covers surface pixel
    // (5, 5).
    static TopLevelView View(std::uint32_t id, const Rect& rect, const Surface& surface, const Rect& changed,
                             const std::string& caption = "Window")
    {
        TopLevelView view;
        view.id = id;
        view.screenRect = rect;
        view.caption = caption;
        view.surface = &surface;
        view.changed = changed;
        return view;
    }

    // Presents the views, top first, and forgets the events that making windows caused.
    void Present(const std::vector<TopLevelView>& views, const Rect& screenChanged = {})
    {
        PresentFrame frame;
        frame.screen = &screen_;
        frame.changed = screenChanged;
        // The span points at the caller's rectangle, or at the default argument, and both live
        // until this call returns. With an empty rectangle the frame lists no areas at all.
        if (!screenChanged.IsEmpty()) frame.areas = std::span<const Rect>(&screenChanged, 1);
        frame.windows = views;
        backend_->Present(frame);
        // Pumping first moves events still waiting in the driver into SDL's queue, so that the
        // flush catches them too. The flush drops everything, including what a test has pushed:
        // events must be pushed after Present, not before it.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // The SDL window that shows a platform window (0: none), found as the
    // user finds it: the one whose close box closes that platform window.
    // Takes the events queued before it.
    Uint32 SdlWindowOf(std::uint32_t id)
    {
        constexpr Uint32 mostWindows = 4096;
        for (Uint32 sdlId = 1; sdlId < mostWindows; ++sdlId) {
            // Ids of destroyed windows leave gaps, so a missing id is skipped and does not end the
            // search.
            if (SDL_GetWindowFromID(sdlId) == nullptr) continue;
            SDL_Event close {};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            close.window.windowID = sdlId;
            SDL_PushEvent(&close);
            bool closesIt = false;
            // Polls until nothing is left, even after the match, so that neither the trial close
            // nor its consequences reach the test's next PollEvent. The `||` keeps an earlier
            // match when later events differ.
            while (std::optional<InputEvent> event = backend_->PollEvent()) {
                closesIt = closesIt || (event->kind == InputEvent::Kind::CloseWindow && event->windowId == id);
            }
            if (closesIt) return sdlId;
        }
        return 0;
    }

    // SDL has no window with id 0, so a platform window without an SDL window of its own gives
    // null here.
    SDL_Window* WindowOf(std::uint32_t id) { return SDL_GetWindowFromID(SdlWindowOf(id)); }

    // A pixel of the SDL window that shows a platform window, as 0x00RRGGBB.
    Pixel PixelOf(std::uint32_t id, int x, int y)
    {
        SDL_Surface* surface = SDL_GetWindowSurface(WindowOf(id));
        // A missing window or a point outside it gives a value with a non-zero top byte. Real
        // results are at most 0xFFFFFF, so this can't pass for a colour in a comparison.
        if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0xDEADBEEF;
        // `pitch` is the length of a row in bytes and may include padding, so rows are stepped by
        // it and not by the width. The read takes four bytes and so relies on a 32-bit window
        // format.
        Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                        y * surface->pitch + x * surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        // SDL unpacks the channels by the surface's own masks, so the result doesn't depend on the
        // window's channel order. Red 0xFF with the others 0 becomes 0xFF0000.
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return (Pixel { r } << 16) | (Pixel { g } << 8) | b;
    }

    // SDL_PushEvent copies the event into the queue and returns 1 when it was added; 0 means that
    // a filter dropped it. A failed ASSERT leaves only Push, and the test goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    std::unique_ptr<SdlBackend> backend_;
    Surface screen_;
    std::deque<Surface> surfaces_;
};

TEST_F(SdlBackendTest, DisplayIsThePrimaryScreenWithSquarePixels)
{
    DisplayInfo display = backend_->Display();
    SDL_Rect bounds {};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    EXPECT_EQ(display.width, bounds.w);
    EXPECT_EQ(display.height, bounds.h);
    EXPECT_EQ(display.aspectX, 36);
    EXPECT_EQ(display.aspectY, 36);
    // The origin is taken from SDL too, since a display's bounds need not start at (0, 0).
    EXPECT_EQ(display.desktop, Rect::FromSize(bounds.x, bounds.y, bounds.w, bounds.h));
}

TEST_F(SdlBackendTest, EachWindowGetsABorderlessSdlWindowWithItsCaptionPlaceAndPixels)
{
    Rect firstRect = Rect::FromSize(100, 50, 200, 120);
    Rect secondRect = Rect::FromSize(150, 80, 60, 40);
    Surface& first = NewSurface(firstRect, red);
    Surface& second = NewSurface(secondRect, green);
    // One odd pixel away from the edges shows whether rows and columns are kept apart: (3, 4) must
    // come out blue and its neighbour (4, 4) green.
    second.Set(3, 4, blue);
    // Top first: window 2 lies wholly inside window 1 on the screen. Both changed areas are empty.
    Present({ View(2, secondRect, second, {}, "Over"), View(1, firstRect, first, {}, "Polydra Setup") });

    SDL_Window* window = WindowOf(1);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Polydra Setup");
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(Rect::FromSize(x, y, w, h), firstRect);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN, 0u);
    // A new window shows all of its pixels, whatever the view says changed.
    EXPECT_EQ(PixelOf(1, 0, 0), red);
    // The last pixel of a 200 by 120 window, so the copy must reach the far corner.
    EXPECT_EQ(PixelOf(1, 199, 119), red);
    EXPECT_EQ(PixelOf(2, 3, 4), blue);
    EXPECT_EQ(PixelOf(2, 4, 4), green);
    EXPECT_STREQ(SDL_GetWindowTitle(WindowOf(2)), "Over");
}

TEST_F(SdlBackendTest, OnlyTheChangedAreaIsCopied)
{
    Rect rect = Rect::FromSize(10, 10, 50, 50);
    Surface& surface = NewSurface(rect, red);
    Present({ View(1, rect, surface, {}) });

    // Both pixels change in the surface, but only (5, 5) lies in the area reported below. (40, 40)
    // must keep the red of the first Present, which also shows that the SDL window was kept and
    // not made anew.
    surface.Set(5, 5, green);
    surface.Set(40, 40, blue);
    Present({ View(1, rect, surface, Rect { 4, 4, 8, 8 }) });
    EXPECT_EQ(PixelOf(1, 5, 5), green);
    EXPECT_EQ(PixelOf(1, 40, 40), red) << "a pixel outside the changed area was copied";
}

TEST_F(SdlBackendTest, WindowsFollowTheirCaptionAndSizeAndCloseWhenNoLongerPresented)
{
    Rect rect = Rect::FromSize(10, 10, 50, 50);
    Surface& small = NewSurface(rect, red);
    Surface& other = NewSurface(rect, blue);
    Present({ View(1, rect, small, {}, "Before"), View(2, rect, other, {}) });
    // Taken while window 2 is still presented, because SdlWindowOf can't find it later. With the
    // id at hand the test can check that the SDL window itself is gone, and not merely detached
    // from its platform window.
    Uint32 otherWindow = SdlWindowOf(2);
    ASSERT_NE(otherWindow, 0u);

    Rect bigger = Rect::FromSize(10, 10, 80, 70);
    Surface& big = NewSurface(bigger, green);
    Present({ View(1, bigger, big, {}, "After") });
    SDL_Window* window = WindowOf(1);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "After");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 70);
    // A new size means new pixels: all of them are copied though nothing was reported changed.
    EXPECT_EQ(PixelOf(1, 79, 69), green);
    EXPECT_EQ(PixelOf(1, 0, 0), green);
    EXPECT_EQ(SdlWindowOf(2), 0u);
    EXPECT_EQ(SDL_GetWindowFromID(otherWindow), nullptr);

    Present({});
    EXPECT_EQ(WindowOf(1), nullptr);
}

TEST_F(SdlBackendTest, SaverShowsTheComposedScreenInOneWindowOverTheDesktop)
{
    Rect desktop = backend_->Display().desktop;
    Rect ordinary = Rect::FromSize(10, 10, 50, 50);
    Surface& before = NewSurface(ordinary, red);
    Present({ View(5, ordinary, before, {}) });
    Uint32 ordinaryWindow = SdlWindowOf(5);

    // The saver's own surface stays black. Blue or green read from its window can therefore come
    // only from screen_, the composed picture.
    Surface& saver = NewSurface(desktop, 0);
    Rect prompt = Rect::FromSize(300, 200, 100, 60);
    Surface& promptSurface = NewSurface(prompt, green);
    screen_.Fill(prompt, green);
    screen_.Set(20, 30, blue);
    TopLevelView saverView = View(1, desktop, saver, {}, "ScreenSaver");
    saverView.coversDesktop = true;
    // The prompt is on top of the saver and gets a view of its own, yet its pixels are expected
    // through the saver's window.
    Present({ View(2, prompt, promptSurface, {}), saverView }, screen_.Bounds());

    EXPECT_EQ(SDL_GetWindowFromID(ordinaryWindow), nullptr) << "an ordinary window stayed beside the saver";
    SDL_Window* window = WindowOf(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SdlWindowOf(2), 0u) << "the prompt has an SDL window of its own, not the saver's";
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(Rect::FromSize(x, y, w, h), desktop);
    Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_NE(flags & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_NE(flags & SDL_WINDOW_ALWAYS_ON_TOP, 0u);
    EXPECT_EQ(PixelOf(1, 20, 30), blue);
    // Inside the prompt, which spans 300 to 400 across and 200 to 260 down.
    EXPECT_EQ(PixelOf(1, 350, 230), green);
    EXPECT_EQ(PixelOf(1, 0, 0), 0x000000u);

    screen_.Set(21, 30, red);
    screen_.Set(600, 500, red);
    // The area is the single pixel (21, 30). The pixel at (600, 500) has changed in screen_ as
    // well but isn't reported, so the window must still show black there.
    Present({ saverView }, Rect { 21, 30, 22, 31 });
    EXPECT_EQ(PixelOf(1, 21, 30), red);
    EXPECT_EQ(PixelOf(1, 600, 500), 0x000000u) << "a pixel outside the changed area was copied";
}

// Each test starts with platform window 7 on show, its SDL id in sdlWindow_ and an empty queue,
// since SdlWindowOf drains it. Tests push raw SDL events and check what the backend turns them
// into.
class SdlEventTest : public SdlBackendTest {
protected:
    void SetUp() override
    {
        SdlBackendTest::SetUp();
        if (HasFatalFailure()) return;
        Present({ View(7, windowRect, NewSurface(windowRect, red), {}) });
        sdlWindow_ = SdlWindowOf(7);
        ASSERT_NE(sdlWindow_, 0u);
    }

    // Takes the window id as a parameter, unlike the other makers, so that a test can aim at a
    // window the backend doesn't know.
    SDL_Event Motion(Uint32 window, int x, int y) const
    {
        SDL_Event event {};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }

    SDL_Event Button(Uint32 type, Uint8 button, int x, int y) const
    {
        SDL_Event event {};
        event.type = type;
        event.button.windowID = sdlWindow_;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) const
    {
        SDL_Event event {};
        event.type = type;
        event.key.windowID = sdlWindow_;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        return event;
    }

    // The text goes into a fixed array inside the event; SDL_strlcpy cuts what doesn't fit and
    // always terminates it.
    static SDL_Event Text(const char* text)
    {
        SDL_Event event {};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        return event;
    }

    SDL_Event WindowChange(SDL_WindowEventID change) const
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = sdlWindow_;
        event.window.event = change;
        return event;
    }

    // Left, top, right, bottom. Its corner (100, 50) is what the pointer tests add to positions
    // inside the window.
    static constexpr Rect windowRect { 100, 50, 300, 200 };
    Uint32 sdlWindow_ = 0;
};

TEST_F(SdlEventTest, PointerEventsComeInScreenCoordinates)
{
    // SDL counts from the window's corner, the platform from the screen's: 100 + 5 and 50 + 6 give
    // (105, 56).
    Push(Motion(sdlWindow_, 5, 6));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 0));
    std::optional<InputEvent> move = backend_->PollEvent();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(move->position, (Point { 105, 56 }));
    std::optional<InputEvent> press = backend_->PollEvent();
    ASSERT_TRUE(press);
    EXPECT_EQ(press->kind, InputEvent::Kind::ButtonDown);
    EXPECT_EQ(press->button, MouseButton::Right);
    EXPECT_EQ(press->position, (Point { 101, 52 }));
    std::optional<InputEvent> release = backend_->PollEvent();
    ASSERT_TRUE(release);
    EXPECT_EQ(release->kind, InputEvent::Kind::ButtonUp);
    EXPECT_EQ(release->button, MouseButton::Middle);
    EXPECT_EQ(release->position, (Point { 100, 50 }));
}

TEST_F(SdlEventTest, PointerEventsOverOtherWindowsAndOtherButtonsAreDropped)
{
    Push(Motion(sdlWindow_ + 100, 5, 6));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2));
    Push(Motion(sdlWindow_, 9, 9));
    // A single poll has to pass over both unusable events and return the third, at (100 + 9, 50 +
    // 9). Returning nothing for a dropped event would make callers think the queue was empty.
    std::optional<InputEvent> event = backend_->PollEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->position, (Point { 109, 59 }));
    EXPECT_FALSE(backend_->PollEvent());
}

TEST_F(SdlEventTest, KeyPressTypesTheTextThatFollowsIt)
{
    Push(Key(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, KMOD_LSHIFT));
    // These two bytes are UTF-8 for U+00C9, a capital E with acute accent. The platform's
    // character is a single byte, so 0xC9 is expected on the key press, and the text must not
    // surface as an event of its own.
    Push(Text("\xC3\x89"));
    Push(Key(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E, KMOD_LSHIFT));
    std::optional<InputEvent> down = backend_->PollEvent();
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(down->virtualKey, unsigned { 'E' });
    EXPECT_TRUE(down->modifiers.shift);
    EXPECT_EQ(down->character, '\xC9');
    std::optional<InputEvent> up = backend_->PollEvent();
    ASSERT_TRUE(up) << "the text was not taken with its key";
    EXPECT_EQ(up->kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(up->virtualKey, unsigned { 'E' });
    EXPECT_EQ(up->character, 0);
    EXPECT_FALSE(backend_->PollEvent());
}

TEST_F(SdlEventTest, KeyPressWithoutTextTypesWhatTheKeyShows)
{
    Push(Key(SDL_KEYDOWN, SDLK_2, SDL_SCANCODE_2, KMOD_RSHIFT));
    Push(Key(SDL_KEYDOWN, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP));
    Push(Text("x"));  // text input with no key press before it: an input method's, not a key's
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
    std::optional<InputEvent> digit = backend_->PollEvent();
    ASSERT_TRUE(digit);
    EXPECT_EQ(digit->virtualKey, unsigned { '2' });
    // Without a text event the character comes from the key and its modifiers: Shift with 2 gives
    // '@', as on a US keyboard.
    EXPECT_EQ(digit->character, '@');
    // The next event is already Return, so the volume key and the loose text both vanished without
    // a trace.
    std::optional<InputEvent> enter = backend_->PollEvent();
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->virtualKey, VK_RETURN);
    EXPECT_EQ(enter->character, '\r');
    EXPECT_FALSE(backend_->PollEvent());
}

TEST_F(SdlEventTest, FocusAndCloseActOnThePlatformWindow)
{
    Push(WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(WindowChange(SDL_WINDOWEVENT_EXPOSED));
    Push(WindowChange(SDL_WINDOWEVENT_CLOSE));
    std::optional<InputEvent> focus = backend_->PollEvent();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->kind, InputEvent::Kind::ActivateWindow);
    EXPECT_EQ(focus->windowId, 7u);
    std::optional<InputEvent> close = backend_->PollEvent();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->kind, InputEvent::Kind::CloseWindow);
    EXPECT_EQ(close->windowId, 7u);
}

TEST_F(SdlEventTest, EndOfSessionClosesEachWindowThatComesToTheTop)
{
    Rect desktop = backend_->Display().desktop;
    TopLevelView saver = View(1, desktop, NewSurface(desktop, 0), {});
    saver.coversDesktop = true;
    Rect prompt = Rect::FromSize(10, 10, 40, 30);
    // Saver and prompt share one SDL window, but the end of the session is told to platform
    // windows, topmost first: 2, then 1.
    Present({ View(2, prompt, NewSurface(prompt, green), {}), saver });
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    Push(quit);
    std::optional<InputEvent> closePrompt = backend_->PollEvent();
    ASSERT_TRUE(closePrompt);
    EXPECT_EQ(closePrompt->kind, InputEvent::Kind::CloseWindow);
    EXPECT_EQ(closePrompt->windowId, 2u);
    EXPECT_FALSE(backend_->PollEvent()) << "a window that stays on top is asked once";

    // No second quit is pushed, and Present empties SDL's queue. The close for the saver can
    // therefore come only from the backend remembering that the session is ending.
    Present({ saver });
    std::optional<InputEvent> closeSaver = backend_->PollEvent();
    ASSERT_TRUE(closeSaver);
    EXPECT_EQ(closeSaver->kind, InputEvent::Kind::CloseWindow);
    EXPECT_EQ(closeSaver->windowId, 1u);
    EXPECT_FALSE(backend_->PollEvent());
}

TEST_F(SdlEventTest, EndOfSessionStopsTheProgramWhenTheTopWindowRefusesToClose)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    Push(quit);
    std::optional<InputEvent> close = backend_->PollEvent();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->kind, InputEvent::Kind::CloseWindow);
    EXPECT_EQ(close->windowId, 7u);
    // The program waits again with the window still on top: it said no.
    std::optional<InputEvent> stop = backend_->WaitEvent(backend_->NowMs() + 1000);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->kind, InputEvent::Kind::Terminate);
    EXPECT_EQ(stop->exitCode, 0);
}

TEST_F(SdlEventTest, EndOfSessionWithoutWindowsStopsTheProgram)
{
    // Takes away window 7 from SetUp. With nobody left to ask, the quit turns into Terminate at
    // once.
    Present({});
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    Push(quit);
    std::optional<InputEvent> stop = backend_->PollEvent();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->kind, InputEvent::Kind::Terminate);
    EXPECT_EQ(stop->exitCode, 0);
}

// A combo box's open list is a popup menu; the keyboard it is given goes back
// to the dialog below it, and the platform hears nothing of it.
TEST_F(SdlEventTest, ADropDownListIsAPopupThatNeverActivates)
{
    TopLevelView list = View(8, Rect::FromSize(120, 120, 60, 80), NewSurface(Rect::FromSize(0, 0, 60, 80), red), {});
    list.dropDown = true;
    // Window 7 is presented again below the list; left out, it would be closed and sdlWindow_
    // would name nothing.
    Present({ list, View(7, windowRect, NewSurface(windowRect, red), {}) });
    Uint32 listWindow = SdlWindowOf(8);
    ASSERT_NE(listWindow, 0u);
    EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(listWindow)) & SDL_WINDOW_POPUP_MENU, 0u);
    EXPECT_EQ(SDL_GetWindowFlags(SDL_GetWindowFromID(sdlWindow_)) & SDL_WINDOW_POPUP_MENU, 0u);

    SDL_Event focus = WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED);
    // WindowChange aims at sdlWindow_, so the event is redirected to the list's window.
    focus.window.windowID = listWindow;
    Push(focus);
    EXPECT_FALSE(backend_->PollEvent()) << "the list was activated";
}

// A window manager's move is reported, and pointer positions over the window
// are taken from its new place; a move to where the platform put the window
// (on its way there from the platform's own moves) is not.
TEST_F(SdlEventTest, MovesByAWindowManagerMoveThePlatformWindow)
{
    SDL_Event moved = WindowChange(SDL_WINDOWEVENT_MOVED);
    // For a moved event data1 and data2 are the window's new x and y on the screen.
    moved.window.data1 = 140;
    moved.window.data2 = 70;
    Push(moved);
    Push(Motion(sdlWindow_, 5, 6));
    std::optional<InputEvent> placed = backend_->PollEvent();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->kind, InputEvent::Kind::WindowPlaced);
    EXPECT_EQ(placed->windowId, 7u);
    EXPECT_EQ(placed->position, (Point { 140, 70 }));
    std::optional<InputEvent> motion = backend_->PollEvent();
    ASSERT_TRUE(motion);
    // No Present came in between, so the backend itself must have taken over the new corner: 140 +
    // 5 and 70 + 6.
    EXPECT_EQ(motion->position, (Point { 145, 76 }));

    Present({ View(7, Rect::FromSize(140, 70, 200, 150), NewSurface(windowRect, red), {}) });  // the platform followed
    Present({ View(7, Rect::FromSize(10, 20, 200, 150), NewSurface(windowRect, red), {}) });   // and moves it itself
    Present({ View(7, Rect::FromSize(30, 40, 200, 150), NewSurface(windowRect, red), {}) });
    // (10, 20) is where the platform put the window one Present earlier, not where it is now.
    // Reported as a user's move, this late echo would pull the window back from (30, 40).
    moved.window.data1 = 10;
    moved.window.data2 = 20;
    Push(moved);
    EXPECT_FALSE(backend_->PollEvent()) << "an earlier move of the platform's own came back";
}

TEST_F(SdlEventTest, WaitEndsAtTheDeadlineOrWithAnEvent)
{
    std::uint64_t deadline = backend_->NowMs() + 30;
    // An empty result means that the deadline passed, and the clock must then have reached it:
    // waking early would fail the next check.
    EXPECT_FALSE(backend_->WaitEvent(deadline));
    EXPECT_GE(backend_->NowMs(), deadline);

    Push(WindowChange(SDL_WINDOWEVENT_SHOWN));  // means nothing to the platform: the wait goes on
    Push(Motion(sdlWindow_, 1, 1));
    // Without a deadline the wait has no end of its own, so the motion has to be in the queue
    // beforehand.
    std::optional<InputEvent> event = backend_->WaitEvent(std::nullopt);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, InputEvent::Kind::PointerMove);
}

}  // namespace
}  // namespace platform
