/*
 * Repeats drawing, wiring, moving and a volume drag with the window at twice its size. Node
 * rectangles and stored positions stay in graph pixels, while mouse events and snapshots are in
 * window pixels, so test points pass through onScreen on their way to the window.
 */
#include "NetworkWindowRig.h"

#include "shared/EffectNodes.h"

using namespace vorna::test;

namespace
{
// The window drawn larger: the mouse lands in window pixels, the graph thinks in its own.
struct LargerNetworkWindow : ::testing::Test, NetworkWindowRig
{
    // A whole number, so scaled integer points stay exact.
    static constexpr int factor = 2;

    LargerNetworkWindow()
    {
        window->setScale ((float) factor);
        // Paints again at the new scale before a test reads the node rectangles.
        snapshot();
    }

    static juce::Point<int> onScreen (juce::Point<int> graphPoint) { return graphPoint * factor; }
};
} // namespace

TEST_F (LargerNetworkWindow, NodesAreDrawnWhereTheirPositionsSayTimesTheScale)
{
    const auto image = snapshot();
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (2000, 1200));

    for (int k = 0; k < numEffectNodes; ++k)
    {
        const auto& r = window->nodeRects[(size_t) k];
        EXPECT_EQ (juce::Point<int> (r.left, r.top), spreadPosition (k)) << "the graph keeps its own coordinates, " << k;
        // Node 0 has its outline at graph point (60, 45), which is pixel (120, 90) here.
        const auto outline = onScreen ({ r.left, r.top + 25 });
        EXPECT_TRUE (isNear (image.getPixelAt (outline.x, outline.y), effectProcessData[(size_t) k].colour)) << "outline of " << k;
    }
}

TEST_F (LargerNetworkWindow, WiringAndMovingFollowTheMouseAtTheScale)
{
    doubleClick (onScreen (centreOf (3)));
    doubleClick (onScreen (centreOf (9)));
    EXPECT_TRUE (connected (3, 9));

    const int node = 6;
    press (onScreen (centreOf (node)));
    ASSERT_EQ (window->pressedNode, node);
    drag (onScreen ({ 500, 300 }));
    release (onScreen ({ 500, 300 }));

    snapshot();
    // The position is stored in graph pixels: a drop at window point (1000, 600) reads back as
    // (500, 300).
    EXPECT_EQ (centreOf (node), juce::Point<int> (500, 300));
}

TEST_F (LargerNetworkWindow, AVolumeDragMovesAsFarPerGraphPixelAsAt100)
{
    setMatrix (*processor, { { 0, 5 } });
    const auto id = connectionVolumeId (0, 5);
    setParam (*processor, id, 0.2f);
    const auto start = processor->treeState.getParameter (id)->getValue();
    const auto handle = onScreen (graph::handlePoint (centreOf (0), centreOf (5)));

    press (handle);
    ASSERT_EQ (window->grabbedConnection, graph::Cell (0, 5));
    // That is 100 window pixels. Counted without the scale they would raise the volume by 1.0
    // instead of 0.5.
    drag (handle - juce::Point<int> (0, 50 * factor)); // 50 graph pixels up
    release (handle - juce::Point<int> (0, 50 * factor));

    EXPECT_NEAR (processor->treeState.getParameter (id)->getValue(), start + 0.5f, 0.0051f);
}
