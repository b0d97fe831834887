/*
 * Plays mouse gestures into the network window and checks what they leave in the processor's
 * parameters, the window's gesture state and the painted pixels. The NetworkWindow fixture
 * combines gtest with NetworkWindowRig, which spreads the nodes out, clears the wiring and paints
 * once, because gestures aim at the node rectangles of the last paint. A first double-click arms a
 * source node and the second picks the destination; single presses grab a node or a volume handle
 * instead. GestureLog listens to the processor and shows which parameter gestures were opened and
 * closed, and in what order.
 */
#include "NetworkWindowRig.h"
#include "shared/EffectNodes.h"

using namespace vorna::test;
using juce::Point;

namespace
{
bool isOrange (juce::Colour c)
{
    // A range instead of one exact colour, so blended edge pixels can count too. Pure orange (255,
    // 165, 0) is inside it.
    return c.getRed() > 200 && c.getGreen() > 110 && c.getGreen() < 200 && c.getBlue() < 70;
}

/** Orange pixels of the graph area that lie outside every node and outside the given allowed boxes. */
int strayOrangePixels (const juce::Image& image, const std::vector<effectData>& nodes,
                       const std::vector<juce::Rectangle<int>>& allowed)
{
    int count = 0;
    // The bottom 250 rows belong to the effect strip, which leaves the 350 rows of the graph.
    for (int y = 0; y < MainWindow::contentHeight - 250; ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const Point<int> p { x, y };
            const bool inNode = std::any_of (nodes.begin(), nodes.end(), [p] (const effectData& r) { return graph::contains (r, p); });
            const bool inAllowed = std::any_of (allowed.begin(), allowed.end(), [p] (auto& r) { return r.contains (p); });
            if (! inNode && ! inAllowed && isOrange (image.getPixelAt (x, y)))
                ++count;
        }
    }
    return count;
}

// Boxes around the fixed arrows, which strayOrangePixels is told to ignore.
std::vector<juce::Rectangle<int>> fixedArrowAreas (const std::vector<effectData>& nodes)
{
    std::vector<juce::Rectangle<int>> areas;
    // A level arrow alone would give a rectangle of zero height; expanding by 7 above and below
    // makes room for its head, and by 2 at the sides for its tips.
    for (const auto& arrow : graph::fixedArrows (nodes[inputNode], nodes[outputNode]))
        areas.push_back (juce::Rectangle<float> (arrow.getStart(), arrow.getEnd()).expanded (2.0f, 7.0f).getSmallestIntegerContainer());
    return areas;
}

/** Records the change gestures the host would see. */
struct GestureLog : juce::AudioProcessorListener
{
    // Registers itself for its whole lifetime, so the processor has to outlive the log. In the
    // tests the log is a local and the processor belongs to the fixture.
    explicit GestureLog (VornaSynthAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ index, true }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ index, false }); }

    // The id must name an existing parameter, since the pointer from getParameter is used
    // unchecked.
    int indexOf (const juce::String& id) const { return processor.treeState.getParameter (id)->getParameterIndex(); }

    VornaSynthAudioProcessor& processor;
    // Parameter index with true for a begin and false for an end, in order of arrival.
    std::vector<std::pair<int, bool>> events;
};

// The value as the host sees it, from 0 to 1, whatever the parameter's own range is.
float normalisedValue (VornaSynthAudioProcessor& processor, const juce::String& id)
{
    return processor.treeState.getParameter (id)->getValue();
}

struct NetworkWindow : ::testing::Test, NetworkWindowRig
{
    // Flattens the matrix row by row, so one comparison shows whether any wire changed. With
    // twelve nodes, 3 -> 9 is entry 3 * 12 + 9 = 45.
    std::vector<float> allConnections() const
    {
        std::vector<float> values;
        for (int r = 0; r < numEffectNodes; ++r)
            for (int c = 0; c < numEffectNodes; ++c)
                values.push_back (processor->connectionParams[r][c]->load());
        return values;
    }
};
} // namespace

TEST_F (NetworkWindow, FreshStateDrawsTheTwelveNodesAndOnlyTheFourFixedArrows)
{
    const auto image = snapshot();
    const auto& nodes = window->nodeRects;
    ASSERT_EQ (nodes.size(), (size_t) numEffectNodes);

    const auto nameFont = juce::Font().boldened();
    for (int k = 0; k < numEffectNodes; ++k)
    {
        const auto& r = nodes[(size_t) k];
        EXPECT_EQ (Point<int> (r.left, r.top), spreadPosition (k)) << k;
        EXPECT_EQ (r.height, 50);
        // The rig's columns are 220 px apart, so no node has to be narrowed and the width follows
        // from the name alone.
        EXPECT_EQ (r.width, graph::nodeWidth (nameFont.getStringWidthFloat (effectProcessData[(size_t) k].name))) << k;
        EXPECT_GT (r.width, 20) << "the name is measured, " << k;
        // The left edge at half of the 50 px height, where only the outline is drawn.
        EXPECT_TRUE (isNear (image.getPixelAt (r.left, r.top + 25), effectProcessData[(size_t) k].colour)) << "outline of " << k;
    }

    for (const auto& arrow : graph::fixedArrows (nodes[inputNode], nodes[outputNode]))
    {
        // A tenth of the way along is still on the shaft, well before the arrow's end.
        const auto shaft = arrow.getPointAlongLineProportionally (0.1f).roundToInt();
        EXPECT_TRUE (isOrange (image.getPixelAt (shaft.x, shaft.y))) << shaft.toString();
    }
    EXPECT_EQ (strayOrangePixels (image, nodes, fixedArrowAreas (nodes)), 0);

    // The same count must now rise; this shows that the zero above means no wire and not a wire
    // the colour test misses.
    setMatrix (*processor, { { 1, 6 } });
    EXPECT_GT (strayOrangePixels (snapshot(), nodes, fixedArrowAreas (nodes)), 100) << "a wire is drawn";
}

TEST_F (NetworkWindow, DoubleClickingSourceThenDestinationConnectsThem)
{
    // Cleared first, so a true value further down can only come from the gesture.
    processor->matrixChanged = false;
    doubleClickNode (3);
    EXPECT_TRUE (window->connectArmed);
    EXPECT_EQ (window->connectSource, 3);
    EXPECT_EQ (window->rubberBandStart, graph::rightMiddle (window->nodeRects[3]));

    doubleClickNode (9);
    EXPECT_TRUE (connected (3, 9));
    EXPECT_FALSE (connected (9, 3));
    EXPECT_TRUE (processor->matrixChanged) << "the audio thread is asked to take the new matrix";
    EXPECT_FALSE (window->connectArmed);
    EXPECT_EQ (window->connectSource, -1);
}

TEST_F (NetworkWindow, AConnectionThatWouldCloseACycleIsRefused)
{
    // The first pair of double-clicks wires 3 -> 9 and the second wires 9 -> 5. Node 9 is clicked
    // twice in a row because it ends one pair and starts the next.
    doubleClickNode (3);
    doubleClickNode (9);
    doubleClickNode (9);
    doubleClickNode (5);
    ASSERT_TRUE (connected (9, 5));
    const auto before = allConnections();

    // A refusal has to disarm as well: if node 9 stayed armed here, the double-click on node 5
    // would be taken as a destination instead of a new source.
    doubleClickNode (9);  // 9 -> 3 would close 3 -> 9
    doubleClickNode (3);
    doubleClickNode (5);  // 5 -> 3 would close 3 -> 9 -> 5
    doubleClickNode (3);

    EXPECT_EQ (allConnections(), before);
    EXPECT_FALSE (window->connectArmed);
}

TEST_F (NetworkWindow, DoubleClickingTheArmedNodeAgainChangesNothingAndDisarms)
{
    setMatrix (*processor, { { 0, 4 }, { 4, 11 } });
    const auto before = allConnections();

    // The first double-click arms node 4 and the second offers it as its own destination. Neither
    // 4 -> 4 nor a change to the wires through node 4 may result.
    doubleClickNode (4);
    doubleClickNode (4);

    EXPECT_EQ (allConnections(), before);
    EXPECT_FALSE (window->connectArmed);
}

TEST_F (NetworkWindow, DoubleClickingEmptySpaceCancelsAnArmedConnection)
{
    doubleClickNode (2);
    // The lowest row of nodes ends at y = 290 and the strip starts at 350, so this point is in the
    // graph but on no node.
    doubleClick ({ 960, 320 });
    EXPECT_FALSE (window->connectArmed);
    EXPECT_EQ (window->connectSource, 2) << "the source keeps its outline until the next arming";

    // Node 7 becomes a new source. Had the cancel failed, this double-click would have wired 2 ->
    // 7.
    doubleClickNode (7);
    EXPECT_TRUE (window->connectArmed);
    EXPECT_EQ (window->connectSource, 7);
    EXPECT_FALSE (connected (2, 7));
}

TEST_F (NetworkWindow, DoubleClickNearTheStraightLineBetweenCentresRemovesBothDirections)
{
    // Nodes 0 and 1 share a row, so the line between their centres is horizontal.
    setMatrix (*processor, { { 0, 1 }, { 1, 0 }, { 1, 6 } });
    const auto a = centreOf (0);
    const auto b = centreOf (1);
    ASSERT_EQ (a.y, b.y);
    // Moving 30 px away from the midpoint shows that the distance is taken to the line and not to
    // its middle: the second click is 9 px from the line but about 31 px from the midpoint.
    const int x = (a.x + b.x) / 2 + 30;

    doubleClick ({ x, a.y + 10 });
    EXPECT_TRUE (connected (0, 1)) << "10 px away is too far";

    // One double-click clears 0 -> 1 and 1 -> 0 together, while 1 -> 6, which only shares a node
    // with them, stays.
    doubleClick ({ x, a.y + 9 });
    EXPECT_FALSE (connected (0, 1));
    EXPECT_FALSE (connected (1, 0));
    EXPECT_TRUE (connected (1, 6));
}

TEST_F (NetworkWindow, DraggingAHandleSetsTheVolumeAsOneChangeGesture)
{
    setMatrix (*processor, { { 0, 5 } });
    const auto id = connectionVolumeId (0, 5);
    setParam (*processor, id, 0.2f);
    // Read back because setParam takes the parameter's own units, while the drag is judged on the
    // 0 to 1 scale.
    const float start = normalisedValue (*processor, id);
    const auto handle = graph::handlePoint (centreOf (0), centreOf (5));

    GestureLog log (*processor);
    press (handle);
    EXPECT_EQ (window->grabbedConnection, graph::Cell (0, 5));
    // Two drag events, yet the result must match the 50 px between press and mouse, not 20 + 50.
    drag (handle - Point<int> (0, 20));
    drag (handle - Point<int> (0, 50));
    // The volume moves in steps of 0.01, a little over 1 px each.
    EXPECT_NEAR (normalisedValue (*processor, id), start + 0.5f, 0.0051f) << "50 px up raises it by 0.5";

    // At 0.01 per pixel this asks for start + 1.2, past the top from any start, so it has to stop
    // at 1. The drag down by 200 px asks for start - 2 and stops at 0.
    drag (handle - Point<int> (0, 120));
    EXPECT_FLOAT_EQ (normalisedValue (*processor, id), 1.0f);
    drag (handle + Point<int> (0, 200));
    EXPECT_FLOAT_EQ (normalisedValue (*processor, id), 0.0f);
    release (handle);

    // Exactly one begin and one end, however many drags lie between the press and the release.
    const std::vector<std::pair<int, bool>> expected { { log.indexOf (id), true }, { log.indexOf (id), false } };
    EXPECT_EQ (log.events, expected);
    EXPECT_EQ (window->grabbedConnection, graph::noCell);
}

TEST_F (NetworkWindow, APressNearACentreGrabsTheNodeAndEnlargesItsPanelTitle)
{
    const int node = 6;
    const auto c = centreOf (node);
    auto& title = window->strip.panelFor (node).title;

    press ({ c.x, c.y + 30 });
    EXPECT_EQ (window->pressedNode, -1) << "30 px from the centre is outside the grab circle";
    release ({ c.x, c.y + 30 });

    // Created after the missed press, so the log covers only the gesture that grabs the node.
    GestureLog log (*processor);
    press ({ c.x, c.y + 29 });  // below the rectangle, inside the circle
    EXPECT_EQ (window->pressedNode, node);
    EXPECT_FLOAT_EQ (title.getFont().getHeight(), 18.0f);

    // The node's centre goes to the mouse although it was grabbed 29 px below the centre, so the
    // grab offset is not kept. The parameters hold the top left corner: y is 300 - 25 = 275, and x
    // is 500 less half the width.
    drag ({ 500, 300 });
    const auto& r = window->nodeRects[(size_t) node];
    EXPECT_EQ (rawValue (*processor, EffectCoordXStr + "6"), (float) (500 - r.width / 2));
    EXPECT_EQ (rawValue (*processor, EffectCoordYStr + "6"), 275.0f);

    release ({ 500, 300 });
    EXPECT_FLOAT_EQ (title.getFont().getHeight(), 15.0f);
    EXPECT_EQ (window->pressedNode, -1);

    const int x = log.indexOf (EffectCoordXStr + "6");
    const int y = log.indexOf (EffectCoordYStr + "6");
    // Both gestures open at the press and close at the release, x before y each time, so the host
    // sees the move as one overlapping pair.
    const std::vector<std::pair<int, bool>> expected { { x, true }, { y, true }, { x, false }, { y, false } };
    EXPECT_EQ (log.events, expected);

    snapshot();
    EXPECT_EQ (centreOf (node), Point<int> (500, 300)) << "the next paint reads the moved position back";
}

TEST_F (NetworkWindow, ANodeCannotBeMovedWhileAConnectionIsArmed)
{
    doubleClickNode (4);
    const auto c = centreOf (8);
    GestureLog log (*processor);

    // A plain press, drag and release with no double-click, so node 8 is not taken as the
    // destination for node 4.
    press (c);
    drag ({ c.x + 100, c.y });
    release ({ c.x + 100, c.y });

    EXPECT_EQ (rawValue (*processor, EffectCoordXStr + "8"), (float) spreadPosition (8).x);
    EXPECT_TRUE (log.events.empty());
    EXPECT_TRUE (window->connectArmed) << "single clicks keep the armed state";
}

TEST_F (NetworkWindow, HoveringAHandleShowsItsValueRing)
{
    setMatrix (*processor, { { 0, 1 } });
    const auto handle = graph::handlePoint (centreOf (0), centreOf (1));
    // The mouse is tested against handlePoint, but the ring is painted around drawnHandlePoint, so
    // the test needs both.
    const auto drawn = graph::drawnHandlePoint (window->nodeRects[0], window->nodeRects[1]);
    // The offsets add up to 15 px right of and 25 px above the drawn handle.
    const Point<int> ringTop { drawn.x + 15, drawn.y - 20 + 10 - 15 };  // rightward wire: text raised by 20
    const auto isYellow = [] (juce::Colour c) { return c.getRed() > 160 && c.getGreen() > 160 && c.getBlue() < 90; };

    // Checked before hovering, so the yellow found later must come from the ring.
    EXPECT_FALSE (isYellow (snapshot().getPixelAt (ringTop.x, ringTop.y)));

    // The handle reacts at 19 px and no longer at 20, which makes the limit exclusive.
    move (handle + Point<int> (0, 19));
    EXPECT_EQ (window->hoverConnection, graph::Cell (0, 1));
    EXPECT_TRUE (isYellow (snapshot().getPixelAt (ringTop.x, ringTop.y)));

    move (handle + Point<int> (0, 20));
    EXPECT_EQ (window->hoverConnection, graph::noCell);
}

TEST_F (NetworkWindow, WhileArmedTheNodeUnderTheMouseIsHighlighted)
{
    // With nothing armed the same mouse position leaves hoverNode at -1; only the arming below
    // makes the difference.
    move (centreOf (5));
    EXPECT_EQ (window->hoverNode, -1);

    doubleClickNode (2);
    move (centreOf (5));
    EXPECT_EQ (window->hoverNode, 5);
    EXPECT_EQ (window->lastMousePos, centreOf (5));
}

TEST_F (NetworkWindow, PressingAnEffectPanelOutlinesItsNode)
{
    auto& panel = window->strip.delay;
    auto& knob = panel.time;
    const auto& r = window->nodeRects[2];
    const auto brightened = effectProcessData[2].colour.brighter (0.4f);

    // The event belongs to the knob but is handed to the panel, as when the panel listens to its
    // child's mouse.
    panel.mouseDown (mouseEventAt (knob, { 5, 5 }));
    EXPECT_EQ (window->panelFocusNode, 2);
    // Three pixels inside the left edge, where the brightened colour shows only while the panel is
    // pressed. The tolerance is 3 instead of the usual 8, so a merely similar shade does not pass.
    EXPECT_TRUE (isNear (snapshot().getPixelAt (r.left + 3, r.top + 25), brightened, 3));

    panel.mouseUp (mouseEventAt (knob, { 5, 5 }));
    EXPECT_EQ (window->panelFocusNode, -1);
    EXPECT_FALSE (isNear (snapshot().getPixelAt (r.left + 3, r.top + 25), brightened, 3));
}

TEST_F (NetworkWindow, TheStripTakesTheBottomAndCoversAShortWindow)
{
    EXPECT_EQ (window->getWidth(), MainWindow::contentWidth);
    EXPECT_EQ (window->getHeight(), MainWindow::contentHeight);
    EXPECT_EQ (window->strip.getBounds(), juce::Rectangle<int> (0, 350, 1000, 250));
    // Nodes 1 to 10 have a panel each, 100 px wide and in node order: node 3 starts at x = 200.
    for (int node = 1; node <= 10; ++node)
        EXPECT_EQ (window->strip.panelFor (node).getBounds(), juce::Rectangle<int> (100 * (node - 1), 0, 100, 250));

    // A 200 px window is shorter than the 250 px strip, so the strip starts at 0 and shrinks
    // instead of starting at -50.
    window->setSize (1000, 200);
    EXPECT_EQ (window->strip.getBounds(), juce::Rectangle<int> (0, 0, 1000, 200));
}

TEST_F (NetworkWindow, ADamagedCyclicMatrixDoesNotHangTheLoopCheck)
{
    // setMatrix writes the cycle 3 -> 4 -> 3 directly, past the check that refuses it in the
    // window.
    setMatrix (*processor, { { 0, 3 }, { 3, 4 }, { 4, 3 }, { 4, 11 } });
    // From 3 the wires lead to 4, back to 3 and on to 11, but never to 6, so the search must end
    // with false. From 0 they reach 4 through 3, which gives true.
    EXPECT_FALSE (window->checkmatrixLoops (3, 6));
    EXPECT_TRUE (window->checkmatrixLoops (0, 4));

    // Wiring 6 -> 3 is allowed because 3 does not lead back to 6; the old cycle neither blocks it
    // nor traps the search.
    doubleClickNode (6);
    doubleClickNode (3);
    EXPECT_TRUE (connected (6, 3));
}
