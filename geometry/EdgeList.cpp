/*
 * Keeps one entry per pair of vertices by a linear search that ignores direction, so a second face
 * sharing an edge adds nothing.
 */
#include "geometry/EdgeList.h"

namespace {

bool JoinsSameVertices(const Edge& edge, int a, int b)
{
    return (edge.first == a && edge.second == b) || (edge.first == b && edge.second == a);
}

}  // namespace

bool AddEdge(EdgeList& list, int a, int b)
{
    for (int i = 0; i < list.count; ++i) {
        if (JoinsSameVertices(list.edges[static_cast<std::size_t>(i)], a, b)) return true;
    }
    // Tested after the search, so a repeated edge still succeeds on a full list.
    if (list.count >= maxEdges) return false;
    list.edges[static_cast<std::size_t>(list.count)] = { static_cast<std::int8_t>(a), static_cast<std::int8_t>(b) };
    ++list.count;
    return true;
}
