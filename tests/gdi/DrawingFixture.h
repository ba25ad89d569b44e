#pragma once
// A small surface with a device context on it, and pictures of surfaces as
// text, one character per pixel, for exact pixel checks.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/Surface.h"
#include "platform/win/WinApi.h"
#include "tests/support/GdiProbe.h"

namespace gditest {

using platform::Pixel;

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

// '.' for black, 'r', 'g', 'b', 'w' for red, green, blue, white, '?' else.
std::vector<std::string> Picture(const platform::Surface& surface);
// The points of the pixels that are not black, row by row.
std::vector<POINT> LitPixels(const platform::Surface& surface);

class DrawingFixture : public ::testing::Test {
protected:
    explicit DrawingFixture(int width = 12, int height = 8);
    void SetUp() override;
    void TearDown() override;

    // A context on surface with the given origin and clip.
    HDC MakeContext(platform::Point origin, platform::Rect clip);
    // A solid pen of colour selected into dc; returns the pen it replaced.
    HGDIOBJ SelectNewPen(HDC drawOn, COLORREF colour);

    platform::Surface surface;
    HDC dc = nullptr;
};

}  // namespace gditest

bool operator==(const POINT& a, const POINT& b);
std::ostream& operator<<(std::ostream& out, const POINT& p);
