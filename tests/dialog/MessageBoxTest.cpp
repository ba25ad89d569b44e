// Message boxes: answers by keyboard and mouse, the owner meanwhile, the
// layout of text and buttons, and the icon drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog/MessageBoxDialog.h"
#include "platform/resource/ResourceRegistry.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/support/GdiProbe.h"

namespace dialogtest {
namespace {

using MessageBoxTest = DialogFixture;

// Ten pixels per character, so that widths are easy to reckon.
int TenPerCharacter(std::string_view text)
{
    // Counts bytes, so a limit of 80 pixels allows eight characters on a line.
    return static_cast<int>(text.size()) * 10;
}

platform::MessageBoxMetrics TestMetrics(int maxTextWidth)
{
    // Base units of 8 by 16 make a horizontal dialog unit 8 / 4 = 2 pixels and a vertical one 16 /
    // 8 = 2 pixels, which is where the button sizes below come from.
    platform::MessageBoxMetrics metrics;
    metrics.units = { 8, 16 };
    metrics.lineHeight = 16;
    metrics.textWidth = &TenPerCharacter;
    metrics.maxTextWidth = maxTextWidth;
    return metrics;
}

TEST(MessageBoxLayoutTest, BreaksLinesAtCarriageReturnsLineFeedsAndBlanks)
{
    using Lines = std::vector<std::string>;
    // The pair \r\n counts as one break, while a lone \r or a lone \n is a break too.
    EXPECT_EQ(platform::MessageBoxLayout::Lines("one\rtwo\r\nthree\nfour", 1000, &TenPerCharacter),
              (Lines { "one", "two", "three", "four" }));
    // Two carriage returns are two breaks, so the empty line between them is kept.
    EXPECT_EQ(platform::MessageBoxLayout::Lines("a\r\rb", 1000, &TenPerCharacter), (Lines { "a", "", "b" }));
    // "aaa bbb" takes 70 of the 80 pixels, and adding " ccc" would make 110, so the line breaks
    // there and the blank is dropped. The word of twelve characters is 120 wide and has no blank
    // to break at, so it stays whole on a line of its own.
    EXPECT_EQ(platform::MessageBoxLayout::Lines("aaa bbb ccc dddddddddddd e", 80, &TenPerCharacter),
              (Lines { "aaa bbb", "ccc", "dddddddddddd", "e" }));
    // Empty text still gives one line, so a caller may rely on there being a first line.
    EXPECT_EQ(platform::MessageBoxLayout::Lines("", 80, &TenPerCharacter), (Lines { "" }));
}

TEST(MessageBoxLayoutTest, PutsTheIconLeftOfTheTextAndCentresTheButtonsBelow)
{
    // The text has 26 characters, so 260 pixels, and stays on one line under the limit of 500. The
    // checks below compare positions with each other where they can, so that margins may change
    // without breaking them.
    auto layout = platform::MessageBoxLayout::For("Error code = -2. Continue?", true, { "&Yes", "&No" },
                                                  TestMetrics(500));
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.icon.Width(), 32);
    EXPECT_GE(layout.textOrigin.x, layout.icon.right);
    EXPECT_LE(layout.textOrigin.x + TenPerCharacter(layout.lines[0]), layout.clientWidth);
    const platform::Rect& yes = layout.buttons[0];
    const platform::Rect& no = layout.buttons[1];
    // 40 * 8 / 4 = 80 across, and 14 * 16 / 8 = 28 down in the next check.
    EXPECT_EQ(yes.Width(), 80) << "40 dialog units";
    EXPECT_EQ(yes.Height(), 28) << "14 dialog units";
    EXPECT_EQ(yes.top, no.top);
    EXPECT_GE(yes.top, layout.icon.bottom);
    EXPECT_LT(yes.right, no.left);
    // The space left of the first button must equal the space right of the last one.
    EXPECT_EQ(yes.left, layout.clientWidth - no.right) << "the row is centred";
    EXPECT_LE(no.bottom, layout.clientHeight);

    auto plain = platform::MessageBoxLayout::For("Hi", false, { "OK" }, TestMetrics(500));
    EXPECT_TRUE(plain.icon.IsEmpty());
    EXPECT_EQ(plain.textOrigin.x, 16) << "only the margin";
}

TEST(MessageBoxTypesTest, ButtonsAndTheirEscapeAnswer)
{
    using platform::MessageBoxDialog;
    // Reduces the button list to its ids in order, since the order decides both the layout and
    // where Tab goes.
    auto ids = [](UINT type) {
        std::vector<int> out;
        for (const auto& button : MessageBoxDialog::ButtonsFor(type)) out.push_back(button.id);
        return out;
    };
    EXPECT_EQ(ids(MB_OK), (std::vector<int> { IDOK }));
    // The icon bits share the type value with the button bits, so these cases also show that an
    // icon does not disturb the choice of buttons.
    EXPECT_EQ(ids(MB_OKCANCEL | MB_ICONHAND), (std::vector<int> { IDOK, IDCANCEL }));
    EXPECT_EQ(ids(MB_YESNO | MB_ICONHAND), (std::vector<int> { IDYES, IDNO }));
    EXPECT_EQ(MessageBoxDialog::EscapeAnswer(MB_OK), IDOK);
    EXPECT_EQ(MessageBoxDialog::EscapeAnswer(MB_OKCANCEL), IDCANCEL);
    // Yes and No have no neutral answer, so 0 stands for "Esc does not close the box"; the
    // keyboard case with Esc and then N relies on it.
    EXPECT_EQ(MessageBoxDialog::EscapeAnswer(MB_YESNO), 0);
    EXPECT_EQ(MessageBoxDialog::IconNameFor(MB_YESNO | MB_ICONHAND), IDI_HAND);
    EXPECT_EQ(MessageBoxDialog::IconNameFor(MB_YESNO), nullptr);
}

// One run of the keyboard test: the box's type, the keys pressed in order and the id MessageBox
// must return. The text in what is printed when a case fails.
struct KeyCase {
    const char* what;
    UINT type;
    std::vector<std::pair<unsigned, char>> keys;  // virtual key and character; 'A' | 0x100 for Alt
    int answer;
};

class MessageBoxKeyTest : public MessageBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeyTest, AnswersByKeyboard)
{
    const KeyCase& c = GetParam();
    HWND owner = MakeOwner();
    // MessageBox does not return until it is answered, so the keys are put in a step, which runs
    // once the box's own loop waits for input.
    backend.Then([&] {
        for (auto [key, character] : c.keys) {
            // Bit 0x100 lies above the virtual key codes used here and only marks Alt; it is
            // masked off before the key is sent.
            if (key & 0x100) {
                Alt(static_cast<char>(key & 0xFF));
            } else {
                Key(key, character);
            }
        }
    });
    EXPECT_EQ(MessageBox(owner, "Question?", "Test", c.type), c.answer) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeyTest,
    ::testing::Values(KeyCase { "Enter on Yes", MB_YESNO | MB_ICONHAND, { { VK_RETURN, '\r' } }, IDYES },
                      KeyCase { "N", MB_YESNO | MB_ICONHAND, { { 'N', 'n' } }, IDNO },
                      KeyCase { "Shift-less Y", MB_YESNO, { { 'Y', 'y' } }, IDYES },
                      KeyCase { "Alt+N", MB_YESNO, { { 'N' | 0x100, 0 } }, IDNO },
                      KeyCase { "Esc does nothing, then N", MB_YESNO, { { VK_ESCAPE, 27 }, { 'N', 'n' } }, IDNO },
                      KeyCase { "Tab to No, Enter", MB_YESNO, { { VK_TAB, '\t' }, { VK_RETURN, '\r' } }, IDNO },
                      KeyCase { "Esc on OK alone", MB_OK | MB_ICONHAND, { { VK_ESCAPE, 27 } }, IDOK },
                      KeyCase { "Enter on OK", MB_OK, { { VK_RETURN, '\r' } }, IDOK },
                      KeyCase { "Esc with Cancel", MB_OKCANCEL, { { VK_ESCAPE, 27 } }, IDCANCEL },
                      KeyCase {
                          "Tab to Cancel, Enter", MB_OKCANCEL, { { VK_TAB, '\t' }, { VK_RETURN, '\r' } }, IDCANCEL }));

TEST_F(MessageBoxTest, AnswersByMouse)
{
    // Both buttons get a round of their own with a fresh owner, so the second answer cannot come
    // from anything the first round left.
    for (int wanted : { IDNO, IDYES }) {
        HWND owner = MakeOwner();
        // The active window at this moment is the box, and its buttons carry the answers as their
        // control ids.
        backend.Then([&] { ClickOn(GetDlgItem(GetActiveWindow(), wanted)); });
        EXPECT_EQ(MessageBox(owner, "Question?", "Test", MB_YESNO), wanted);
        DestroyWindow(owner);
    }
}

TEST_F(MessageBoxTest, CloseOnTheCaptionAnswersCancel)
{
    HWND owner = MakeOwner();
    // The caption's close box must give the same answer as Esc does for this type.
    backend.Then([&] { ClickCloseBox(GetActiveWindow()); });
    EXPECT_EQ(MessageBox(owner, "Sure?", "Test", MB_OKCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, IsCentredOnItsOwnerWhichWaitsDisabled)
{
    HWND owner = MakeOwner();
    // Filled in by the step while the box is up, because its window is gone once MessageBox
    // returns.
    RECT box {};
    std::string caption;
    bool ownerEnabled = true;
    HWND boxOwner = nullptr;
    backend.Then([&] {
        HWND shown = GetActiveWindow();
        GetWindowRect(shown, &box);
        caption = TextOf(shown);
        boxOwner = GetWindow(shown, GW_OWNER);
        ownerEnabled = IsWindowEnabled(owner) != FALSE;
        // The answer comes last in the step, after all that needs the open box has been read.
        Key(VK_RETURN, '\r');
    });
    EXPECT_EQ(MessageBox(owner, "The password is not correct.\rPlease try again.", "Screen Saver", MB_OK | MB_ICONHAND),
              IDOK);
    RECT around {};
    GetWindowRect(owner, &around);
    EXPECT_EQ(caption, "Screen Saver");
    EXPECT_EQ(boxOwner, owner);
    // Read while the box was open; the two checks after it look at the state afterwards, when the
    // owner must be enabled and active again.
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The sum of two opposite edges is twice the centre, which avoids halves. A difference of 1 is
    // allowed for rounding: a box from 100 to 301 gives 401 against 400 for an owner from 0 to
    // 400.
    EXPECT_LE(std::abs((box.left + box.right) - (around.left + around.right)), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) - (around.top + around.bottom)), 1);
}

TEST_F(MessageBoxTest, WithoutOwnerItIsCentredOnTheScreen)
{
    RECT box {};
    backend.Then([&] {
        GetWindowRect(GetActiveWindow(), &box);
        Key('N', 'n');
    });
    EXPECT_EQ(MessageBox(nullptr, "Error code = -2. Continue?", "Application Error", MB_YESNO | MB_ICONHAND), IDNO);
    // The screen starts at 0, so its width alone is the sum of its left and right edges.
    EXPECT_LE(std::abs((box.left + box.right) - GetSystemMetrics(SM_CXSCREEN)), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) - GetSystemMetrics(SM_CYSCREEN)), 1);
}

TEST_F(MessageBoxTest, TheOwnersTimerKeepsTicking)
{
    HWND owner = MakeOwner();
    SetTimer(owner, 1, 50, nullptr);
    backend.Then([&] {
        // Drops what the owner received before the box opened, so that only ticks during the box
        // are counted.
        ownerMessages.clear();
        // Only sets how far the time may run; the timers fire after this step has returned, and
        // the next step waits until the 300 ms are over.
        backend.LetTimeRun(300);
    });
    int ticks = 0;
    backend.Then([&] {
        ticks = CountOwner(WM_TIMER);
        Key(VK_RETURN, '\r');
    });
    EXPECT_EQ(MessageBox(owner, "Wait", "Test", MB_OK), IDOK);
    // 300 ms at a period of 50 ms has room for six ticks; five are enough, so the exact start of
    // the timer does not matter.
    EXPECT_GE(ticks, 5);
}

// Whether the whole icon shows at (left, top) of the context: its opaque
// pixels as they are, its transparent ones as the background.
bool IconShowsAt(HDC dc, const platform::IconImage& icon, int left, int top, COLORREF background)
{
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            std::uint32_t argb = icon.At(x, y);
            std::uint32_t alpha = argb >> 24;
            // Half transparent pixels are skipped, since their blended colour depends on rounding;
            // only fully clear and fully opaque ones have an exact expected value.
            if (alpha != 0 && alpha != 0xFF) continue;
            // The alpha byte is cut off before the conversion, which takes a plain colour.
            COLORREF wanted = alpha == 0 ? background : platform::ColorrefFromPixel(argb & 0xFFFFFF);
            if (GetPixel(dc, left + x, top + y) != wanted) return false;
        }
    }
    return true;
}

TEST_F(MessageBoxTest, DrawsTheStopIcon)
{
    const platform::IconImage* hand = platform::FindSystemIcon(IDI_HAND);
    ASSERT_NE(hand, nullptr);
    bool found = false;
    COLORREF corner = 0;
    backend.Then([&] {
        HWND box = GetActiveWindow();
        HDC dc = GetDC(box);
        // The corner pixel lies in the margin, so it gives the colour expected behind the icon's
        // transparent pixels. The step only notes it; the last check compares it with light grey.
        corner = GetPixel(dc, 0, 0);
        // Somewhere in the top left corner, inside the box's margins.
        for (int top = 0; top < 40 && !found; ++top) {
            // Tries each offset in a 40 by 40 area instead of a fixed one, so the test does not
            // depend on the exact margin; both loops stop at the first match.
            for (int left = 0; left < 40 && !found; ++left) found = IconShowsAt(dc, *hand, left, top, corner);
        }
        ReleaseDC(box, dc);
        Key(VK_RETURN, '\r');
    });
    EXPECT_EQ(MessageBox(nullptr, "Stop", "Test", MB_OK | MB_ICONHAND), IDOK);
    EXPECT_TRUE(found);
    EXPECT_EQ(corner, RGB(192, 192, 192)) << "the box's own background";
}

TEST_F(MessageBoxTest, DrawIconClipsAndRefusesWhatIsNoIcon)
{
    HWND owner = MakeOwner();
    HICON hand = LoadIcon(nullptr, IDI_HAND);
    HDC dc = GetDC(owner);
    // Drawing over the edge, or wholly outside it as in the next line, is clipped and still
    // reported as success; only a missing icon or context is a failure.
    EXPECT_TRUE(DrawIcon(dc, -20, -20, hand));
    EXPECT_TRUE(DrawIcon(dc, 100000, 5, hand));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, nullptr));
    EXPECT_FALSE(DrawIcon(nullptr, 0, 0, hand));
    EXPECT_TRUE(DrawIcon(dc, 10, 20, hand));
    // The owner's client area is expected to be white, so the icon's transparent pixels must have
    // left white showing.
    EXPECT_TRUE(IconShowsAt(dc, *platform::FindSystemIcon(IDI_HAND), 10, 20, RGB(255, 255, 255)));
    ReleaseDC(owner, dc);
}

}  // namespace
}  // namespace dialogtest
