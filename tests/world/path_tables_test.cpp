// The node list of the searches and the zone route table.
#include "tests/support/test_host.h"
#include "world/paths/path_list.h"
#include "world/paths/zone_table.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Builds a bare node with only its total cost f and its estimate h set, the two values the list's
// ordering reads.
CPathNode Node(float f, float h) {
    CPathNode node;
    node.f = f;
    node.h = h;
    return node;
}

// Nodes 2 and 3 tie on cost 3 and estimate 1, so the one added first (index 2) comes out before
// index 3. Node 1 (3, 2) then beats node 4 (4, 0) because cost is compared before the estimate,
// and node 0 with cost 5 comes last. An empty list gives null.
TEST(PathListTest, PopBestTakesTheLeastCostThenTheLeastEstimateThenTheEarliest) {
    std::array<CPathNode, 5> nodes = {Node(5, 1), Node(3, 2), Node(3, 1), Node(3, 1), Node(4, 0)};
    CPathList list(8);
    for (CPathNode& node : nodes)
        list.AddOpen(&node);
    // AddOpen marks the node with onOpen 1, and PopBest sets it back to 0 as it takes the node
    // out.
    EXPECT_EQ(nodes[2].onOpen, 1);
    EXPECT_EQ(list.PopBest(), &nodes[2]);
    EXPECT_EQ(nodes[2].onOpen, 0);
    EXPECT_EQ(list.PopBest(), &nodes[3]);
    EXPECT_EQ(list.PopBest(), &nodes[1]);
    EXPECT_EQ(list.PopBest(), &nodes[4]);
    EXPECT_EQ(list.PopBest(), &nodes[0]);
    EXPECT_EQ(list.PopBest(), nullptr);
}

TEST(PathListTest, AddingAgainMovesTheNodeToTheEnd) {
    std::array<CPathNode, 3> nodes{};
    CPathList list(3);
    for (CPathNode& node : nodes)
        list.Add(&node);
    // Adding a node that is already there keeps the count at three: nodes 1 and 2 move up to
    // positions 0 and 1, and node 0 goes to the end.
    list.Add(&nodes[0]);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0), &nodes[1]);
    EXPECT_EQ(list.GetAt(2), &nodes[0]);
    // On this non-empty list, index -1 takes the last entry, node 0.
    EXPECT_EQ(list.RemoveAt(-1), &nodes[0]);
    list.Remove(&nodes[0]); // absent: nothing happens
    list.Remove(&nodes[1]);
    EXPECT_EQ(list.GetAt(0), &nodes[2]);
    // AddClosed and RemoveClosed set and clear onClosed, and the count of 1 shows the pair leaves
    // only node 2 in the list.
    list.AddClosed(&nodes[1]);
    EXPECT_EQ(nodes[1].onClosed, 1);
    list.RemoveClosed(&nodes[1]);
    EXPECT_EQ(nodes[1].onClosed, 0);
    EXPECT_EQ(list.GetCount(), 1);
}

// With room for two nodes, a third add reports one fatal error through the test host, writes the
// same text to its log, and leaves both the list and the node's onOpen flag as they were.
TEST(PathListTest, AFullListRaisesTheFatalErrorAndStoresNothing) {
    CTestHost host;
    std::array<CPathNode, 3> nodes{};
    CPathList list(2);
    list.Add(&nodes[0]);
    list.Add(&nodes[1]);
    list.AddOpen(&nodes[2]);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(nodes[2].onOpen, 0);
    ASSERT_EQ(host.fatalErrors.size(), 1u);
    EXPECT_EQ(host.fatalErrors[0], "Maximum CPathList size exceeded.");
    EXPECT_EQ(host.log, "Maximum CPathList size exceeded.\n");
}

// Index -1 on an empty list and index 1 on a list of one are both out of range: each writes one
// "No such node exists" line and returns null.
TEST(PathListTest, RemovingOutsideTheListLogsAndGivesNothing) {
    CTestHost host;
    CPathNode node;
    CPathList list(2);
    EXPECT_EQ(list.RemoveAt(-1), nullptr);
    list.Add(&node);
    EXPECT_EQ(list.RemoveAt(1), nullptr);
    EXPECT_EQ(host.log, "No such node exists\nNo such node exists\n");
    list.Free();
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_TRUE(list.IsEmpty());
}

// Each zone's cell is 100 plus its column, so a returned hop can be read back as a zone.
TEST(ZoneTableTest, RoutesGoThroughTheLinkedZones) {
    // A row of four zones, linked one to the next; the link between the
    // last two found no route in its search but still counts as direct.
    CZoneTable zones(4, 1);
    for (int z = 0; z < 4; ++z)
        zones.SetCellZone(z, 0, 100 + z);
    // The last cost is the one the test treats as unweighable: that link still counts for
    // IsDirect, but no route is computed across it.
    const int costs[] = {10, 20, 32767};
    for (int z = 0; z < 3; ++z) {
        zones.SetLink(z, 0, z + 1, 0, costs[z]);
        zones.SetLink(z + 1, 0, z, 0, costs[z]);
    }
    zones.ComputeRoutes();
    EXPECT_TRUE(zones.AreRoutesComputed());
    int cell = -1;
    // GetNextHop writes into cell the cell of the first zone on the way. From zone 0 to zone 2,
    // and from zone 2 back to zone 0, that is zone 1 (101), and from zone 2 to zone 3 it is zone 3
    // itself (103).
    ASSERT_TRUE(zones.GetNextHop(cell, 0, 0, 2, 0));
    EXPECT_EQ(cell, 101);
    ASSERT_TRUE(zones.GetNextHop(cell, 2, 0, 0, 0));
    EXPECT_EQ(cell, 101);
    ASSERT_TRUE(zones.GetNextHop(cell, 2, 0, 3, 0));
    EXPECT_EQ(cell, 103);
    EXPECT_TRUE(zones.IsDirect(2, 0, 3, 0));
    // No route beyond the unweighable link.
    EXPECT_FALSE(zones.GetNextHop(cell, 0, 0, 3, 0));
    // A zone is its own next hop.
    ASSERT_TRUE(zones.GetNextHop(cell, 1, 0, 1, 0));
    EXPECT_EQ(cell, 101);
}

TEST(ZoneTableTest, ShorterDetoursWinAndCoordinatesAreClamped) {
    // Zones are numbered row by row, so z = x + 2y and the diagonal from zone 0 runs to zone 3.
    CZoneTable zones(2, 2); // 0 1 / 2 3
    for (int z = 0; z < 4; ++z)
        zones.SetCellZone(z % 2, z / 2, z);
    auto link = [&](int ax, int ay, int bx, int by, int cost) {
        zones.SetLink(ax, ay, bx, by, cost);
        zones.SetLink(bx, by, ax, ay, cost);
    };
    link(0, 0, 1, 1, 100); // the diagonal is dear
    link(0, 0, 1, 0, 10);
    link(1, 0, 1, 1, 10);
    zones.ComputeRoutes();
    int cell = -1;
    // The direct diagonal costs 100 and the detour through zone 1 costs 10 + 10 = 20, so the next
    // hop is zone 1's cell, 1.
    ASSERT_TRUE(zones.GetNextHop(cell, 0, 0, 1, 1));
    EXPECT_EQ(cell, 1);
    // Outside the table: negative coordinates go to the first zone, large
    // ones to the last.
    ASSERT_TRUE(zones.GetNextHop(cell, -4, -9, 7, 7));
    // (-4, -9) clamps to (0, 0) and (7, 7) to (1, 1), so this is the same route as above.
    EXPECT_EQ(cell, 1);
    EXPECT_FALSE(zones.GetNextHop(cell, 0, 0, 0, 1)); // zone 2 was never linked
}

TEST(ZoneTableTest, ATableWithoutZonesHasNoRoutes) {
    // A table with no columns takes links and cells without effect: every lookup fails, and
    // GetZoneCell gives -1.
    CZoneTable zones(0, 3);
    zones.SetLink(0, 0, 1, 0, 5);
    zones.SetCellZone(0, 0, 9);
    zones.ComputeRoutes();
    int cell = -1;
    EXPECT_FALSE(zones.GetNextHop(cell, 0, 0, 0, 0));
    EXPECT_FALSE(zones.IsDirect(0, 0, 0, 0));
    EXPECT_EQ(zones.GetZoneCell(0, 0), -1);
}

} // namespace
