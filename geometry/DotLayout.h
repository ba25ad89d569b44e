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
    std::array<std::int16_t, maxEdges> dotCounts {};  // dotCounts[i] belongs to edges[i]
    float totalLength = 0.0f;                         // summed in float, edge by edge
    int roundedShareSum = 0;                          // the dot counts before the correction
};

// Collects the edges, shares the dots by length and corrects the sum to 250.
// Returns false for a figure outside the limits: counts beyond the slots, a
// face with fewer than 3 vertices or a vertex number out of range, more than
// 50 distinct edges, no length at all, or an edge left with fewer than 2 dots.
// The layout's contents are then unspecified.
bool LayOutDots(const CatalogueFigure& figure, DotLayout& layout);
