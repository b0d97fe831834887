#pragma once

// Geometry and hit tests of the effect network graph, as small pure functions, so that the
// window's painting and its gestures agree on where everything is.

#include "shared/SharedConstants.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <utility>
#include <vector>

/** One node rectangle of the graph, in window pixels. */
struct effectData
{
    int left = 0;
    int top = 0;
    int width = 50;
    int height = 50;
};

namespace graph
{
/** Which cells of the connection matrix are wired, row = source, column = destination. */
using ConnectionGrid = std::array<std::array<bool, numEffectNodes>, numEffectNodes>;

/** A connection (row = source, column = destination); (-1, -1) when there is none. */
using Cell = std::pair<int, int>;
inline constexpr Cell noCell { -1, -1 };

/** A node is this much wider than its name, measured in the bold font. */
int nodeWidth (float nameWidth);

juce::Point<int> centre (const effectData& r);
juce::Point<int> rightMiddle (const effectData& r);
bool contains (const effectData& r, juce::Point<int> p);

/** Narrows each node that would reach into a neighbour on the same band, evenly on both sides so
    that it keeps its centre, leaving gap pixels between them (never below minimumWidth): nodes
    placed closer than their names are wide stay apart, and their stored positions keep their meaning. */
void keepNodesApart (std::vector<effectData>& rects, int gap = 4, int minimumWidth = 24);

/** hypot of the integer differences, truncated. */
int distance (juce::Point<int> a, juce::Point<int> b);

/** Halfway between two centres: where a connection's handle is grabbed. */
juce::Point<int> handlePoint (juce::Point<int> fromCentre, juce::Point<int> toCentre);

/** Distance from m to the straight segment between two centres, truncated. */
int distanceToSegment (juce::Point<int> m, juce::Point<int> c1, juce::Point<int> c2);

struct CubicCurve
{
    juce::Point<float> start, control1, control2, end;
};

/** The wire drawn from the source node's right side into the destination's left side. */
CubicCurve connectionCurve (const effectData& from, const effectData& to);

/** The wire that follows the mouse while a connection is being drawn. */
CubicCurve rubberBandCurve (juce::Point<int> start, juce::Point<int> mouse);

/** The short arrow into a destination's left side and the one out of a source's right side. */
juce::Line<float> arrowInto (const effectData& node, int length = 10);
juce::Line<float> arrowOutOf (const effectData& node, int length = 15);

/** The arrows around the input and output nodes that are always drawn. */
std::array<juce::Line<float>, 4> fixedArrows (const effectData& input, const effectData& output);

/** Direction of a connection between two centres, 0 pointing up, single precision. */
float connectionAngle (juce::Point<int> fromCentre, juce::Point<int> toCentre);

/** Where the handle dot is drawn: halfway between the two nodes' rims facing each other. */
juce::Point<int> drawnHandlePoint (const effectData& from, const effectData& to);

/** How far the volume text is raised above the handle for a connection at this angle. */
int volumeTextOffset (float angle);

/** The volume in general notation with at most two significant digits (0.5, 1, 0.12). */
juce::String volumeText (float volume);

/** Opacity of a wire: 30 % at the lowest volume 0.01, opaque at 1. */
float wireAlpha (float volume);

/** First node (by number) whose rectangle contains p, or -1. */
int nodeAt (const std::vector<effectData>& rects, juce::Point<int> p);

/** First node (by number) whose centre is nearer than the grab radius, or -1. */
int nodeNearCentre (const std::vector<effectData>& rects, juce::Point<int> p);

/** First wired cell (rows outer) whose handle is nearer than the handle radius. */
Cell handleAt (const ConnectionGrid& grid, const std::vector<effectData>& rects, juce::Point<int> p);

/** First wired cell (rows outer) whose centre-to-centre segment passes within the removal distance. */
Cell connectionNear (const ConnectionGrid& grid, const std::vector<effectData>& rects, juce::Point<int> p);

/** True when target can be reached from `from` along wired cells (a path of at least one step).
    Marks visited nodes, so it stops on any grid, also one that already holds a cycle. */
bool reaches (const ConnectionGrid& grid, int from, int target);
} // namespace graph
