/*
 * Gives drawing tests a fresh context over a small surface and turns the surface's pixels into
 * values that can be compared. SetUp resets GDI before making the context, and TearDown resets it
 * again after the test. Pictures and lit points are both read from the top row down, left to
 * right, so expected values must follow that order.
 */
#include "DrawingFixture.h"

#include <ostream>

namespace gditest {

namespace {

char SymbolOf(Pixel p)
{
    // A COLORREF keeps red in its low byte and a Pixel in its high one, so the value is converted
    // before it is compared.
    switch (platform::ColorrefFromPixel(p)) {
    case black: return '.';
    case red: return 'r';
    case green: return 'g';
    case blue: return 'b';
    case white: return 'w';
    default: return '?';
    }
}

}  // namespace

std::vector<std::string> Picture(const platform::Surface& surface)
{
    std::vector<std::string> rows;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.Width(); ++x) row += SymbolOf(surface.At(x, y));
        rows.push_back(row);
    }
    return rows;
}

std::vector<POINT> LitPixels(const platform::Surface& surface)
{
    std::vector<POINT> lit;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.At(x, y) != 0) lit.push_back({ x, y });
        }
    }
    return lit;
}

DrawingFixture::DrawingFixture(int width, int height) : surface(width, height) {}

void DrawingFixture::SetUp()
{
    platform::ResetGdi();
    dc = MakeContext({ 0, 0 }, surface.Bounds());
    // Discards changes recorded so far, so a test's first TakeChanged reports its own drawing.
    surface.TakeChanged();
}

void DrawingFixture::TearDown()
{
    platform::ResetGdi();
}

HDC DrawingFixture::MakeContext(platform::Point origin, platform::Rect clip)
{
    return platform::CreateDeviceContext({ &surface, origin, clip, nullptr });
}

HGDIOBJ DrawingFixture::SelectNewPen(HDC drawOn, COLORREF colour)
{
    // The new pen's handle is not returned; to delete it, select the old pen back and delete what
    // that call returns.
    return SelectObject(drawOn, CreatePen(PS_SOLID, 1, colour));
}

}  // namespace gditest

// Outside gditest because POINT is a global type: argument-dependent lookup from inside std and
// gtest searches the global namespace for it.
bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

std::ostream& operator<<(std::ostream& out, const POINT& p)
{
    return out << "(" << p.x << "," << p.y << ")";
}
