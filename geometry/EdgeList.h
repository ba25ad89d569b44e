#pragma once
// The distinct edges of a figure in order of first offer. An edge is an
// ordered pair of 1-based vertex numbers; its dots run from first to second.

#include <array>
#include <cstdint>

constexpr int maxEdges = 50;

struct Edge {
    std::int8_t first;
    std::int8_t second;
};

struct EdgeList {
    std::int16_t count = 0;
    std::array<Edge, maxEdges> edges {};
};

// Appends (a, b) unless the list already holds (a, b) or (b, a). Returns
// false, and leaves the list as it was, when (a, b) is new but the list is full.
bool AddEdge(EdgeList& list, int a, int b);
