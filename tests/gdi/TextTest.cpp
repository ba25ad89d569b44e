// TextOut and DrawText with the selected font: placement, mnemonics,
// DT_CALCRECT, word breaks, clipping to the rectangle, background modes; and
// font handles.

#include <algorithm>
#include <string>

#include "DrawingFixture.h"
#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiTable.h"
#include "platform/text/Font.h"

namespace gditest {

namespace {

// Draws text on a small black surface and compares whole pixel images or their bounding box, so
// few glyph shapes need to be spelled out. Most tests take one drawing as the reference and derive
// the expected result from it, by shifting it or by drawing an equivalent string. Drawn wipes the
// surface before each drawing, so Ink and LitPixels describe the latest one. Widths and heights
// come from the font itself, or are asserted first where a test uses literal numbers.
class Text : public DrawingFixture {
protected:
    Text() : DrawingFixture(160, 60) {}

    void SetUp() override
    {
        DrawingFixture::SetUp();
        font = platform::Font::System();
        ASSERT_NE(font, nullptr);
        // Black text would not count as ink on the black surface, and an opaque background would
        // light the whole text box instead of the glyphs.
        SetTextColor(dc, white);
        SetBkMode(dc, TRANSPARENT);
    }
    // The smallest rectangle holding every pixel that is not black.
    platform::Rect Ink() const
    {
        platform::Rect ink;
        // Each lit pixel is a 1 x 1 rectangle with right and bottom excluded: a single pixel at
        // (10, 5) gives { 10, 5, 11, 6 }.
        for (const POINT& p : LitPixels(surface)) ink = ink.Union({ p.x, p.y, p.x + 1, p.y + 1 });
        return ink;
    }
    // What DrawText leaves on a black surface.
    std::vector<Pixel> Drawn(const char* text, RECT rect, UINT format)
    {
        // Wiping first makes each result independent of earlier drawing, so two calls can be
        // compared directly.
        surface.Fill(surface.Bounds(), 0);
        DrawText(dc, text, -1, &rect, format);
        // A copy, because the next call overwrites the surface.
        return { surface.Pixels().begin(), surface.Pixels().end() };
    }
    // pixels moved right by dx and down by dy, black coming in.
    std::vector<Pixel> Shifted(const std::vector<Pixel>& pixels, int dx, int dy) const
    {
        std::vector<Pixel> moved(pixels.size(), 0);
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                int fromX = x - dx;
                int fromY = y - dy;
                // Sources outside the surface are skipped and leave black, so nothing wraps round
                // to the next row. With dx = 43, column 53 takes column 10, and columns 0 to 42
                // stay black.
                if (fromX >= 0 && fromX < surface.Width() && fromY >= 0 && fromY < surface.Height())
                    moved[static_cast<std::size_t>(y * surface.Width() + x)] =
                        pixels[static_cast<std::size_t>(fromY * surface.Width() + fromX)];
            }
        }
        return moved;
    }

    const platform::Font* font = nullptr;
};

TEST_F(Text, LinesAreAlignedLeftCentredOrRightAndCentredVertically)
{
    // In the system font "Polydra" is 54 pixels wide (a known-good run) and a
    // line 16 high, in a rectangle of 140 x 50.
    const RECT rect = { 10, 5, 150, 55 };
    // The shifts below are worked out from these two numbers, so another font must stop the test
    // here.
    ASSERT_EQ(font->TextWidth("Polydra"), 54);
    ASSERT_EQ(font->Height(), 16);
    std::vector<Pixel> left = Drawn("Polydra", rect, DT_LEFT | DT_SINGLELINE);
    // Two blank images would compare equal, so the reference must contain something.
    ASSERT_FALSE(LitPixels(surface).empty());
    EXPECT_GE(Ink().left, 10);
    EXPECT_GE(Ink().top, 5);

    EXPECT_EQ(Drawn("Polydra", rect, DT_CENTER | DT_SINGLELINE), Shifted(left, 43, 0));   // (140 - 54) / 2
    EXPECT_EQ(Drawn("Polydra", rect, DT_RIGHT | DT_SINGLELINE), Shifted(left, 86, 0));    // 140 - 54
    EXPECT_EQ(Drawn("Polydra", rect, DT_VCENTER | DT_SINGLELINE), Shifted(left, 0, 17));  // (50 - 16) / 2
    EXPECT_EQ(Drawn("Polydra", rect, DT_VCENTER), left) << "DT_VCENTER works only on a single line";
}

TEST_F(Text, AMnemonicIsUnderlinedAndTheAmpersandNotDrawn)
{
    const RECT rect = { 10, 5, 150, 55 };
    std::vector<Pixel> plain = Drawn("Fixed:", rect, DT_LEFT);
    std::vector<Pixel> marked = Drawn("&Fixed:", rect, DT_LEFT);

    // They differ exactly in the underline: one row under the F, the row
    // below the baseline (the system font's ascent is 12: 5 + 12 + 1), as
    // wide as the F (9 pixels).
    ASSERT_EQ(font->Ascent(), 12);
    ASSERT_EQ(font->TextWidth("F"), 9);
    const int underlineY = 18;
    // One past the last underlined column: 10 + 9.
    const int underlineEnd = 19;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            std::size_t i = static_cast<std::size_t>(y * surface.Width() + x);
            bool underline = y == underlineY && x >= 10 && x < underlineEnd;
            // Outside the underline the images must match pixel for pixel, which also shows that
            // the ampersand took up no width.
            EXPECT_EQ(marked[i], underline ? 0xFFFFFFu : plain[i]) << x << "," << y;
        }
    }

    // A doubled ampersand stands for one literal ampersand, the same as a single one under
    // DT_NOPREFIX.
    EXPECT_EQ(Drawn("A&&B", rect, DT_LEFT), Drawn("A&B", rect, DT_NOPREFIX));
    EXPECT_NE(Drawn("&Fixed:", rect, DT_NOPREFIX), plain);
    EXPECT_EQ(Drawn("&Fixed:", rect, DT_NOPREFIX), Drawn("&&Fixed:", rect, DT_LEFT));
}

TEST_F(Text, CalcRectMeasuresWithoutDrawing)
{
    // The rectangle starts out 1 x 1, so its right and bottom must be replaced by the measurement:
    // 4 + 43 = 47 and 6 + 16 = 22. The ampersand adds nothing to the width.
    RECT one = { 4, 6, 5, 7 };
    int height = DrawText(dc, "&About", -1, &one, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(one.left, 4);
    EXPECT_EQ(one.top, 6);
    EXPECT_EQ(one.right, 47);  // "About" is 43 pixels wide in the system font
    EXPECT_EQ(one.bottom, 22);
    EXPECT_TRUE(LitPixels(surface).empty());

    RECT two = { 0, 0, 1000, 0 };
    // "\r\n" is one line break, not two: 2 x 16 = 32. The width shrinks from 1000 to that of the
    // text.
    EXPECT_EQ(DrawText(dc, "Polydra\r\nSetup", -1, &two, DT_CALCRECT), 32);
    EXPECT_EQ(two.right, 54) << "the wider line, \"Polydra\" (\"Setup\" is 42)";

    RECT empty = { 3, 3, 50, 50 };
    EXPECT_EQ(DrawText(dc, "", -1, &empty, DT_CALCRECT), 0);
    // With no text the rectangle collapses onto its left and top.
    EXPECT_EQ(empty.right, 3);
    EXPECT_EQ(empty.bottom, 3);
}

TEST_F(Text, WordBreaksKeepLinesWithinTheWidth)
{
    const char* text = "the quick brown fox jumps over the lazy dog";
    // One pixel wider than two of the words, so the sentence has to break several times.
    const int narrow = font->TextWidth("quick brown") + 1;
    RECT rect = { 0, 0, narrow, 0 };
    int height = DrawText(dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
    // More than two line heights means at least three lines.
    EXPECT_GT(height, 2 * font->Height());
    EXPECT_LE(rect.right, narrow);

    // A word wider than the rectangle keeps a line of its own, uncut.
    RECT tiny = { 0, 0, 5, 0 };
    // The break falls at the space, giving two lines, and right grows from 5 to the wider word.
    EXPECT_EQ(DrawText(dc, "Password protected", -1, &tiny, DT_CALCRECT | DT_WORDBREAK), 2 * font->Height());
    EXPECT_EQ(tiny.right, std::max(font->TextWidth("Password"), font->TextWidth("protected")));

    // Drawn, the lines stay in the rectangle.
    RECT box = { 2, 2, 2 + narrow, 58 };
    DrawText(dc, text, -1, &box, DT_WORDBREAK);
    EXPECT_GE(Ink().top, 2);
    EXPECT_LE(Ink().right, 2 + narrow);
    // The ink must reach at least the foot of the second line, which guards against text that fits
    // because most of it was dropped.
    EXPECT_GE(Ink().bottom, 2 + 2 * font->Height());
}

TEST_F(Text, DrawTextIsClippedToItsRectangle)
{
    // At 20 x 10 this is smaller than the text both ways: "Polydra" alone is 54 wide and a line is
    // 16 high.
    RECT rect = { 20, 10, 40, 20 };
    DrawText(dc, "Polydra Setup", -1, &rect, DT_LEFT);
    ASSERT_FALSE(LitPixels(surface).empty());
    platform::Rect ink = Ink();
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 40);
    EXPECT_LE(ink.bottom, 20);
}

TEST_F(Text, OpaqueFillsTheTextBoxWithWhite)
{
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, blue);
    EXPECT_TRUE(TextOut(dc, 7, 3, "OK", 2));
    platform::Rect box = platform::Rect::FromSize(7, 3, font->TextWidth("OK"), font->Height());
    // Blue text counts as ink as well, so the bounds are those of the whole white box.
    EXPECT_EQ(Ink(), box);
    EXPECT_EQ(surface.At(box.left, box.top), platform::PixelFromColorref(white));
    // The right edge is excluded, so this is the first column outside the box.
    EXPECT_EQ(surface.At(box.right, box.top), 0u);

    surface.Fill(surface.Bounds(), 0);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 7, 3, "OK", 2);
    // The same corner stays black in transparent mode, so the white seen before came from the
    // background and not from a glyph.
    EXPECT_EQ(surface.At(box.left, box.top), 0u);
}

TEST_F(Text, TextOutDrawsAtTheContextsOriginLikeDrawText)
{
    HDC offset = MakeContext({ 30, 20 }, surface.Bounds());
    SetTextColor(offset, white);
    SetBkMode(offset, TRANSPARENT);
    TextOut(offset, 2, 1, "Dots", 4);
    // Copied before Drawn wipes the surface.
    std::vector<Pixel> viaTextOut(surface.Pixels().begin(), surface.Pixels().end());
    // The origin is added to the position: 30 + 2 = 32 and 20 + 1 = 21. DT_NOPREFIX matches
    // TextOut, which has no mnemonics.
    EXPECT_EQ(Drawn("Dots", { 32, 21, 160, 60 }, DT_NOPREFIX), viaTextOut);
    EXPECT_GE(Ink().left, 32);
}

// The size of one line as the context's selected font measures it.
RECT MeasuredLine(HDC dc)
{
    // Measuring from 0, 0 makes right the width and bottom the height.
    RECT measured = { 0, 0, 0, 0 };
    DrawText(dc, "Polydra", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    return measured;
}

TEST_F(Text, FontHandlesNameFontsAndAreSelectedLikeOtherObjects)
{
    EXPECT_EQ(platform::FontHandleFor(font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(platform::FontHandleFor(nullptr), nullptr);

    const platform::Font* helv = platform::Font::Find("Helv", 8);
    ASSERT_NE(helv, nullptr);
    // If both fonts gave the same width, the measurements below could not tell which one is
    // selected.
    ASSERT_NE(helv->TextWidth("Polydra"), font->TextWidth("Polydra"));
    HFONT handle = platform::FontHandleFor(helv);
    ASSERT_NE(handle, nullptr);
    // Asking again for the same font returns the same handle and adds nothing to the count.
    EXPECT_EQ(platform::FontHandleFor(helv), handle);
    EXPECT_EQ(platform::LiveGdiCounts().fonts, 1);

    EXPECT_EQ(SelectObject(dc, handle), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(MeasuredLine(dc).right, helv->TextWidth("Polydra"));
    EXPECT_EQ(MeasuredLine(dc).bottom, helv->Height());
    SelectObject(dc, GetStockObject(BLACK_PEN));  // a pen is no font: the font stays
    EXPECT_EQ(MeasuredLine(dc).right, helv->TextWidth("Polydra"));
    // Fonts follow the rule for pens: no deletion while selected.
    EXPECT_FALSE(DeleteObject(handle));

    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), handle);
    EXPECT_EQ(MeasuredLine(dc).right, font->TextWidth("Polydra"));
    EXPECT_EQ(MeasuredLine(dc).bottom, font->Height());
    EXPECT_TRUE(DeleteObject(handle));
    EXPECT_EQ(platform::LiveGdiCounts().fonts, 0);
    EXPECT_EQ(SelectObject(dc, handle), nullptr);  // names nothing any more
    // Asking for the font after its handle was deleted makes a new handle; the old one is not
    // revived.
    EXPECT_NE(platform::FontHandleFor(helv), handle);
}

TEST_F(Text, TextCallsAreLogged)
{
    char* data = nullptr;
    std::size_t size = 0;
    // The stream allocates the buffer. data and size are dependable once it is flushed or closed,
    // and the buffer is the caller's to free.
    std::FILE* sink = open_memstream(&data, &size);
    platform::SetGdiLog(sink);
    // The ten characters include two quotes, a backslash and a tab; the log escapes the first two
    // kinds with a backslash and writes the tab as \x09.
    TextOut(dc, 2, 3, "Say \"hi\"\\\t", 10);
    RECT rect = { 0, 16, 100, 32 };
    DrawText(dc, "&OK", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // A count of 2 cuts the text, and the log shows "Li" rather than the whole string.
    DrawText(dc, "Line", 2, &rect, DT_LEFT);
    // Flags are logged in the log's own order, whatever order they are written in here, and the
    // bit it has no name for follows in hex. The rectangle is logged as it was passed in.
    DrawText(dc, "x", -1, &rect, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | DT_RIGHT | 0x8000);
    // The log is detached before the stream is closed, so no later call writes to a closed file.
    platform::SetGdiLog(nullptr);
    std::fclose(sink);
    EXPECT_EQ(std::string(data, size),
              "TextOut dc#1 2 3 \"Say \\\"hi\\\"\\\\\\x09\"\n"
              "DrawText dc#1 \"&OK\" 0,16,100,32 DT_CENTER|DT_VCENTER|DT_SINGLELINE\n"
              "DrawText dc#1 \"Li\" 0,16,100,32 DT_LEFT\n"
              "DrawText dc#1 \"x\" 0,16,100,32 DT_RIGHT|DT_WORDBREAK|DT_CALCRECT|DT_NOPREFIX|0x8000\n");
    std::free(data);
}

}  // namespace

}  // namespace gditest
