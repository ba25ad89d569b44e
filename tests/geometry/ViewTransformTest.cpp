/*
 * Checks the path of a point from figure coordinates to the screen: BuildViewTransform sets up
 * turn, tilt and perspective, TransformPoint applies them, and ProjectPoint divides by w and
 * rounds to a pixel. IsFaceVisible judges a face from three transformed points, before projection.
 * With the transform at rest the viewer is on the positive z axis at viewDistance, so w shrinks as
 * a point comes nearer.
 */
#include "geometry/ViewTransform.h"

#include "geometry/FigureCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float viewDistance = 4.0f;
constexpr float viewAngle = static_cast<float>(17.5 * std::numbers::pi / 180.0);
constexpr float quarterTurn = static_cast<float>(std::numbers::pi / 2.0);

// A 640 x 480 screen with square pixels.
constexpr std::int16_t centreX = 320;
constexpr std::int16_t centreY = 240;
constexpr float scale = 204.0f;

TEST(ViewTransform, PerspectiveFactorOfSeventeenAndAHalfDegrees)
{
    EXPECT_EQ(viewAngle, static_cast<float>(0.3054326190621309));
    EXPECT_EQ(PerspectiveFactor(viewAngle), 0.3152988f);
    EXPECT_EQ(BuildViewTransform(0.0f, 0.0f, viewDistance, viewAngle).weightW, 4.0f * 0.3152988f);
}

TEST(ViewTransform, AtRestTheTransformIsTheIdentityWithDepth)
{
    ViewTransform t = BuildViewTransform(0.0f, 0.0f, viewDistance, viewAngle);
    EXPECT_EQ(t.cosTilt, 1.0f);
    EXPECT_EQ(t.sinTilt, 0.0f);
    EXPECT_EQ(t.cosTurn, 1.0f);
    EXPECT_EQ(t.sinTurn, 0.0f);
    EXPECT_EQ(t.weightX, 0.0f);
    EXPECT_EQ(t.weightY, 0.0f);
    EXPECT_EQ(t.weightZ, -0.3152988f);

    Point4 q = TransformPoint(t, { 0.25f, -0.5f, 1.0f, 1.0f });
    EXPECT_EQ(q.x, 0.25f);
    EXPECT_EQ(q.y, -0.5f);
    // w is k * (4 - z) with k the perspective factor, here 3 * k at z = 1, multiplied in double
    // and rounded to float once.
    EXPECT_EQ(q.w, static_cast<float>(3.0 * static_cast<double>(0.3152988f)));
}

TEST(ViewTransform, CubeAtRestOnA640By480Screen)
{
    ViewTransform t = BuildViewTransform(0.0f, 0.0f, viewDistance, viewAngle);
    // A far corner has w = 0.3153 * 4.6667 = 1.4714, so its offset is 204 * 0.6667 / 1.4714 = 92.4
    // pixels: 320 - 92 = 228. A near corner has w = 1.0510 and lands 129 pixels out, at 449.
    const ScreenPoint expected[] = {
        { 228, 332 }, { 412, 332 }, { 449, 369 }, { 191, 369 }, { 228, 148 }, { 412, 148 }, { 449, 111 }, { 191, 111 },
    };
    Point4 transformed[8];
    for (int v = 1; v <= 8; ++v) {
        transformed[v - 1] = TransformPoint(t, FigureCatalogue::VertexPoint(3, v));
        ScreenPoint s = ProjectPoint(transformed[v - 1], centreX, centreY, scale, scale);
        EXPECT_EQ(s.x, expected[v - 1].x) << "vertex " << v;
        EXPECT_EQ(s.y, expected[v - 1].y) << "vertex " << v;
    }
    for (int f = 1; f <= 6; ++f) {
        const FaceEntries& face = FigureCatalogue::Face(3, f);
        // Face entries count from 1 and the array from 0. Three corners are enough because the
        // faces are flat.
        bool visible = IsFaceVisible(transformed[face[0] - 1], transformed[face[1] - 1], transformed[face[2] - 1]);
        // The sides are hidden as well as the back, since the near face covers them in
        // perspective.
        EXPECT_EQ(visible, f == 6) << "face " << f;
    }
}

TEST(ViewTransform, QuarterTurnBringsPositiveXTowardTheViewer)
{
    ViewTransform t = BuildViewTransform(quarterTurn, 0.0f, viewDistance, viewAngle);
    constexpr float k = 0.3152988f;  // the perspective factor of 17.5 degrees, as worked out above

    Point4 front = TransformPoint(t, { 0.0f, 0.0f, 0.5f, 1.0f });
    // Compared with a tolerance, because the cosine of a float quarter turn is about -4e-8 and not
    // 0.
    EXPECT_NEAR(front.x, -0.5f, 1e-7);
    EXPECT_NEAR(front.w, k * 4.0f, 1e-6);
    EXPECT_LT(ProjectPoint(front, centreX, centreY, scale, scale).x, centreX);

    Point4 side = TransformPoint(t, { 0.5f, 0.0f, 0.0f, 1.0f });
    EXPECT_NEAR(side.x, 0.0f, 1e-7);
    // The turn has brought the point half a unit toward the viewer: 4 - 0.5 = 3.5.
    EXPECT_NEAR(side.w, k * 3.5f, 1e-6);
}

TEST(ViewTransform, QuarterTiltBringsPositiveYTowardTheViewer)
{
    ViewTransform t = BuildViewTransform(0.0f, quarterTurn, viewDistance, viewAngle);
    constexpr float k = 0.3152988f;  // the perspective factor of 17.5 degrees, as worked out above

    Point4 up = TransformPoint(t, { 0.0f, 0.5f, 0.0f, 1.0f });
    EXPECT_NEAR(up.w, k * 3.5f, 1e-6);
    EXPECT_NEAR(up.y, 0.0f, 1e-7);

    Point4 front = TransformPoint(t, { 0.0f, 0.0f, 0.5f, 1.0f });
    EXPECT_NEAR(front.y, -0.5f, 1e-7);
    EXPECT_NEAR(front.w, k * 4.0f, 1e-6);
    // The point has moved down, and screen rows grow downward.
    EXPECT_GT(ProjectPoint(front, centreX, centreY, scale, scale).y, centreY);
}

TEST(ViewTransform, ProjectionRoundsHalfwayOffsetsToEven)
{
    struct Case {
        float scale;
        float x;
        float w;
        int offset;
    };
    const Case cases[] = {
        { 5.0f, 1.0f, 2.0f, 2 },    // 2.5
        { 7.0f, 1.0f, 2.0f, 4 },    // 3.5
        { 5.0f, -1.0f, 2.0f, -2 },  // -2.5
        { 5.0f, 1.0f, 4.0f, 1 },    // 1.25
        { 7.0f, 1.0f, 4.0f, 2 },    // 1.75
    };
    for (const Case& c : cases) {
        ScreenPoint s = ProjectPoint({ c.x, c.x, 0.0f, c.w }, centreX, centreY, c.scale, c.scale);
        EXPECT_EQ(s.x, centreX + c.offset) << c.scale << " * " << c.x << " / " << c.w;
        EXPECT_EQ(s.y, centreY - c.offset) << c.scale << " * " << c.x << " / " << c.w;
    }
}

// The product comes before the division: (w * 2.5) / w is exactly 2.5 and
// rounds to 2, where w * (2.5 / w) comes out a hair above 2.5 and would give 3.
TEST(ViewTransform, ProjectionMultipliesBeforeDividing)
{
    const float w = static_cast<float>(69.0 / 997.0);
    ScreenPoint s = ProjectPoint({ 2.5f, 0.0f, 0.0f, w }, 0, 0, w, w);
    EXPECT_EQ(s.x, 2);
}

TEST(ViewTransform, PointsAtTheViewerClampToTheScreenCoordinateRange)
{
    // A w of 0 makes the quotient infinite, and the result stops at the end of the 16-bit range.
    // Minus one in y also gives 32767, since y is flipped on the screen.
    ScreenPoint atViewer = ProjectPoint({ 1.0f, -1.0f, 0.0f, 0.0f }, centreX, centreY, scale, scale);
    EXPECT_EQ(atViewer.x, 32767);
    EXPECT_EQ(atViewer.y, 32767);
    // Here 0 / 0 has no value, and the point is placed at the centre.
    ScreenPoint origin = ProjectPoint({ 0.0f, 0.0f, 0.0f, 0.0f }, centreX, centreY, scale, scale);
    EXPECT_EQ(origin.x, centreX);
    EXPECT_EQ(origin.y, centreY);
    ScreenPoint far = ProjectPoint({ -1e30f, 1e30f, 0.0f, 1.0f }, centreX, centreY, scale, scale);
    EXPECT_EQ(far.x, -32768);
    EXPECT_EQ(far.y, -32768);
}

TEST(ViewTransform, FacesSeenEdgeOnAreHidden)
{
    // A triangle in the plane x = 0 holds the viewer, at rest, in its plane.
    ViewTransform t = BuildViewTransform(0.0f, 0.0f, viewDistance, viewAngle);
    Point4 p1 = TransformPoint(t, { 0.0f, 0.0f, 0.0f, 1.0f });
    Point4 p2 = TransformPoint(t, { 0.0f, 0.5f, 0.0f, 1.0f });
    Point4 p3 = TransformPoint(t, { 0.0f, 0.0f, 0.5f, 1.0f });
    // Both windings are refused: the determinant is 0 from either side, and 0 does not count as
    // visible.
    EXPECT_FALSE(IsFaceVisible(p1, p2, p3));
    EXPECT_FALSE(IsFaceVisible(p1, p3, p2));
}

TEST(ViewTransform, VisibilityFollowsTheWindingSeenByTheViewer)
{
    // With w = 1 the points can be read as flat positions with y upward, so p3 lies below p1.
    Point4 p1 { 0.0f, 0.0f, 0.0f, 1.0f };
    Point4 p2 { 1.0f, 0.0f, 0.0f, 1.0f };
    Point4 p3 { 0.0f, -1.0f, 0.0f, 1.0f };
    EXPECT_TRUE(IsFaceVisible(p1, p2, p3));  // right, then down: clockwise as seen
    EXPECT_FALSE(IsFaceVisible(p1, p3, p2));
}

// A determinant too small for a float rounds to zero and hides the face.
TEST(ViewTransform, VisibilityTestsTheDeterminantAsAFloat)
{
    Point4 p1 { 0.0f, 0.0f, 0.0f, 1.0f };
    Point4 p2 { -1e-25f, 0.0f, 0.0f, 1.0f };
    Point4 p3 { 0.0f, 1e-25f, 0.0f, 1.0f };
    // The determinant is about -1e-50, too small for a float to hold. In double it would still be
    // negative and the face would show. With 1e-15 below it is -1e-30, which a float can hold.
    EXPECT_FALSE(IsFaceVisible(p1, p2, p3));
    Point4 q2 { -1e-15f, 0.0f, 0.0f, 1.0f };
    Point4 q3 { 0.0f, 1e-15f, 0.0f, 1.0f };
    EXPECT_TRUE(IsFaceVisible(p1, q2, q3));
}

}  // namespace
