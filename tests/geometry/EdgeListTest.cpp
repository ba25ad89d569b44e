/*
 * Checks that AddEdge keeps one entry per undirected edge and, once the list holds maxEdges,
 * refuses only edges it does not have.
 */
#include "geometry/EdgeList.h"

#include <gtest/gtest.h>

namespace {

TEST(EdgeList, KeepsTheFirstDirectionAndTheOrderOfFirstOffer)
{
    EdgeList list;
    EXPECT_TRUE(AddEdge(list, 1, 2));
    EXPECT_TRUE(AddEdge(list, 3, 2));
    EXPECT_TRUE(AddEdge(list, 2, 1));  // already there the other way round
    EXPECT_TRUE(AddEdge(list, 3, 2));  // already there as it is
    EXPECT_TRUE(AddEdge(list, 1, 3));

    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.edges[0].first, 1);
    EXPECT_EQ(list.edges[0].second, 2);
    EXPECT_EQ(list.edges[1].first, 3);
    EXPECT_EQ(list.edges[1].second, 2);
    EXPECT_EQ(list.edges[2].first, 1);
    EXPECT_EQ(list.edges[2].second, 3);
}

TEST(EdgeList, AFullListRefusesANewEdgeButStillKnowsItsOwn)
{
    EdgeList list;
    // Takes 19 edges from vertex 1, 18 from vertex 2 and 13 from vertex 3, so the list fills at
    // (3, 16) and (19, 20) is not in it.
    for (int a = 1; list.count < maxEdges; ++a) {
        for (int b = a + 1; b <= 20 && list.count < maxEdges; ++b) ASSERT_TRUE(AddEdge(list, a, b));
    }
    EdgeList full = list;

    // Held as (1, 2), so it needs no free slot.
    EXPECT_TRUE(AddEdge(list, 2, 1));
    EXPECT_FALSE(AddEdge(list, 19, 20));
    EXPECT_EQ(list.count, maxEdges);
    EXPECT_EQ(list.edges.back().first, full.edges.back().first);
    EXPECT_EQ(list.edges.back().second, full.edges.back().second);
}

}  // namespace
