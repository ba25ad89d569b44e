/*
 * Builds the table of figures at compile time and serves it through range-checked accessors.
 * MakeFigure turns nested lists of coordinates and vertex numbers into one fixed-size record per
 * figure, and the records sit in a constexpr array that is never written afterwards. Figure checks
 * its number and indexes that array; the other accessors of the class go through it, so the figure
 * number is tested before a face or vertex number is compared with that figure's own counts.
 * FaceSizeOf stands apart: it reads whatever face it is handed, from the catalogue or not.
 */
#include "geometry/FigureCatalogue.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "platform/base/Check.h"

namespace {

using FaceList = std::initializer_list<std::initializer_list<int>>;
using VertexList = std::initializer_list<CatalogueVertex>;

// Lays a figure out in its fixed-size slots, with -1 in everything unused.
// A figure that does not fit its slots fails to compile.
constexpr CatalogueFigure MakeFigure(VertexList vertices, FaceList faces)
{
    CatalogueFigure figure {};
    // Both counts come from the lists themselves, so they cannot drift from the data. The casts
    // lose nothing: a list of more than 20 is stopped by at() below, and 20 fits in a signed byte.
    figure.vertexCount = static_cast<std::int8_t>(vertices.size());
    figure.faceCount = static_cast<std::int8_t>(faces.size());
    // Both fills come before the copying, so the lists overwrite only the slots they use. For the
    // cube, with 8 vertices and 6 faces, vertex slots 8 to 19 and face slots 6 to 19 keep their
    // -1, and so do entries 4 to 7 of each used face.
    for (auto& slot : figure.vertices) slot = { -1.0f, -1.0f, -1.0f };
    for (auto& slot : figure.faces) slot.fill(emptyFaceEntry);

    int v = 0;
    // at() throws for a 21st vertex, and a throw cannot be part of a constant expression, so the
    // table would stop compiling.
    for (const auto& vertex : vertices) figure.vertices.at(v++) = vertex;
    int f = 0;
    for (const auto& face : faces) {
        int e = 0;
        // The order of entries matters beyond the outline: OfferFaceEdges takes the edges in this
        // order, so reordering a face can renumber the dots, and reversing it flips the winding
        // that IsFaceVisible tests. Numbers stay 1-based. A face of eight, such as the octagon of
        // figure 1, fills its slot and leaves no -1 at the end.
        for (int entry : face) figure.faces.at(f).at(e++) = static_cast<std::int8_t>(entry);
        ++f;
    }
    return figure;
}

// Coordinates are the floats nearest to the four-place decimals.
constexpr std::array<CatalogueFigure, figureCount> figures = {
    // 1: octagonal prism.
    MakeFigure(
        {
            { 0.4444f, 0.0f, -0.6667f },
            { 0.3142f, 0.3142f, -0.6667f },
            { 0.0f, 0.4444f, -0.6667f },
            { -0.3142f, 0.3142f, -0.6667f },
            { -0.4444f, 0.0f, -0.6667f },
            { -0.3142f, -0.3142f, -0.6667f },
            { 0.0f, -0.4444f, -0.6667f },
            { 0.3142f, -0.3142f, -0.6667f },
            { 0.4444f, 0.0f, 0.6667f },
            { 0.3142f, 0.3142f, 0.6667f },
            { 0.0f, 0.4444f, 0.6667f },
            { -0.3142f, 0.3142f, 0.6667f },
            { -0.4444f, 0.0f, 0.6667f },
            { -0.3142f, -0.3142f, 0.6667f },
            { 0.0f, -0.4444f, 0.6667f },
            { 0.3142f, -0.3142f, 0.6667f },
        },
        {
            { 1, 2, 3, 4, 5, 6, 7, 8 },
            { 16, 15, 14, 13, 12, 11, 10, 9 },
            { 10, 2, 1, 9 },
            { 11, 3, 2, 10 },
            { 12, 4, 3, 11 },
            { 13, 5, 4, 12 },
            { 14, 6, 5, 13 },
            { 15, 7, 6, 14 },
            { 16, 8, 7, 15 },
            { 9, 1, 8, 16 },
        }),
    // 2: regular dodecahedron.
    MakeFigure(
        {
            { -0.4120f, 0.4120f, 0.4120f },  { -0.2546f, 0.0f, 0.6667f },      { 0.0f, 0.6667f, 0.2546f },
            { 0.2546f, 0.0f, 0.6667f },      { 0.4120f, 0.4120f, 0.4120f },    { -0.6667f, 0.2546f, 0.0f },
            { -0.4120f, -0.4120f, 0.4120f }, { -0.6667f, -0.2546f, 0.0f },     { -0.4120f, 0.4120f, -0.4120f },
            { 0.0f, 0.6667f, -0.2546f },     { 0.4120f, -0.4120f, 0.4120f },   { 0.0f, -0.6667f, 0.2546f },
            { -0.2546f, 0.0f, -0.6667f },    { -0.4120f, -0.4120f, -0.4120f }, { 0.4120f, 0.4120f, -0.4120f },
            { 0.6667f, 0.2546f, 0.0f },      { 0.2546f, 0.0f, -0.6667f },      { 0.6667f, -0.2546f, 0.0f },
            { 0.0f, -0.6667f, -0.2546f },    { 0.4120f, -0.4120f, -0.4120f },
        },
        {
            { 3, 5, 4, 2, 1 },
            { 2, 7, 8, 6, 1 },
            { 6, 9, 10, 3, 1 },
            { 4, 11, 12, 7, 2 },
            { 8, 14, 13, 9, 6 },
            { 10, 15, 16, 5, 3 },
            { 13, 17, 15, 10, 9 },
            { 5, 16, 18, 11, 4 },
            { 12, 19, 14, 8, 7 },
            { 14, 19, 20, 17, 13 },
            { 17, 20, 18, 16, 15 },
            { 18, 20, 19, 12, 11 },
        }),
    // 3: cube.
    MakeFigure(
        {
            { -0.6667f, -0.6667f, -0.6667f },
            { 0.6667f, -0.6667f, -0.6667f },
            { 0.6667f, -0.6667f, 0.6667f },
            { -0.6667f, -0.6667f, 0.6667f },
            { -0.6667f, 0.6667f, -0.6667f },
            { 0.6667f, 0.6667f, -0.6667f },
            { 0.6667f, 0.6667f, 0.6667f },
            { -0.6667f, 0.6667f, 0.6667f },
        },
        {
            { 1, 2, 6, 5 },
            { 1, 4, 3, 2 },
            { 2, 3, 7, 6 },
            { 6, 7, 8, 5 },
            { 1, 5, 8, 4 },
            { 3, 4, 8, 7 },
        }),
    // 4: regular icosahedron.
    MakeFigure(
        {
            { 0.0f, 0.4120f, -0.6667f },
            { 0.6667f, 0.0f, -0.4120f },
            { 0.4120f, 0.6667f, 0.0f },
            { 0.0f, -0.4120f, -0.6667f },
            { 0.6667f, 0.0f, 0.4120f },
            { -0.4120f, 0.6667f, 0.0f },
            { 0.0f, 0.4120f, 0.6667f },
            { -0.6667f, 0.0f, -0.4120f },
            { 0.4120f, -0.6667f, 0.0f },
            { 0.0f, -0.4120f, 0.6667f },
            { -0.6667f, 0.0f, 0.4120f },
            { -0.4120f, -0.6667f, 0.0f },
        },
        {
            { 1, 2, 3 },  { 2, 1, 4 },  { 1, 3, 6 },   { 4, 1, 8 },   { 1, 6, 8 },   { 3, 2, 5 },    { 2, 4, 9 },
            { 5, 2, 9 },  { 3, 5, 7 },  { 6, 3, 7 },   { 4, 8, 12 },  { 9, 4, 12 },  { 7, 5, 10 },   { 5, 9, 10 },
            { 6, 7, 11 }, { 8, 6, 11 }, { 7, 10, 11 }, { 8, 11, 12 }, { 10, 9, 12 }, { 11, 10, 12 },
        }),
    // 5: octagonal pyramid.
    MakeFigure(
        {
            { 0.3333f, 0.0f, -0.6667f },
            { 0.2357f, 0.2357f, -0.6667f },
            { 0.0f, 0.3333f, -0.6667f },
            { -0.2357f, 0.2357f, -0.6667f },
            { -0.3333f, 0.0f, -0.6667f },
            { -0.2357f, -0.2357f, -0.6667f },
            { 0.0f, -0.3333f, -0.6667f },
            { 0.2357f, -0.2357f, -0.6667f },
            { 0.0f, 0.0f, 0.6667f },
        },
        {
            { 1, 2, 3, 4, 5, 6, 7, 8 },
            { 2, 1, 9 },
            { 3, 2, 9 },
            { 4, 3, 9 },
            { 5, 4, 9 },
            { 6, 5, 9 },
            { 7, 6, 9 },
            { 8, 7, 9 },
            { 1, 8, 9 },
        }),
    // 6: cube with one corner cut off.
    MakeFigure(
        {
            { -0.6667f, -0.6667f, -0.6667f },
            { 0.6667f, -0.6667f, -0.6667f },
            { 0.6667f, -0.6667f, 0.6667f },
            { -0.6667f, -0.6667f, 0.6667f },
            { -0.6667f, 0.2222f, 0.6667f },
            { -0.6667f, 0.6667f, -0.6667f },
            { 0.6667f, 0.6667f, -0.6667f },
            { 0.6667f, 0.6667f, 0.6667f },
            { -0.2222f, 0.6667f, 0.6667f },
            { -0.6667f, 0.6667f, 0.2222f },
        },
        {
            { 4, 3, 2, 1 },
            { 4, 5, 9, 8, 3 },
            { 6, 10, 5, 4, 1 },
            { 3, 8, 7, 2 },
            { 7, 8, 9, 10, 6 },
            { 2, 7, 6, 1 },
            { 10, 9, 5 },
        }),
    // 7: regular octahedron.
    MakeFigure(
        {
            { 0.0f, 0.0f, -0.6667f },
            { 0.6667f, 0.0f, 0.0f },
            { 0.0f, 0.6667f, 0.0f },
            { -0.6667f, 0.0f, 0.0f },
            { 0.0f, -0.6667f, 0.0f },
            { 0.0f, 0.0f, 0.6667f },
        },
        {
            { 2, 3, 1 },
            { 3, 4, 1 },
            { 4, 5, 1 },
            { 5, 2, 1 },
            { 5, 6, 2 },
            { 6, 3, 2 },
            { 6, 4, 3 },
            { 6, 5, 4 },
        }),
    // 8: irregular tetrahedron.
    MakeFigure(
        {
            { -0.4444f, -0.6667f, 0.3333f },
            { 0.4444f, -0.6667f, 0.3333f },
            { 0.0f, 0.6667f, 0.1111f },
            { 0.0f, -0.6667f, -0.3333f },
        },
        {
            { 3, 2, 1 },
            { 2, 4, 1 },
            { 2, 3, 4 },
            { 1, 4, 3 },
        }),
};

// The callers go straight on to index an array after their test, so control must not come back
// from here. Returning from a noreturn function is undefined behaviour, so CheckFailed must not
// return either.
[[noreturn]] void AbortOnBadNumber(const char* what, int number)
{
    // The file and line passed on are those of this call, not of the accessor that refused the
    // number. The text tells the cases apart, for example "face number 7 out of range".
    platform::CheckFailed(__FILE__, __LINE__,
                          std::string(what) + " number " + std::to_string(number) + " out of range");
}

}  // namespace

// The reference points into the static table, so it stays valid for the whole run and can be kept
// without a copy.
const CatalogueFigure& FigureCatalogue::Figure(int figureNumber)
{
    // operator[] promises no range check, so this test has to come first. It refuses 0 as well as
    // 9; figure 8 reads index 7.
    if (figureNumber < 1 || figureNumber > figureCount) AbortOnBadNumber("figure", figureNumber);
    return figures[static_cast<std::size_t>(figureNumber - 1)];
}

// A bad figure number aborts inside Figure, so there is no error value for callers to handle.
int FigureCatalogue::FaceCount(int figureNumber)
{
    return Figure(figureNumber).faceCount;
}

// Vertex accepts exactly the numbers from 1 to this count for the same figure.
int FigureCatalogue::VertexCount(int figureNumber)
{
    return Figure(figureNumber).vertexCount;
}

const FaceEntries& FigureCatalogue::Face(int figureNumber, int faceNumber)
{
    const CatalogueFigure& figure = Figure(figureNumber);
    // The limit is this figure's own count, not the 20 slots: face 7 of the cube would lie inside
    // the array but hold only -1. Face 6 reads index 5, which is { 3, 4, 8, 7 }.
    if (faceNumber < 1 || faceNumber > figure.faceCount) AbortOnBadNumber("face", faceNumber);
    return figure.faces[static_cast<std::size_t>(faceNumber - 1)];
}

const CatalogueVertex& FigureCatalogue::Vertex(int figureNumber, int vertexNumber)
{
    const CatalogueFigure& figure = Figure(figureNumber);
    // An unused slot holds (-1, -1, -1), which could pass for a real position, so the test is
    // against vertexCount and not the array size.
    if (vertexNumber < 1 || vertexNumber > figure.vertexCount) AbortOnBadNumber("vertex", vertexNumber);
    return figure.vertices[static_cast<std::size_t>(vertexNumber - 1)];
}

Point4 FigureCatalogue::VertexPoint(int figureNumber, int vertexNumber)
{
    const CatalogueVertex& vertex = Vertex(figureNumber, vertexNumber);
    // With w = 1 the weightW term in TransformPoint counts in full and brings in the viewing
    // distance; with w = 0 it would vanish.
    return { vertex.x, vertex.y, vertex.z, 1.0f };
}

// Only -1 ends the count, so a 0 or a vertex number that is too high still counts as an entry;
// FaceIsUsable tests the values separately. An unused slot gives 0, which that function refuses as
// fewer than 3.
int FaceSizeOf(const FaceEntries& face)
{
    // The bound is tested before the entry is read, so a full face stops at 8 without reading
    // face[8]. { 10, 2, 1, 9 } stops at the -1 in entry 4 and gives 4.
    int size = 0;
    while (size < maxFaceEntries && face[static_cast<std::size_t>(size)] != emptyFaceEntry) ++size;
    return size;
}
