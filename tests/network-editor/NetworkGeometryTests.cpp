/*
 * Checks the free functions behind the network view with coordinates worked out by hand, without a
 * processor or a component. The first group covers points, curves, labels and opacity, the second
 * finds nodes, handles and wires under a point, and the third searches the connection grid for
 * loops. The functions get their input as arguments, so the tests share no state and can run in
 * any order. Many expected values sit on either side of a limit or a rounding step, so a changed
 * comparison or rounding shows up.
 */
#include "editor/network/NetworkGeometry.h"

#include <gtest/gtest.h>

using juce::Point;

namespace
{
// Builds a grid from directed pairs, with the source as row and the destination as column, so { 1,
// 2 } does not imply { 2, 1 }. The braces clear the grid first. Indices are not checked and must
// be valid node numbers.
graph::ConnectionGrid gridOf (std::initializer_list<std::pair<int, int>> edges)
{
    graph::ConnectionGrid grid {};
    for (const auto& [from, to] : edges)
        grid[(size_t) from][(size_t) to] = true;
    return grid;
}

std::vector<effectData> twelveNodesInARow()
{
    std::vector<effectData> rects;
    for (int k = 0; k < numEffectNodes; ++k)
        rects.push_back ({ 100 * k, 100, 60, 50 });
    return rects;
}
} // namespace

TEST (NetworkGeometry, NodeCentreAndRightMiddleHalveTowardsZero)
{
    struct Case { effectData rect; Point<int> centre, rightMiddle; };
    // In the second case half of 75 is 37 and half of 51 is 25, which gives (10 + 37, 20 + 25) =
    // (47, 45). The third case has a negative origin, as for a node dragged partly off the top
    // left.
    const Case cases[] = {
        { { 0, 0, 50, 50 }, { 25, 25 }, { 50, 25 } },
        { { 10, 20, 75, 51 }, { 47, 45 }, { 85, 45 } },
        { { -7, -9, 75, 50 }, { 30, 16 }, { 68, 16 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (graph::centre (c.rect), c.centre);
        EXPECT_EQ (graph::rightMiddle (c.rect), c.rightMiddle);
    }

    // The width is the text width rounded up plus 10: 41.01 becomes 42, then 52.
    EXPECT_EQ (graph::nodeWidth (0.0f), 10);
    EXPECT_EQ (graph::nodeWidth (41.0f), 51);
    EXPECT_EQ (graph::nodeWidth (41.01f), 52);
}

TEST (NetworkGeometry, RectangleContainsItsLeftAndTopEdgesOnly)
{
    const effectData r { 10, 20, 30, 40 };
    EXPECT_TRUE (graph::contains (r, { 10, 20 }));
    // The last pixel inside is origin plus size minus one, here 10 + 30 - 1 = 39 and 20 + 40 - 1 =
    // 59. Rectangles that touch therefore never share a point.
    EXPECT_TRUE (graph::contains (r, { 39, 59 }));
    EXPECT_FALSE (graph::contains (r, { 40, 30 }));
    EXPECT_FALSE (graph::contains (r, { 20, 60 }));
    EXPECT_FALSE (graph::contains (r, { 9, 30 }));
}

TEST (NetworkGeometry, HandlePointTruncatesTheHalfwayStep)
{
    // Half of -51 is -25.5, which becomes -25 and not -26.
    EXPECT_EQ (graph::handlePoint ({ 0, 0 }, { 101, -51 }), Point<int> (50, -25));
    EXPECT_EQ (graph::handlePoint ({ 30, 25 }, { 230, 25 }), Point<int> (130, 25));
    EXPECT_EQ (graph::handlePoint ({ 10, 10 }, { 10, 10 }), Point<int> (10, 10));
}

TEST (NetworkGeometry, DistanceToTheSegmentBetweenTwoCentres)
{
    struct Case { Point<int> m, c1, c2; int expected; };
    // Beyond either end the distance is measured to the end point: (103, 4) is 3 and 4 away from
    // (100, 0), hence 5. Equal centres give a segment without length, which must not lead to a
    // division by zero.
    const Case cases[] = {
        { { 50, 9 }, { 0, 0 }, { 100, 0 }, 9 },      // beside the middle
        { { 50, -12 }, { 0, 0 }, { 100, 0 }, 12 },   // other side
        { { 103, 4 }, { 0, 0 }, { 100, 0 }, 5 },     // past the end: distance to the nearer centre
        { { -6, -8 }, { 0, 0 }, { 100, 0 }, 10 },    // before the start
        { { 3, 4 }, { 7, 7 }, { 7, 7 }, 5 },         // both centres in one place
        { { 0, 100 }, { 0, 0 }, { 100, 100 }, 70 },  // diagonal: 70.7 truncated
    };
    for (const auto& c : cases)
        EXPECT_EQ (graph::distanceToSegment (c.m, c.c1, c.c2), c.expected) << c.m.toString();
}

TEST (NetworkGeometry, CurvesAndArrowsStartAndEndBesideTheNodes)
{
    const effectData from { 100, 200, 60, 50 };
    const effectData to { 400, 80, 80, 50 };

    const auto curve = graph::connectionCurve (from, to);
    // The source's right edge is at 160, so the curve starts 13 px beyond it and its first control
    // point lies 60 px beyond it. At the target's left edge, 400, the distances are 10 and 60 px.
    EXPECT_EQ (curve.start, Point<float> (173, 225));
    EXPECT_EQ (curve.control1, Point<float> (220, 225));
    EXPECT_EQ (curve.control2, Point<float> (340, 105));
    EXPECT_EQ (curve.end, Point<float> (390, 105));

    // While a wire is being dragged, the pointer takes the place of the target's left edge, with
    // the same distances.
    const auto band = graph::rubberBandCurve ({ 160, 225 }, { 300, 40 });
    EXPECT_EQ (band.start, Point<float> (173, 225));
    EXPECT_EQ (band.control1, Point<float> (220, 225));
    EXPECT_EQ (band.control2, Point<float> (240, 40));
    EXPECT_EQ (band.end, Point<float> (290, 40));

    const auto arrows = graph::fixedArrows (from, to);
    const juce::Line<float> expected[] = { { 60, 225, 100, 225 }, { 160, 225, 175, 225 },
                                           { 390, 105, 400, 105 }, { 480, 105, 520, 105 } };
    for (size_t i = 0; i < arrows.size(); ++i)
        EXPECT_EQ (arrows[i], expected[i]) << i;
}

TEST (NetworkGeometry, DrawnHandleLiesOnTheHitTestHandleForEqualHeights)
{
    const effectData from { 100, 300, 60, 50 };
    // The targets lie to the right, above, below left and nearly straight above, so that the wire
    // leaves the node through different sides. One pixel is allowed because the two points are
    // rounded along different routes.
    for (const auto& to : { effectData { 400, 300, 70, 50 }, effectData { 300, 40, 50, 50 },
                            effectData { 20, 500, 80, 50 }, effectData { 130, 90, 60, 50 } })
    {
        const auto drawn = graph::drawnHandlePoint (from, to);
        const auto hit = graph::handlePoint (graph::centre (from), graph::centre (to));
        EXPECT_LE (graph::distance (drawn, hit), 1) << drawn.toString() << " vs " << hit.toString();
    }

    // A rightward wire: the rims facing each other are 25 px from each centre (truncated to 24).
    EXPECT_EQ (graph::drawnHandlePoint ({ 0, 0, 60, 50 }, { 200, 0, 60, 50 }), Point<int> (130, 25));
}

TEST (NetworkGeometry, VolumeTextRisesForWiresGoingDownRightOrUpLeft)
{
    struct Case { Point<int> to; int offset; };
    // Screen y grows downwards, so { 100, 50 } points down and right. The angle starts at 0 for
    // straight up and reaches pi/2 for right.
    const Case cases[] = {
        { { 100, 0 }, 20 },     // right: a = pi/2, just above 1.57
        { { 100, 50 }, 20 },    // right and down
        { { 0, 100 }, 0 },      // straight down: a = pi
        { { -100, 50 }, 0 },    // left and down
        { { -100, -50 }, 20 },  // left and up
        { { 0, -100 }, 0 },     // straight up: a = 0
        { { 100, -50 }, 0 },    // right and up
    };
    for (const auto& c : cases)
        EXPECT_EQ (graph::volumeTextOffset (graph::connectionAngle ({ 0, 0 }, c.to)), c.offset) << c.to.toString();
}

TEST (NetworkGeometry, VolumeTextHasAtMostTwoSignificantDigits)
{
    const std::pair<float, const char*> cases[] = {
        { 0.5f, "0.5" }, { 1.0f, "1" }, { 0.123f, "0.12" }, { 0.01f, "0.01" }, { 0.95f, "0.95" }, { 0.999f, "1" }, { 0.0f, "0" },
    };
    for (const auto& [volume, text] : cases)
        EXPECT_EQ (graph::volumeText (volume), juce::String (text)) << volume;
}

TEST (NetworkGeometry, WireOpacityRunsFromThirtyPercentToOpaque)
{
    // Opacity rises linearly from volume 0.01 to 1. The value 0.505 is halfway between them and
    // gives 0.65, halfway between 0.3 and 1; above 1 it is capped.
    EXPECT_FLOAT_EQ (graph::wireAlpha (0.01f), 0.3f);
    EXPECT_FLOAT_EQ (graph::wireAlpha (1.0f), 1.0f);
    EXPECT_NEAR (graph::wireAlpha (0.505f), 0.65f, 1e-6f);
    EXPECT_GE (graph::wireAlpha (0.0f), 0.29f);
    EXPECT_FLOAT_EQ (graph::wireAlpha (2.0f), 1.0f);
}

TEST (NetworkHitTests, NodesAreFoundByNumberFirst)
{
    std::vector<effectData> rects { { 0, 0, 50, 50 }, { 30, 0, 50, 50 }, { 200, 0, 50, 50 } };
    // (40, 10) lies in both of the first two rectangles, and the lower number wins. At (60, 10)
    // only the second one is left.
    EXPECT_EQ (graph::nodeAt (rects, { 40, 10 }), 0);
    EXPECT_EQ (graph::nodeAt (rects, { 60, 10 }), 1);
    EXPECT_EQ (graph::nodeAt (rects, { 150, 10 }), -1);

    // The grab circle reaches past the rectangle: 29 px below the centre grabs, 30 px does not.
    EXPECT_EQ (graph::nodeNearCentre (rects, { 225, 25 + 29 }), 2);
    EXPECT_EQ (graph::nodeNearCentre (rects, { 225, 25 + 30 }), -1);
    // The point is 15 px from the centres at 25 and 55, and the tie also goes to the lower number.
    EXPECT_EQ (graph::nodeNearCentre (rects, { 40, 25 }), 0);
}

TEST (NetworkHitTests, HandlesAndWiresAreFoundOnlyOnWiredCells)
{
    const auto rects = twelveNodesInARow();  // centres at (100k + 30, 125)
    const auto grid = gridOf ({ { 2, 5 }, { 5, 2 }, { 1, 3 } });

    // Handle of 1 -> 3 at (230, 125); of 2 -> 5 at (380, 125).
    EXPECT_EQ (graph::handleAt (grid, rects, { 230, 144 }), graph::Cell (1, 3));
    EXPECT_EQ (graph::handleAt (grid, rects, { 230, 145 }), graph::noCell);
    // Wires 2 -> 5 and 5 -> 2 share one midpoint, so both handles match and the lower row is
    // returned.
    EXPECT_EQ (graph::handleAt (grid, rects, { 380, 110 }), graph::Cell (2, 5));
    EXPECT_EQ (graph::handleAt (gridOf ({}), rects, { 230, 125 }), graph::noCell);

    // The wire is the straight segment between centres: 9 px off it removes, 10 px does not.
    EXPECT_EQ (graph::connectionNear (grid, rects, { 300, 134 }), graph::Cell (1, 3));
    EXPECT_EQ (graph::connectionNear (grid, rects, { 300, 135 }), graph::noCell);
    EXPECT_EQ (graph::connectionNear (grid, rects, { 450, 116 }), graph::Cell (2, 5));
}

TEST (NetworkLoopCheck, FindsPathsOfAtLeastOneStep)
{
    struct Case { graph::ConnectionGrid grid; int from, target; bool expected; };
    const Case cases[] = {
        { gridOf ({}), 3, 3, false },
        { gridOf ({ { 1, 2 } }), 1, 2, true },
        { gridOf ({ { 1, 2 } }), 2, 1, false },
        { gridOf ({ { 0, 4 }, { 4, 7 }, { 7, 11 } }), 0, 11, true },
        { gridOf ({ { 0, 4 }, { 4, 7 }, { 7, 11 } }), 11, 0, false },
        { gridOf ({ { 0, 4 }, { 0, 5 }, { 5, 9 }, { 4, 9 } }), 0, 9, true },
        { gridOf ({ { 6, 6 } }), 6, 6, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (graph::reaches (c.grid, c.from, c.target), c.expected) << c.from << " -> " << c.target;
}

// A search that does not remember visited nodes would circle here for ever, so returning at all is
// part of what is tested.
TEST (NetworkLoopCheck, StopsOnAMatrixThatAlreadyHoldsCycles)
{
    // Damaged state: 1 <-> 2 and 3 -> 4 -> 5 -> 3, none leading to 9.
    const auto grid = gridOf ({ { 0, 1 }, { 1, 2 }, { 2, 1 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 3 }, { 8, 8 } });
    EXPECT_FALSE (graph::reaches (grid, 0, 9));
    EXPECT_TRUE (graph::reaches (grid, 1, 5));
    // The route 4 -> 5 -> 3 uses the cycle itself, so stopping at visited nodes must not hide
    // targets that lie on it.
    EXPECT_TRUE (graph::reaches (grid, 4, 3));

    graph::ConnectionGrid full;
    for (auto& row : full)
        row.fill (true);
    // Clearing row and column 3 cuts that node off while the others stay fully connected. The
    // search has to exhaust the other nodes before it can answer no, which would take far too long
    // if it followed each path separately.
    full[3].fill (false);
    for (auto& row : full)
        row[3] = false;
    EXPECT_FALSE (graph::reaches (full, 0, 3));
    EXPECT_TRUE (graph::reaches (full, 0, 0));
}
