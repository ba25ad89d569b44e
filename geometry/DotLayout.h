#pragma once
// How a figure's 250 dots are shared out among its edges: the edges in order
// of first offer, face by face, and the dot count of each edge.

#include "geometry/EdgeList.h"
#include "geometry/FigureCatalogue.h"

#include <array>
#include <cstdint>

constexpr int dotsPerFigure = 250;

// An edge needs a dot at each end.
constexpr int minDotsPerEdge = 2;

struct DotLayout {
    EdgeList edgeList;
    float totalLength = 0.0f;                             // summed in float, edge by edge
    std::array<std::int16_t, maxEdges> roundedShares {};  // by length, before the correction
    std::array<std::int16_t, maxEdges> dotCounts {};      // after it; [i] belongs to edges[i]
};

enum class DotLayoutResult {
    laidOut,
    malformedFigure,  // counts beyond the slots, a face of fewer than 3 vertices, a vertex number out of range
    tooManyEdges,     // more than 50 distinct edges
    noLength,         // the edges add up to no length, or to more than a float holds
    edgeTooShort,     // an edge left with fewer than 2 dots
};

// Collects the edges face by face, shares the 250 dots among them by length
// and corrects the sum to exactly 250. Unless the result is laidOut, the
// layout holds only what was worked out before the figure was refused.
DotLayoutResult LayOutDots(const CatalogueFigure& figure, DotLayout& layout);
