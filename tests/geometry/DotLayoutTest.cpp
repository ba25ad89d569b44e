/*
 * Checks how LayOutDots turns a figure's faces into a list of distinct edges and divides a fixed
 * total of dots among them by length. Catalogue figures go through LayOut, which expects success,
 * and are compared with a table of rounded shares or with edges and counts written out. Figures
 * that break a limit start from EmptyFigure and then take faces from AddFace, which relies on the
 * entries EmptyFigure has marked as unused.
 */
#include "geometry/DotLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

// Uses EXPECT because a gtest ASSERT may only stand in a function that returns void. After a
// failure the caller still gets the layout and goes on with it.
DotLayout LayOut(int figure)
{
    DotLayout layout;
    EXPECT_EQ(LayOutDots(FigureCatalogue::Figure(figure), layout), DotLayoutResult::laidOut);
    return layout;
}

std::vector<std::pair<int, int>> EdgesOf(const DotLayout& layout)
{
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i < layout.edgeList.count; ++i)
        edges.emplace_back(layout.edgeList.edges[static_cast<std::size_t>(i)].first,
                           layout.edgeList.edges[static_cast<std::size_t>(i)].second);
    return edges;
}

std::vector<int> DotCountsOf(const DotLayout& layout)
{
    return { layout.dotCounts.begin(), layout.dotCounts.begin() + layout.edgeList.count };
}

struct ShareCase {
    int figure;
    int edges;
    // Taken before the correction. Adding correctedEdges * correction gives 250 in each row: 248 +
    // 2 for figure 1, 252 - 2 for figure 3.
    int roundedShareSum;
    int correctedEdges;  // the first this many edges got one dot ...
    int correction;      // ... more (+1) or fewer (-1)
    int fewestDots;
    int mostDots;
};

constexpr ShareCase catalogueShares[] = {
    { 1, 24, 248, 2, +1, 5, 21 },  { 2, 30, 240, 10, +1, 8, 9 }, { 3, 12, 252, 2, -1, 20, 21 },
    { 4, 30, 240, 10, +1, 8, 9 },  { 5, 16, 248, 2, +1, 5, 26 }, { 6, 15, 246, 4, +1, 9, 21 },
    { 7, 12, 252, 2, -1, 20, 21 }, { 8, 6, 251, 1, -1, 30, 53 },
};

void PrintTo(const ShareCase& shares, std::ostream* out)
{
    *out << "figure " << shares.figure;
}

class CatalogueShares : public testing::TestWithParam<ShareCase> {};

TEST_P(CatalogueShares, RoundTheSharesAndCorrectTheFirstEdges)
{
    const ShareCase& expected = GetParam();
    DotLayout layout = LayOut(expected.figure);
    // Stops here on a wrong count, because the loop below indexes by the expected number and would
    // otherwise read entries that belong to no edge.
    ASSERT_EQ(layout.edgeList.count, expected.edges);

    int roundedSum = 0;
    for (int i = 0; i < expected.edges; ++i) {
        auto index = static_cast<std::size_t>(i);
        roundedSum += layout.roundedShares[index];
        int correction = i < expected.correctedEdges ? expected.correction : 0;
        EXPECT_EQ(layout.dotCounts[index] - layout.roundedShares[index], correction) << "edge " << i + 1;
    }
    EXPECT_EQ(roundedSum, expected.roundedShareSum);

    std::vector<int> counts = DotCountsOf(layout);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), dotsPerFigure);
    EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), expected.fewestDots);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), expected.mostDots);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueShares, testing::ValuesIn(catalogueShares),
                         [](const auto& tested) { return "Figure" + std::to_string(tested.param.figure); });

TEST(DotLayout, CubeListsItsEdgesInOrderOfFirstOffer)
{
    DotLayout layout = LayOut(3);
    // A face's closing edge is offered from its first vertex to its last, so the first face gives
    // (1, 5) and not (5, 1). Edges shared with an earlier face are not listed again.
    std::vector<std::pair<int, int>> expected = {
        { 1, 2 }, { 2, 6 }, { 6, 5 }, { 1, 5 }, { 1, 4 }, { 4, 3 },
        { 3, 2 }, { 3, 7 }, { 7, 6 }, { 7, 8 }, { 8, 5 }, { 8, 4 },
    };
    EXPECT_EQ(EdgesOf(layout), expected);
    // Equal lengths give each edge 250 / 12 = 20.83, rounded to 21. That makes 252, so the first
    // two edges give up one dot each.
    EXPECT_EQ(DotCountsOf(layout), (std::vector<int> { 20, 20, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21 }));
}

TEST(DotLayout, TetrahedronSharesByLength)
{
    DotLayout layout = LayOut(8);
    std::vector<std::pair<int, int>> expected = { { 3, 2 }, { 2, 1 }, { 3, 1 }, { 2, 4 }, { 4, 1 }, { 3, 4 } };
    EXPECT_EQ(EdgesOf(layout), expected);
    // The rounded shares add up to 251 and the surplus dot comes off the first edge: (3, 2) drops
    // from 53 to 52, while (3, 1) keeps its 53.
    EXPECT_EQ(DotCountsOf(layout), (std::vector<int> { 52, 33, 53, 30, 30, 52 }));
}

TEST(DotLayout, AnEightVertexFaceClosesFromItsFirstToItsEighthVertex)
{
    DotLayout layout = LayOut(5);
    std::vector<std::pair<int, int>> edges = EdgesOf(layout);
    edges.resize(8);
    std::vector<std::pair<int, int>> expected = {
        { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 8 }, { 1, 8 },
    };
    EXPECT_EQ(edges, expected);
}

// Made-up figures for the limits the catalogue never reaches.

CatalogueFigure EmptyFigure()
{
    CatalogueFigure figure {};
    // Zero would count as a vertex number, so each face entry is set to the empty mark before
    // AddFace fills the front of a face.
    for (auto& face : figure.faces) face.fill(emptyFaceEntry);
    for (auto& vertex : figure.vertices) vertex = { -1.0f, -1.0f, -1.0f };
    return figure;
}

// Takes the next unused face slot and raises faceCount. The entries after the given vertices keep
// their empty mark, which ends the face. The caller stays within maxFaces faces and eight
// vertices.
void AddFace(CatalogueFigure& figure, std::initializer_list<int> vertices)
{
    FaceEntries& face = figure.faces[static_cast<std::size_t>(figure.faceCount++)];
    std::transform(vertices.begin(), vertices.end(), face.begin(), [](int v) { return static_cast<std::int8_t>(v); });
}

// Triangles over 20 well-spread points, edge-disjoint while they can be, until
// exactly `wanted` distinct edges are offered.
CatalogueFigure FigureWithEdges(int wanted)
{
    CatalogueFigure figure = EmptyFigure();
    figure.vertexCount = maxVertices;
    figure.vertices = FigureCatalogue::Figure(2).vertices;  // the dodecahedron's 20 corners
    std::set<std::pair<int, int>> offered;
    // The passes take triangles that bring 3, then 2, then 1 new edge, so the count can land on
    // the target without passing it. For 50, sixteen triangles bring 48 and one more brings the
    // last 2; for 51, seventeen bring them all.
    for (int newEdgesWanted : { 3, 2, 1 }) {
        for (int a = 1; a <= maxVertices; ++a) {
            for (int b = a + 1; b <= maxVertices; ++b) {
                for (int c = b + 1; c <= maxVertices; ++c) {
                    std::pair<int, int> sides[] = { { a, b }, { b, c }, { a, c } };
                    int fresh = static_cast<int>(std::count_if(std::begin(sides), std::end(sides),
                                                               [&](const auto& s) { return !offered.count(s); }));
                    int have = static_cast<int>(offered.size());
                    if (fresh != newEdgesWanted || have + fresh > wanted || figure.faceCount == maxFaces) continue;
                    AddFace(figure, { a, b, c });
                    offered.insert(std::begin(sides), std::end(sides));
                }
            }
        }
    }
    EXPECT_EQ(static_cast<int>(offered.size()), wanted);
    return figure;
}

TEST(DotLayoutLimits, FiftyEdgesFitAndFiftyOneDoNot)
{
    DotLayout layout;
    EXPECT_EQ(LayOutDots(FigureWithEdges(maxEdges), layout), DotLayoutResult::laidOut);
    EXPECT_EQ(layout.edgeList.count, maxEdges);
    EXPECT_EQ(LayOutDots(FigureWithEdges(maxEdges + 1), layout), DotLayoutResult::tooManyEdges);
}

TEST(DotLayoutLimits, AnEdgeLeftWithFewerThanTwoDotsIsRefused)
{
    // A short first edge gets no dot at all.
    CatalogueFigure noDot = EmptyFigure();
    noDot.vertexCount = 3;
    // The lengths are about 0.001, 1 and 1, so the first edge's share is 250 * 0.001 / 2.001 =
    // 0.12, which rounds to 0.
    noDot.vertices[0] = { 0.0f, 0.0f, 0.0f };
    noDot.vertices[1] = { 0.001f, 0.0f, 0.0f };
    noDot.vertices[2] = { 0.0f, 1.0f, 0.0f };
    AddFace(noDot, { 1, 2, 3 });

    // Offered last, a slightly longer one keeps a single dot: no step to divide by.
    CatalogueFigure oneDot = noDot;
    // The share is now 250 * 0.01 / 2.01 = 1.24, rounded to 1. The other two round to 124 each,
    // which makes 249, and the missing dot goes to the first edge. The short edge has to come
    // last, or that dot would lift it to two.
    oneDot.vertices[1] = { 0.01f, 0.0f, 0.0f };
    // The empty entries are written out because the braces would fill the rest with 0, which is
    // not a valid vertex number.
    oneDot.faces[0] = { 2, 3, 1, -1, -1, -1, -1, -1 };

    DotLayout layout;
    EXPECT_EQ(LayOutDots(noDot, layout), DotLayoutResult::edgeTooShort);
    EXPECT_EQ(LayOutDots(oneDot, layout), DotLayoutResult::edgeTooShort);
    EXPECT_EQ(layout.dotCounts[2], 1);
}

TEST(DotLayoutLimits, AFigureWithoutLengthIsRefused)
{
    CatalogueFigure point = EmptyFigure();
    point.vertexCount = 3;
    for (int v = 0; v < 3; ++v) point.vertices[static_cast<std::size_t>(v)] = { 0.5f, 0.5f, 0.5f };
    AddFace(point, { 1, 2, 3 });
    DotLayout layout;
    EXPECT_EQ(LayOutDots(point, layout), DotLayoutResult::noLength);

    CatalogueFigure noFaces = EmptyFigure();
    EXPECT_EQ(LayOutDots(noFaces, layout), DotLayoutResult::noLength);
}

TEST(DotLayoutLimits, MalformedFiguresAreRefusedBeforeAnyVertexIsRead)
{
    CatalogueFigure triangle = EmptyFigure();
    triangle.vertexCount = 3;
    triangle.vertices[0] = { 0.0f, 0.0f, 0.0f };
    triangle.vertices[1] = { 1.0f, 0.0f, 0.0f };
    triangle.vertices[2] = { 0.0f, 1.0f, 0.0f };
    AddFace(triangle, { 1, 2, 3 });
    DotLayout layout;
    // The unchanged triangle has to pass first, so that each refusal below comes from the one
    // value altered in its copy.
    ASSERT_EQ(LayOutDots(triangle, layout), DotLayoutResult::laidOut);

    CatalogueFigure beyondVertices = triangle;
    beyondVertices.faces[0][2] = 4;
    CatalogueFigure vertexZero = triangle;
    vertexZero.faces[0][0] = 0;
    CatalogueFigure twoVertexFace = triangle;
    twoVertexFace.faces[0][2] = emptyFaceEntry;
    CatalogueFigure tooManyFaces = triangle;
    tooManyFaces.faceCount = maxFaces + 1;
    CatalogueFigure negativeFaceCount = triangle;
    negativeFaceCount.faceCount = -1;
    CatalogueFigure negativeVertexCount = triangle;
    negativeVertexCount.vertexCount = -3;
    CatalogueFigure tooManyVertices = triangle;
    tooManyVertices.vertexCount = maxVertices + 1;

    for (const CatalogueFigure* figure : { &beyondVertices, &vertexZero, &twoVertexFace, &tooManyFaces,
                                           &negativeFaceCount, &negativeVertexCount, &tooManyVertices })
        EXPECT_EQ(LayOutDots(*figure, layout), DotLayoutResult::malformedFigure);
}

}  // namespace
