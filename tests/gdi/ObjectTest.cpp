// Pens, brushes and device contexts: selection, deletion, stock objects,
// handles that are never reused, and the live counts.

#include <set>

#include "DrawingFixture.h"

namespace gditest {

namespace {

using Objects = DrawingFixture;

// Drives the GDI object calls against the fixture's context, dc, and judges them by what they
// return, by pixels read back and by the live counts. SelectObject hands back the object it
// displaces, so a test learns what was selected by selecting something else. A pen has to leave
// each context that holds it before DeleteObject accepts it, which sets the order of calls in most
// tests here. The helper below also counts device contexts, so it can be true only once dc itself
// has been released or reset.
bool NothingAlive()
{
    platform::GdiCounts counts = platform::LiveGdiCounts();
    return counts.pens == 0 && counts.brushes == 0 && counts.fonts == 0 && counts.deviceContexts == 0;
}

TEST_F(Objects, ANewContextHoldsTheBlackPenTheWhiteBrushAndTheSystemFont)
{
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    HBRUSH brush = CreateSolidBrush(green);
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    // Selecting the system font over itself reveals the default font without changing it.
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));

    HPEN second = CreatePen(PS_SOLID, 1, blue);
    EXPECT_EQ(SelectObject(dc, second), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), second);
}

TEST_F(Objects, SelectObjectRefusesUnknownHandlesAndKeepsTheSelection)
{
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    SelectObject(dc, pen);
    // This pen is not selected anywhere, so the delete goes through and leaves a stale handle to
    // try.
    HPEN gone = CreatePen(PS_SOLID, 1, green);
    DeleteObject(gone);
    EXPECT_EQ(SelectObject(dc, gone), nullptr);
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(std::uintptr_t { 0x7777 })), nullptr);
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), nullptr);
    POINT line[2] = { { 0, 0 }, { 3, 0 } };
    Polyline(dc, line, 2);
    // The line runs along y = 0 from x = 0 to 3. Red at x = 1 shows that the refused calls left
    // the first pen in place.
    EXPECT_EQ(GetPixel(dc, 1, 0), red);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
}

TEST_F(Objects, ASelectedPenCannotBeDeletedAndStillDraws)
{
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    HGDIOBJ old = SelectObject(dc, pen);
    // The refusal must leave the pen usable: the line below still comes out red.
    EXPECT_FALSE(DeleteObject(pen));
    POINT line[2] = { { 0, 2 }, { 5, 2 } };
    EXPECT_TRUE(Polyline(dc, line, 2));
    EXPECT_EQ(GetPixel(dc, 4, 2), red);

    // Putting the old pen back ends the context's hold, so the same delete now succeeds.
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));  // stale now
    EXPECT_EQ(platform::LiveGdiCounts().pens, 0);
}

TEST_F(Objects, APenSelectedIntoAReleasedContextCanBeDeleted)
{
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    // Two contexts hold the pen. Deselecting it from dc is not enough; releasing the other context
    // drops the last hold without a deselect.
    HDC other = MakeContext({ 0, 0 }, surface.Bounds());
    SelectObject(dc, pen);
    SelectObject(other, pen);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));  // the other context still holds it
    EXPECT_EQ(ReleaseDC(nullptr, other), 1);
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(Objects, StockObjectsAreNeverCountedNorDeleted)
{
    const int stock[] = { WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,
                          NULL_BRUSH,  WHITE_PEN,    BLACK_PEN,  NULL_PEN,     SYSTEM_FONT };
    std::set<HGDIOBJ> handles;
    for (int index : stock) {
        HGDIOBJ object = GetStockObject(index);
        ASSERT_NE(object, nullptr) << index;
        EXPECT_EQ(GetStockObject(index), object);
        // Deleting a stock object reports success but removes nothing, as the lookups and the
        // drawing further down rely on.
        EXPECT_TRUE(DeleteObject(object));
        handles.insert(object);
    }
    // A set drops duplicates, so equal sizes mean that the ten indices gave ten different handles.
    EXPECT_EQ(handles.size(), std::size(stock));
    // 9 is a gap in the stock numbering, between NULL_PEN (8) and the first font (10).
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));

    SelectObject(dc, GetStockObject(WHITE_PEN));
    // The white pen is selected while it is deleted, and the line after it must still be white.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_PEN)));
    POINT line[2] = { { 0, 0 }, { 2, 0 } };
    Polyline(dc, line, 2);
    EXPECT_EQ(GetPixel(dc, 1, 0), white);
    platform::GdiCounts counts = platform::LiveGdiCounts();
    EXPECT_EQ(counts.pens + counts.brushes + counts.fonts, 0);
}

TEST_F(Objects, HandlesAreNeverReusedWithinARun)
{
    std::set<HGDIOBJ> seen;
    HPEN previous = nullptr;
    for (int i = 0; i < 50; ++i) {
        HPEN pen = CreatePen(PS_SOLID, 1, red);
        EXPECT_TRUE(seen.insert(pen).second);
        // The newer pen is alive at this point, so a handle that had been recycled would be
        // accepted here instead of refused.
        if (previous != nullptr) {
            EXPECT_EQ(SelectObject(dc, previous), nullptr);
        }
        EXPECT_TRUE(DeleteObject(pen));
        previous = pen;
    }
    // Starting the set with dc makes a new context differ from the one still open as well as from
    // those already released.
    std::set<HDC> contexts { dc };
    for (int i = 0; i < 20; ++i) {
        HDC context = MakeContext({ 0, 0 }, surface.Bounds());
        EXPECT_TRUE(contexts.insert(context).second);
        ReleaseDC(nullptr, context);
        EXPECT_EQ(ReleaseDC(nullptr, context), 0);
    }
}

TEST_F(Objects, ResetGdiFreesEverythingAndRefusesTheOldHandles)
{
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    HBRUSH brush = CreateSolidBrush(red);
    SelectObject(dc, pen);
    // The reset takes the selected pen and the fixture's context too, so the calls on dc below
    // fail although nobody released it.
    platform::ResetGdi();
    EXPECT_TRUE(NothingAlive());
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SetPixel(dc, 0, 0, red), 0xFFFFFFFFu);

    // The new run counts from 1 again, yet its handles differ from the old.
    HPEN again = CreatePen(PS_SOLID, 1, red);
    EXPECT_NE(again, pen);
    // The old handle must not reach the new pen; the delete that follows succeeds because that pen
    // is still there.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(again));
}

TEST_F(Objects, BalancedUseLeavesNothingAlive)
{
    // The fixture's own context would otherwise keep the count at 1 and fail the check after the
    // loop.
    ReleaseDC(nullptr, dc);
    for (int tick = 0; tick < 20; ++tick) {
        HDC context = MakeContext({ 0, 0 }, surface.Bounds());
        for (COLORREF colour : { black, red }) {
            HGDIOBJ old = SelectObject(context, CreatePen(PS_SOLID, 1, colour));
            // The ends move with the tick through rows 0 to 7: tick 3 draws from (0, 3) to (11,
            // 4).
            POINT line[2] = { { 0, tick % 8 }, { 11, 7 - tick % 8 } };
            Polyline(context, line, 2);
            // The inner call puts the old pen back and returns the coloured one, which is then
            // free to be deleted.
            EXPECT_TRUE(DeleteObject(SelectObject(context, old)));
        }
        HBRUSH brush = CreateSolidBrush(blue);
        RECT item = { 0, 0, 4, 4 };
        // FillRect is given the brush directly. It is not selected, so it can be deleted straight
        // away.
        FillRect(context, &item, brush);
        DeleteObject(brush);
        EXPECT_EQ(ReleaseDC(nullptr, context), 1);
    }
    EXPECT_TRUE(NothingAlive());

    // One pen and one context left open must show up as 1 each, which proves that the zeros above
    // are not just counts that stay at zero.
    HPEN kept = CreatePen(PS_SOLID, 1, red);
    HDC open = MakeContext({ 0, 0 }, surface.Bounds());
    platform::GdiCounts counts = platform::LiveGdiCounts();
    EXPECT_EQ(counts.pens, 1);
    EXPECT_EQ(counts.deviceContexts, 1);
    DeleteObject(kept);
    ReleaseDC(nullptr, open);
}

}  // namespace

}  // namespace gditest
