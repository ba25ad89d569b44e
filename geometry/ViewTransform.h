#pragma once
// Turns model points into screen points: a turn about the vertical axis, a
// tilt about the horizontal one, and perspective toward a viewer on the
// rotated z axis. All trigonometry is done once per frame in
// BuildViewTransform; TransformPoint then costs nine products per point.
//
// Every formula is evaluated in double from the stored floats and each stored
// result is rounded to float, so the results are the same bit for bit everywhere.

#include "geometry/Point4.h"
#include "geometry/ScreenPoint.h"

#include <cstdint>

struct ViewTransform {
    float cosTilt;
    float sinTilt;
    float cosTurn;  // of -turnAngle
    float sinTurn;  // of -turnAngle
    float sinTiltSinTurn;
    float sinTiltCosTurn;
    float weightX;  // the w row, scaled by the perspective factor
    float weightY;
    float weightZ;
    float weightW;
};

// tan(viewAngle) held as a float: 0.3152988 for 17.5 degrees.
float PerspectiveFactor(float viewAngle);

ViewTransform BuildViewTransform(float turnAngle, float tiltAngle, float viewDistance, float viewAngle);

// The transformed point: x and y rotated, w the depth in front of the viewer
// times the perspective factor. z is left 0; nothing reads it.
Point4 TransformPoint(const ViewTransform& transform, const Point4& p);

// Divides by w and maps to a pixel, rounding ties to even. Rows grow downward,
// so a positive q.y lands above centreY. A result beyond the 16-bit range, as
// only a point at or behind the viewer gives, is clamped to that range.
ScreenPoint ProjectPoint(const Point4& q, std::int16_t centreX, std::int16_t centreY, float scaleX, float scaleY);

// True when the face whose first three transformed vertices are p1, p2, p3
// turns its outer side toward the viewer. Edge-on counts as hidden.
bool IsFaceVisible(const Point4& p1, const Point4& p2, const Point4& p3);
