/*
 * Turns a layout into dot positions: LayOutDots decides how many dots each edge gets, then
 * PlaceDots walks the edges in order and spaces each edge's dots evenly from end to end.
 * BuildDotFigure takes the same path for a catalogue figure, with the outcome checked rather than
 * returned.
 */
#include "geometry/DotFigure.h"

#include <cstddef>
#include <cstdlib>
#include <string>

#include "platform/base/Check.h"

namespace {

// The point j steps of m from a toward b; j = 0 is exactly a, j = m exactly b.
float Between(float a, float b, int j, int m)
{
    return static_cast<float>((static_cast<double>(m - j) * a + static_cast<double>(j) * b) / m);
}

void PlaceDots(const CatalogueFigure& figure, const DotLayout& layout, DotFigure& dots)
{
    std::size_t k = 0;
    for (int i = 0; i < layout.edgeList.count; ++i) {
        auto index = static_cast<std::size_t>(i);
        const Edge& edge = layout.edgeList.edges[index];
        const CatalogueVertex& a = figure.vertices[static_cast<std::size_t>(edge.first - 1)];
        const CatalogueVertex& b = figure.vertices[static_cast<std::size_t>(edge.second - 1)];
        // m counts gaps, not dots. A laid-out edge has at least 2 dots, so m is at least 1 and
        // Between never divides by zero; 21 dots give 20 gaps.
        int m = layout.dotCounts[index] - 1;
        for (int j = 0; j <= m; ++j, ++k)
            dots[k] = { Between(a.x, b.x, j, m), Between(a.y, b.y, j, m), Between(a.z, b.z, j, m), 1.0f };
    }
}

}  // namespace

bool BuildDotFigureFrom(const CatalogueFigure& figure, DotFigure& dots)
{
    DotLayout layout;
    if (LayOutDots(figure, layout) != DotLayoutResult::laidOut) return false;
    PlaceDots(figure, layout, dots);
    return true;
}

void BuildDotFigure(int figureNumber, DotFigure& dots)
{
    bool built = BuildDotFigureFrom(FigureCatalogue::Figure(figureNumber), dots);
    POLYDRA_CHECK(built, "catalogue figure " + std::to_string(figureNumber) + " has no dot layout");
}
