#include "geometry/DotLayout.h"

#include <cmath>
#include <cstddef>

namespace {

const CatalogueVertex& VertexOf(const CatalogueFigure& figure, int vertexNumber)
{
    return figure.vertices[static_cast<std::size_t>(vertexNumber - 1)];
}

bool FaceIsUsable(const FaceEntries& face, int vertexCount)
{
    int size = FaceSizeOf(face);
    if (size < 3) return false;
    for (int e = 0; e < size; ++e) {
        int entry = face[static_cast<std::size_t>(e)];
        if (entry < 1 || entry > vertexCount) return false;
    }
    return true;
}

bool FigureIsUsable(const CatalogueFigure& figure)
{
    if (figure.faceCount < 0 || figure.faceCount > maxFaces) return false;
    if (figure.vertexCount < 0 || figure.vertexCount > maxVertices) return false;
    for (int f = 0; f < figure.faceCount; ++f) {
        if (!FaceIsUsable(figure.faces[static_cast<std::size_t>(f)], figure.vertexCount)) return false;
    }
    return true;
}

// Offers (e1, e2), (e2, e3) ... up to the last two entries, then the closing
// edge (e1, ek) from the first vertex to the last, never past the eighth entry.
bool OfferFaceEdges(const FaceEntries& face, EdgeList& list)
{
    std::size_t j = 1;
    do {
        if (!AddEdge(list, face[j - 1], face[j])) return false;
        ++j;
    } while (j != maxFaceEntries && face[j] != emptyFaceEntry);
    return AddEdge(list, face[0], face[j - 1]);
}

double EdgeLength(const CatalogueFigure& figure, const Edge& edge)
{
    const CatalogueVertex& a = VertexOf(figure, edge.first);
    const CatalogueVertex& b = VertexOf(figure, edge.second);
    double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
    double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
    double dz = static_cast<double>(a.z) - static_cast<double>(b.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float TotalLength(const CatalogueFigure& figure, const EdgeList& list)
{
    float total = 0.0f;
    for (int i = 0; i < list.count; ++i)
        total = static_cast<float>(static_cast<double>(total) +
                                   EdgeLength(figure, list.edges[static_cast<std::size_t>(i)]));
    return total;
}

// Each edge's rounded share of the dots, from its length in full precision.
void ShareByLength(const CatalogueFigure& figure, DotLayout& layout)
{
    for (int i = 0; i < layout.edgeList.count; ++i) {
        auto index = static_cast<std::size_t>(i);
        double length = EdgeLength(figure, layout.edgeList.edges[index]);
        // No edge is longer than the float total by more than its rounding,
        // so the share stays near 250 at most.
        double share = std::nearbyint(length * dotsPerFigure / static_cast<double>(layout.totalLength));
        layout.roundedShares[index] = static_cast<std::int16_t>(share);
    }
}

// Gives the first edges one dot more, or one fewer, until the sum is 250.
// Each rounded share is off by at most a half, so the list never runs out;
// the bound only keeps a made-up figure inside the arrays.
bool CorrectToDotTotal(DotLayout& layout)
{
    auto edgeCount = static_cast<std::size_t>(layout.edgeList.count);
    int sum = 0;
    for (std::size_t edge = 0; edge < edgeCount; ++edge) {
        layout.dotCounts[edge] = layout.roundedShares[edge];
        sum += layout.dotCounts[edge];
    }
    std::size_t edge = 0;
    for (; sum < dotsPerFigure && edge < edgeCount; ++edge, ++sum) ++layout.dotCounts[edge];
    edge = 0;
    for (; sum > dotsPerFigure && edge < edgeCount; ++edge, --sum) --layout.dotCounts[edge];
    return sum == dotsPerFigure;
}

bool EveryEdgeHasBothEnds(const DotLayout& layout)
{
    for (int i = 0; i < layout.edgeList.count; ++i) {
        if (layout.dotCounts[static_cast<std::size_t>(i)] < minDotsPerEdge) return false;
    }
    return true;
}

}  // namespace

DotLayoutResult LayOutDots(const CatalogueFigure& figure, DotLayout& layout)
{
    if (!FigureIsUsable(figure)) return DotLayoutResult::malformedFigure;
    layout = DotLayout {};
    for (int f = 0; f < figure.faceCount; ++f) {
        if (!OfferFaceEdges(figure.faces[static_cast<std::size_t>(f)], layout.edgeList))
            return DotLayoutResult::tooManyEdges;
    }
    layout.totalLength = TotalLength(figure, layout.edgeList);
    if (!std::isfinite(layout.totalLength) || !(layout.totalLength > 0.0f)) return DotLayoutResult::noLength;
    ShareByLength(figure, layout);
    if (!CorrectToDotTotal(layout) || !EveryEdgeHasBothEnds(layout)) return DotLayoutResult::edgeTooShort;
    return DotLayoutResult::laidOut;
}
