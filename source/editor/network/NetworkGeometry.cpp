/*
 * Turns node rectangles and the grid of wired cells into the points, curves and angles used for
 * drawing, and answers which node or wire a point falls on. The functions keep no state; callers
 * pass the rectangles and the grid in each time. Hit tests scan in index order and return the
 * first match, so the lowest number wins where nodes or wires overlap. A wire's handle has two
 * positions: handlePoint lies between the centres and is what handleAt tests, while
 * drawnHandlePoint lies between the rims. Wires are tested against the straight line between
 * centres, not against the cubic curve.
 */
#include "NetworkGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace graph
{
namespace
{
constexpr int grabRadius = 30;
constexpr int handleRadius = 20;
constexpr int removalDistance = 10;

juce::Point<float> toFloat (int x, int y) { return { (float) x, (float) y }; }

// Depth-first search. The target is tested before the visited mark, so it is found even when it is
// the start node, provided a cycle leads back to it. Marking a node before descending into it
// bounds the recursion.
bool reachesUnvisited (const ConnectionGrid& grid, int node, int target, std::array<bool, numEffectNodes>& visited)
{
    for (int i = 0; i < numEffectNodes; ++i)
    {
        if (! grid[(size_t) node][(size_t) i])
            continue;

        if (i == target)
            return true;

        if (! visited[(size_t) i])
        {
            visited[(size_t) i] = true;
            if (reachesUnvisited (grid, i, target, visited))
                return true;
        }
    }

    return false;
}
} // namespace

int nodeWidth (float nameWidth)
{
    // Rounded up before the margin is added, so a fraction of a pixel is not cut off the name:
    // 40.2 gives 41 + 10 = 51.
    return (int) std::ceil (nameWidth) + 10;
}

void keepNodesApart (std::vector<effectData>& rects, int gap, int minimumWidth)
{
    // Neighbours are measured at their original widths, so the result does not depend on the order
    // of the nodes and two neighbours give way equally.
    const auto natural = rects;
    for (size_t i = 0; i < natural.size(); ++i)
    {
        const auto& node = natural[i];
        int width = node.width;
        for (size_t j = 0; j < natural.size(); ++j)
        {
            const auto& other = natural[j];
            const bool sameBand = other.top < node.top + node.height && node.top < other.top + other.height;
            // Centres are compared at twice their value, which keeps the half pixel of odd widths
            // until the final division. Two boxes 100 wide at left 0 and 60 are 60 apart, less
            // than 100 + 4, so each shrinks to 56: they then span 22 to 78 and 82 to 138, 4 pixels
            // apart.
            const int apart = std::abs ((2 * other.left + other.width) - (2 * node.left + node.width)) / 2;
            if (j != i && sameBand && apart < (node.width + other.width) / 2 + gap)
                width = std::min (width, apart - gap);
        }

        // Narrowed evenly on both sides, so that the box keeps its centre.
        width = std::min (node.width, std::max (width, minimumWidth));
        // The removed width has to be even to be split equally: going from 101 to 60 would remove
        // 41, so the width becomes 59 and each side loses 21.
        width -= (node.width - width) % 2;
        rects[i].left = node.left + (node.width - width) / 2;
        rects[i].width = width;
    }
}

juce::Point<int> centre (const effectData& r)
{
    return { r.left + r.width / 2, r.top + r.height / 2 };
}

juce::Point<int> rightMiddle (const effectData& r)
{
    return { r.left + r.width, r.top + r.height / 2 };
}

bool contains (const effectData& r, juce::Point<int> p)
{
    return r.left <= p.x && p.x < r.left + r.width && r.top <= p.y && p.y < r.top + r.height;
}

int distance (juce::Point<int> a, juce::Point<int> b)
{
    return (int) std::hypot ((double) (b.x - a.x), (double) (b.y - a.y));
}

juce::Point<int> handlePoint (juce::Point<int> a, juce::Point<int> b)
{
    // The halved offset is truncated towards zero, so swapping the ends can move the point by a
    // pixel: from 0 to 5 gives 2, from 5 to 0 gives 3.
    return { a.x + (int) ((float) (b.x - a.x) * 0.5f), a.y + (int) ((float) (b.y - a.y) * 0.5f) };
}

int distanceToSegment (juce::Point<int> m, juce::Point<int> c1, juce::Point<int> c2)
{
    const auto d = c2 - c1;
    const int lengthSquared = d.x * d.x + d.y * d.y;

    // Two coinciding centres give no direction to project on and would divide by zero; the
    // distance to an end is used instead.
    if (lengthSquared != 0)
    {
        // t is where m projects onto the line, 0 at c1 and 1 at c2. For m (5, 3) and a line from
        // (0, 0) to (10, 0), t is 0.5 and the distance 3. Outside that range the nearer end
        // counts.
        const double t = (double) ((m.x - c1.x) * d.x + (m.y - c1.y) * d.y) / lengthSquared;
        if (t >= 0.0 && t <= 1.0)
            return (int) std::hypot ((double) (m.x - c1.x - (int) (d.x * t)), (double) (m.y - c1.y - (int) (d.y * t)));
    }

    return std::min (distance (m, c1), distance (m, c2));
}

CubicCurve connectionCurve (const effectData& from, const effectData& to)
{
    const auto out = rightMiddle (from);
    const auto in = centre (to);
    // Each control point shares the y of its end, so the wire leaves and arrives horizontally. It
    // ends 10 pixels before the destination, where the default arrowInto begins.
    return { toFloat (out.x + 13, out.y), toFloat (out.x + 60, out.y),
             toFloat (to.left - 60, in.y), toFloat (to.left - 10, in.y) };
}

CubicCurve rubberBandCurve (juce::Point<int> start, juce::Point<int> mouse)
{
    return { toFloat (start.x + 13, start.y), toFloat (start.x + 60, start.y),
             toFloat (mouse.x - 60, mouse.y), toFloat (mouse.x - 10, mouse.y) };
}

juce::Line<float> arrowInto (const effectData& node, int length)
{
    const int y = centre (node).y;
    return { toFloat (node.left - length, y), toFloat (node.left, y) };
}

juce::Line<float> arrowOutOf (const effectData& node, int length)
{
    const auto start = rightMiddle (node);
    return { toFloat (start.x, start.y), toFloat (start.x + length, start.y) };
}

std::array<juce::Line<float>, 4> fixedArrows (const effectData& input, const effectData& output)
{
    return { arrowInto (input, 40), arrowOutOf (input, 15), arrowInto (output, 10), arrowOutOf (output, 40) };
}

float connectionAngle (juce::Point<int> a, juce::Point<int> b)
{
    // The arguments are swapped against the usual y, x order and y is flipped, because screen y
    // grows downwards: up is 0, right about 1.57, left about -1.57.
    return std::atan2 ((float) (b.x - a.x), (float) (a.y - b.y));
}

juce::Point<int> drawnHandlePoint (const effectData& from, const effectData& to)
{
    const auto c1 = centre (from);
    const auto c2 = centre (to);
    const double a = connectionAngle (c1, c2);

    // Taking 1.57 off turns the angle from zero-is-up into the screen's zero-is-right. Adding it
    // for the other node points the opposite way, back towards the source. The rim is a circle of
    // half the node's height, whatever its width.
    const juce::Point<int> p1 { c1.x + (int) (from.height / 2.0 * std::cos (a - 1.57)),
                                c1.y + (int) (from.height / 2.0 * std::sin (a - 1.57)) };
    const juce::Point<int> p2 { c2.x + (int) (to.height / 2.0 * std::cos (a + 1.57)),
                                c2.y + (int) (to.height / 2.0 * std::sin (a + 1.57)) };

    return { p1.x + (int) ((p2.x - p1.x) * 0.5), p1.y + (int) ((p2.y - p1.y) * 0.5) };
}

int volumeTextOffset (float a)
{
    // These two ranges are wires slanting between upper left and lower right, in either direction.
    return ((1.57f < a && a < 3.14f) || (-1.57f < a && a < 0.0f)) ? 20 : 0;
}

juce::String volumeText (float volume)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.2g", (double) volume);
    return text;
}

float wireAlpha (float volume)
{
    // Maps 0.01 to 0.3 and 1 to 1 in a straight line; 0.505 gives 0.65. The limit keeps volumes
    // outside that range within a valid alpha.
    return juce::jlimit (0.0f, 1.0f, (volume - 0.01f) * 0.7f / 0.99f + 0.3f);
}

int nodeAt (const std::vector<effectData>& rects, juce::Point<int> p)
{
    for (size_t k = 0; k < rects.size(); ++k)
        if (contains (rects[k], p))
            return (int) k;

    return -1;
}

int nodeNearCentre (const std::vector<effectData>& rects, juce::Point<int> p)
{
    // This is a circle around the centre, not the box: with a box 50 wide, a point 28 pixels to
    // the right of the centre is outside the box and still counts.
    for (size_t k = 0; k < rects.size(); ++k)
        if (distance (centre (rects[k]), p) < grabRadius)
            return (int) k;

    return -1;
}

Cell handleAt (const ConnectionGrid& grid, const std::vector<effectData>& rects, juce::Point<int> p)
{
    // The rectangles are indexed by node number without a check, so rects needs an entry for both
    // ends of each wired cell.
    for (int r = 0; r < numEffectNodes; ++r)
        for (int c = 0; c < numEffectNodes; ++c)
            if (grid[(size_t) r][(size_t) c]
                && distance (handlePoint (centre (rects[(size_t) r]), centre (rects[(size_t) c])), p) < handleRadius)
                return { r, c };

    return noCell;
}

Cell connectionNear (const ConnectionGrid& grid, const std::vector<effectData>& rects, juce::Point<int> p)
{
    for (int r = 0; r < numEffectNodes; ++r)
        for (int c = 0; c < numEffectNodes; ++c)
            if (grid[(size_t) r][(size_t) c]
                && distanceToSegment (p, centre (rects[(size_t) r]), centre (rects[(size_t) c])) < removalDistance)
                return { r, c };

    return noCell;
}

bool reaches (const ConnectionGrid& grid, int from, int target)
{
    // The start node is left unmarked, so asking whether a node reaches itself is true only when a
    // cycle runs through it.
    std::array<bool, numEffectNodes> visited {};
    return reachesUnvisited (grid, from, target, visited);
}
} // namespace graph
