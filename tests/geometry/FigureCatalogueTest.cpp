/*
 * Checks the figure data itself: counts, face entries, winding, flatness, edge lengths and the
 * abort on a number out of range. Helpers turn a figure's faces into directed edges for the count,
 * pairing and length tests, and its vertices into double vectors for the geometric ones. The
 * EveryFigure tests run once for each row of a table of expected counts. Figure, face and vertex
 * numbers start at 1, while the raw arrays start at 0.
 */
#include "geometry/FigureCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Vec3 {
    double x, y, z;
};

Vec3 operator-(Vec3 a, Vec3 b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}
Vec3 Cross(Vec3 a, Vec3 b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}
double Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Length(Vec3 a)
{
    return std::sqrt(Dot(a, a));
}

// Widens the float coordinates to double, so the checks add next to no rounding error of their
// own.
Vec3 VertexAt(int figure, int vertex)
{
    const CatalogueVertex& v = FigureCatalogue::Vertex(figure, vertex);
    return { v.x, v.y, v.z };
}

std::vector<int> FaceVertices(int figure, int face)
{
    const FaceEntries& entries = FigureCatalogue::Face(figure, face);
    // Cuts off the trailing -1 entries, which would otherwise be looked up as vertex numbers.
    return { entries.begin(), entries.begin() + FaceSizeOf(FigureCatalogue::Face(figure, face)) };
}

// The mean of the given vertices. The list must not be empty, as its size is the divisor.
Vec3 Centre(int figure, const std::vector<int>& vertices)
{
    Vec3 sum { 0, 0, 0 };
    for (int v : vertices) {
        Vec3 p = VertexAt(figure, v);
        sum = { sum.x + p.x, sum.y + p.y, sum.z + p.z };
    }
    double n = static_cast<double>(vertices.size());
    return { sum.x / n, sum.y / n, sum.z / n };
}

Vec3 FigureCentre(int figure)
{
    std::vector<int> all;
    for (int v = 1; v <= FigureCatalogue::VertexCount(figure); ++v) all.push_back(v);
    return Centre(figure, all);
}

// Every directed edge (a, b) that the faces walk, closing edge included.
std::map<std::pair<int, int>, int> DirectedEdges(int figure)
{
    std::map<std::pair<int, int>, int> walked;
    for (int f = 1; f <= FigureCatalogue::FaceCount(figure); ++f) {
        std::vector<int> face = FaceVertices(figure, f);
        // The modulo joins the last vertex back to the first: a face 1, 2, 6, 5 adds (1, 2), (2,
        // 6), (6, 5) and (5, 1).
        for (std::size_t i = 0; i < face.size(); ++i) ++walked[{ face[i], face[(i + 1) % face.size()] }];
    }
    return walked;
}

struct FigureCounts {
    int figure;
    int faces;
    int vertices;
    int edges;
};

constexpr FigureCounts catalogueCounts[] = {
    { 1, 10, 16, 24 }, { 2, 12, 20, 30 }, { 3, 6, 8, 12 }, { 4, 20, 12, 30 },
    { 5, 9, 9, 16 },   { 6, 7, 10, 15 },  { 7, 8, 6, 12 }, { 8, 4, 4, 6 },
};

// gtest finds this by argument-dependent lookup and prints it as the parameter of a failed test,
// in place of the raw bytes.
void PrintTo(const FigureCounts& counts, std::ostream* out)
{
    *out << "figure " << counts.figure;
}

class EveryFigure : public testing::TestWithParam<FigureCounts> {};

TEST_P(EveryFigure, HasItsCountsAndSatisfiesEulersFormula)
{
    const FigureCounts& expected = GetParam();
    int figure = expected.figure;
    EXPECT_EQ(FigureCatalogue::FaceCount(figure), expected.faces);
    EXPECT_EQ(FigureCatalogue::VertexCount(figure), expected.vertices);

    std::set<std::pair<int, int>> undirected;
    // Both directions of an edge fall together under (smaller, larger), so (2, 1) and (1, 2) count
    // once.
    for (const auto& [edge, times] : DirectedEdges(figure))
        undirected.insert({ std::min(edge.first, edge.second), std::max(edge.first, edge.second) });
    EXPECT_EQ(static_cast<int>(undirected.size()), expected.edges);
    // Uses the table alone: for figure 1, 16 - 24 + 10 = 2. The checks above tie the table to the
    // data.
    EXPECT_EQ(expected.vertices - expected.edges + expected.faces, 2);
}

TEST_P(EveryFigure, FacesHoldValidVertexNumbersAndEndInMinusOnes)
{
    int figure = GetParam().figure;
    // Reads the raw arrays, because Face and Vertex abort on the numbers of the unused slots that
    // are checked here.
    const CatalogueFigure& data = FigureCatalogue::Figure(figure);
    for (int f = 0; f < maxFaces; ++f) {
        const FaceEntries& face = data.faces[static_cast<std::size_t>(f)];
        int size = FaceSizeOf(face);
        if (f >= data.faceCount) {
            EXPECT_EQ(size, 0) << "unused face slot " << f + 1;
        } else {
            EXPECT_GE(size, 3) << "face " << f + 1;
            std::set<int> distinct(face.begin(), face.begin() + size);
            EXPECT_EQ(static_cast<int>(distinct.size()), size) << "face " << f + 1 << " repeats a vertex";
        }
        for (int e = 0; e < maxFaceEntries; ++e) {
            int entry = face[static_cast<std::size_t>(e)];
            if (e < size) {
                EXPECT_GE(entry, 1);
                EXPECT_LE(entry, data.vertexCount);
            } else {
                EXPECT_EQ(entry, -1) << "face slot " << f + 1 << " entry " << e + 1;
            }
        }
    }
    for (int v = data.vertexCount; v < maxVertices; ++v) {
        const CatalogueVertex& unused = data.vertices[static_cast<std::size_t>(v)];
        EXPECT_EQ(unused.x, -1.0f);
        EXPECT_EQ(unused.y, -1.0f);
        EXPECT_EQ(unused.z, -1.0f);
    }
}

// Each edge is shared by exactly two faces that pass along it in opposite directions.
TEST_P(EveryFigure, EveryEdgeIsWalkedOnceEachWay)
{
    std::map<std::pair<int, int>, int> edges = DirectedEdges(GetParam().figure);
    for (const auto& [edge, times] : edges) {
        // A count of 2 would mean that two faces pass the edge in the same direction, so one of
        // them is wound the wrong way.
        EXPECT_EQ(times, 1) << edge.first << "-" << edge.second;
        EXPECT_EQ(edges.count({ edge.second, edge.first }), 1u)
            << edge.first << "-" << edge.second << " has no opposite";
    }
}

TEST_P(EveryFigure, FacesWindClockwiseFromOutsideAndAreFlat)
{
    int figure = GetParam().figure;
    Vec3 figureCentre = FigureCentre(figure);
    for (int f = 1; f <= FigureCatalogue::FaceCount(figure); ++f) {
        std::vector<int> face = FaceVertices(figure, f);
        Vec3 p = VertexAt(figure, face[0]);
        Vec3 q = VertexAt(figure, face[1]);
        Vec3 r = VertexAt(figure, face[2]);
        // For corners that run clockwise as seen from outside, this product points into the solid.
        // Its dot product with the direction from the figure's centre to the face's centre is
        // therefore negative.
        Vec3 normal = Cross(q - p, r - p);
        EXPECT_GT(Length(normal), 1e-3) << "face " << f << " starts collinear";
        EXPECT_LT(Dot(normal, Centre(figure, face) - figureCentre), 0.0) << "face " << f;

        // Scaled to length 1, so that the dot product below is a distance from the plane through
        // the first three corners. The tolerance leaves room for coordinates held to four
        // decimals, such as 0.6667.
        Vec3 unit = { normal.x / Length(normal), normal.y / Length(normal), normal.z / Length(normal) };
        for (int v : face)
            EXPECT_NEAR(Dot(unit, VertexAt(figure, v) - p), 0.0, 2e-4) << "face " << f << " vertex " << v;
    }
}

TEST_P(EveryFigure, VerticesLieWithinReachOfTheOrigin)
{
    int figure = GetParam().figure;
    for (int v = 1; v <= FigureCatalogue::VertexCount(figure); ++v) {
        Vec3 p = VertexAt(figure, v);
        // A cube corner at 0.6667 along each axis lies at sqrt(3) * 0.6667 = 1.15476, just inside
        // the bound.
        EXPECT_LE(Length(p), 1.1548) << "vertex " << v;
        // Zeros are +0.0, so that every sum and product starts from the same bits.
        for (double c : { p.x, p.y, p.z }) EXPECT_FALSE(c == 0.0 && std::signbit(c)) << "vertex " << v << " holds -0.0";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryFigure, testing::ValuesIn(catalogueCounts),
                         [](const auto& tested) { return "Figure" + std::to_string(tested.param.figure); });

TEST(FigureCatalogue, FaceSizeIsEightWhereNoMinusOneOccurs)
{
    // No entry marks the end of a full face, so the size has to come from the length of the array.
    EXPECT_EQ(FaceSizeOf(FigureCatalogue::Face(1, 1)), 8);
    EXPECT_EQ(FaceSizeOf(FigureCatalogue::Face(1, 2)), 8);
    EXPECT_EQ(FaceSizeOf(FigureCatalogue::Face(5, 1)), 8);
    EXPECT_EQ(FaceSizeOf(FigureCatalogue::Face(1, 3)), 4);
    EXPECT_EQ(FaceSizeOf(FigureCatalogue::Face(2, 1)), 5);
    EXPECT_EQ(FaceSizeOf(FigureCatalogue::Face(6, 7)), 3);
}

// In the regular figures and the cube every edge has the same length, which
// catches a mistyped coordinate that keeps its face flat.
TEST(FigureCatalogue, RegularFiguresHaveEqualEdges)
{
    for (int figure : { 2, 3, 4, 7 }) {
        std::map<std::pair<int, int>, int> edges = DirectedEdges(figure);
        double first = Length(VertexAt(figure, edges.begin()->first.first) -
                              VertexAt(figure, edges.begin()->first.second));
        for (const auto& [edge, times] : edges)
            EXPECT_NEAR(Length(VertexAt(figure, edge.first) - VertexAt(figure, edge.second)), first, 2e-4)
                << "figure " << figure << " edge " << edge.first << "-" << edge.second;
    }
}

TEST(FigureCatalogue, VertexPointAddsUnitW)
{
    Point4 p = FigureCatalogue::VertexPoint(8, 3);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.6667f);
    EXPECT_EQ(p.z, 0.1111f);
    EXPECT_EQ(p.w, 1.0f);
}

// gtest runs each statement in a child process and matches the text against what it writes to
// stderr. Each number is one step outside its range: figure 8 has 4 faces and figure 7 has 6
// vertices, although the arrays have more slots.
TEST(FigureCatalogueDeathTest, NumbersOutOfRangeAbort)
{
    EXPECT_DEATH(FigureCatalogue::Figure(0), "figure number 0");
    EXPECT_DEATH(FigureCatalogue::Figure(9), "figure number 9");
    EXPECT_DEATH(FigureCatalogue::Face(8, 5), "face number 5");
    EXPECT_DEATH(FigureCatalogue::Vertex(7, 7), "vertex number 7");
}

}  // namespace
