#include "geometry/DotFigure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Dot k is at index k - 1.
const Point4& Dot(const DotFigure& dots, int k)
{
    return dots[static_cast<std::size_t>(k - 1)];
}

void ExpectAt(const Point4& dot, const CatalogueVertex& vertex)
{
    EXPECT_EQ(dot.x, vertex.x);
    EXPECT_EQ(dot.y, vertex.y);
    EXPECT_EQ(dot.z, vertex.z);
    EXPECT_EQ(dot.w, 1.0f);
}

class EveryDotFigure : public testing::TestWithParam<int> {};

// Dots run edge by edge in list order, from the first vertex exactly to the
// second exactly, in equal steps.
TEST_P(EveryDotFigure, PlacesEachEdgesDotsEvenlyFromFirstToSecond)
{
    int figure = GetParam();
    DotFigure dots;
    BuildDotFigure(figure, dots);
    DotLayout layout;
    ASSERT_EQ(LayOutDots(FigureCatalogue::Figure(figure), layout), DotLayoutResult::laidOut);

    int k = 1;
    for (int i = 0; i < layout.edgeList.count; ++i) {
        const Edge& edge = layout.edgeList.edges[static_cast<std::size_t>(i)];
        const CatalogueVertex& a = FigureCatalogue::Vertex(figure, edge.first);
        const CatalogueVertex& b = FigureCatalogue::Vertex(figure, edge.second);
        int m = layout.dotCounts[static_cast<std::size_t>(i)] - 1;
        ExpectAt(Dot(dots, k), a);
        ExpectAt(Dot(dots, k + m), b);
        for (int j = 0; j <= m; ++j) {
            const Point4& dot = Dot(dots, k + j);
            double t = static_cast<double>(j) / m;
            EXPECT_NEAR(dot.x, a.x + t * (b.x - a.x), 1e-6) << "dot " << k + j;
            EXPECT_NEAR(dot.y, a.y + t * (b.y - a.y), 1e-6) << "dot " << k + j;
            EXPECT_NEAR(dot.z, a.z + t * (b.z - a.z), 1e-6) << "dot " << k + j;
            EXPECT_EQ(dot.w, 1.0f);
        }
        k += m + 1;
    }
    EXPECT_EQ(k, dotsPerFigure + 1);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryDotFigure, testing::Range(1, figureCount + 1),
                         [](const auto& tested) { return "Figure" + std::to_string(tested.param); });

TEST(DotFigure, CubeDotsStartOnTheVerticesOfTheirEdges)
{
    DotFigure dots;
    BuildDotFigure(3, dots);
    ExpectAt(Dot(dots, 1), FigureCatalogue::Vertex(3, 1));
    ExpectAt(Dot(dots, 20), FigureCatalogue::Vertex(3, 2));  // end of (1, 2)
    ExpectAt(Dot(dots, 21), FigureCatalogue::Vertex(3, 2));  // start of (2, 6)
    ExpectAt(Dot(dots, 40), FigureCatalogue::Vertex(3, 6));
    ExpectAt(Dot(dots, 250), FigureCatalogue::Vertex(3, 4));  // end of (8, 4)
}

// Each dot is worked out from both ends in double, not stepped along in float:
// the middle dot of the 21 on (6, 5) lies exactly on x = 0.
TEST(DotFigure, MiddleDotOfASymmetricEdgeIsExact)
{
    DotFigure dots;
    BuildDotFigure(3, dots);
    const Point4& middle = Dot(dots, 41 + 10);
    EXPECT_EQ(middle.x, 0.0f);
    EXPECT_EQ(middle.y, 0.6667f);
    EXPECT_EQ(middle.z, -0.6667f);
}

TEST(DotFigure, AFigureOutsideTheLimitsLeavesTheDotsUntouched)
{
    CatalogueFigure tiny = FigureCatalogue::Figure(8);
    tiny.vertices[1] = { -0.4443f, -0.6667f, 0.3333f };  // edge (2, 1) all but vanishes
    DotLayout layout;
    ASSERT_EQ(LayOutDots(tiny, layout), DotLayoutResult::edgeTooShort);

    DotFigure dots;
    dots.fill({ 7.0f, 7.0f, 7.0f, 7.0f });
    EXPECT_FALSE(BuildDotFigureFrom(tiny, dots));
    for (const Point4& dot : dots) {
        EXPECT_EQ(dot.x, 7.0f);
        EXPECT_EQ(dot.w, 7.0f);
    }
    EXPECT_TRUE(BuildDotFigureFrom(FigureCatalogue::Figure(8), dots));
    EXPECT_EQ(dots[0].w, 1.0f);
}

}  // namespace
