#include "geometry/ViewTransform.h"

#include <cmath>
#include <limits>

namespace {

double D(float value)
{
    return static_cast<double>(value);
}

float F(double value)
{
    return static_cast<float>(value);
}

// A point at the viewer (w = 0) divides to an infinity or NaN, which the
// clamp below turns into an edge of the range or the centre.
static_assert(std::numeric_limits<double>::is_iec559);

// centre + N(scale * coordinate / w), kept within 16 bits.
std::int16_t ScreenCoordinate(std::int16_t centre, int direction, float scale, float coordinate, float w)
{
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    double offset = std::nearbyint((D(scale) * D(coordinate)) / D(w));
    double position = D(centre) + direction * offset;
    if (std::isnan(position)) return centre;
    if (position < lowest) return std::numeric_limits<std::int16_t>::min();
    if (position > highest) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(position);
}

}  // namespace

float PerspectiveFactor(float viewAngle)
{
    return F(std::sin(D(viewAngle)) / std::cos(D(viewAngle)));
}

ViewTransform BuildViewTransform(float turnAngle, float tiltAngle, float viewDistance, float viewAngle)
{
    ViewTransform t {};
    t.cosTurn = F(std::cos(-D(turnAngle)));
    t.sinTurn = F(std::sin(-D(turnAngle)));
    t.cosTilt = F(std::cos(D(tiltAngle)));
    t.sinTilt = F(std::sin(D(tiltAngle)));
    t.sinTiltSinTurn = F(D(t.sinTilt) * D(t.sinTurn));
    t.sinTiltCosTurn = F(D(t.sinTilt) * D(t.cosTurn));
    float k = PerspectiveFactor(viewAngle);
    t.weightX = F((D(t.cosTilt) * D(t.sinTurn)) * D(k));
    t.weightY = F(-D(t.sinTilt) * D(k));
    t.weightZ = F((-D(t.cosTilt) * D(t.cosTurn)) * D(k));
    t.weightW = F(D(viewDistance) * D(k));
    return t;
}

Point4 TransformPoint(const ViewTransform& t, const Point4& p)
{
    Point4 q;
    q.x = F(D(t.cosTurn) * D(p.x) + D(t.sinTurn) * D(p.z));
    q.y = F((D(t.sinTiltSinTurn) * D(p.x) + D(t.cosTilt) * D(p.y)) - D(t.sinTiltCosTurn) * D(p.z));
    q.z = 0.0f;
    q.w = F(((D(t.weightX) * D(p.x) + D(t.weightY) * D(p.y)) + D(t.weightZ) * D(p.z)) + D(t.weightW) * D(p.w));
    return q;
}

ScreenPoint ProjectPoint(const Point4& q, std::int16_t centreX, std::int16_t centreY, float scaleX, float scaleY)
{
    return { ScreenCoordinate(centreX, +1, scaleX, q.x, q.w), ScreenCoordinate(centreY, -1, scaleY, q.y, q.w) };
}

bool IsFaceVisible(const Point4& p1, const Point4& p2, const Point4& p3)
{
    // The determinant of the (x, y, w) rows: negative when p1, p2, p3 run
    // clockwise as the viewer sees them. Rounded to float before the test.
    double minorX = D(p2.y) * D(p3.w) - D(p3.y) * D(p2.w);
    double minorY = D(p2.x) * D(p3.w) - D(p2.w) * D(p3.x);
    double minorW = D(p2.x) * D(p3.y) - D(p3.x) * D(p2.y);
    float determinant = F((minorX * D(p1.x) - minorY * D(p1.y)) + minorW * D(p1.w));
    return determinant < 0.0f;
}
