/*
 * Checks the window's life inside an editor and the geometry of its graph. The first three tests
 * go through EditorRig, where the window belongs to controlPanel2, so a reference to it holds only
 * until closeEditor and is fetched again after openEditor. The fourth builds a MainWindow directly
 * on a processor and paints it once before reading nodeRects. The last one runs
 * graph::keepNodesApart on plain rectangles, with no window at all.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/network/MainWindow.h"
#include "shared/EffectNodes.h"

// The "Effect Network" window as a window: closed by its own close button as by "EffectsRouting",
// named after its instance, reopened where it was left, destroyed with the editor, and readable at
// the default node positions.
using namespace vorna::test;

namespace
{
MainWindow& networkWindow (EditorRig& rig) { return *rig.editor->controlPanel2.effectNetworkWindow; }

juce::Point<float> pointOn (const graph::CubicCurve& c, float t)
{
    // Bernstein weights of a cubic Bezier curve. They sum to 1: at t = 0.5 they are 0.125, 0.375,
    // 0.375 and 0.125, so t = 0 gives the start point and t = 1 the end point.
    const float u = 1.0f - t;
    return c.start * (u * u * u) + c.control1 * (3.0f * u * u * t) + c.control2 * (3.0f * u * t * t) + c.end * (t * t * t);
}

juce::Rectangle<int> boxOf (const effectData& r) { return { r.left, r.top, r.width, r.height }; }
} // namespace

TEST (NetworkWindowBehaviour, CloseButtonHidesTheWindowAndReleasesEffectsRouting)
{
    EditorRig rig (1);
    auto& strip = rig.editor->controlPanel2;
    auto& window = networkWindow (rig);

    // The click is delivered as a message, so the window and the toggle state are only read after
    // runPendingMessages.
    strip.effectsRoutingButton.triggerClick();
    runPendingMessages();
    ASSERT_TRUE (window.isVisible());
    ASSERT_TRUE (strip.effectsRoutingButton.getToggleState());

    window.userTriedToCloseWindow();
    EXPECT_FALSE (window.isVisible());
    EXPECT_FALSE (strip.effectsRoutingButton.getToggleState()) << "the button follows the window";

    strip.effectsRoutingButton.triggerClick();
    runPendingMessages();
    EXPECT_TRUE (window.isVisible()) << "one press opens it again";
    EXPECT_TRUE (strip.effectsRoutingButton.getToggleState());
}

TEST (NetworkWindowBehaviour, TitleNamesTheTrackOrThePlugIn)
{
    EditorRig rig (1);
    EXPECT_EQ (networkWindow (rig).getName(), "Effect Network - VornaSynth");

    juce::AudioProcessor::TrackProperties track;
    track.name = "Bass 2";
    rig.processor->updateTrackProperties (track);
    runPendingMessages();
    EXPECT_EQ (networkWindow (rig).getName(), "Effect Network - Bass 2");

    // The track properties are not sent again after reopening, so the name has to outlive the
    // editor.
    rig.closeEditor();
    rig.openEditor();
    EXPECT_EQ (networkWindow (rig).getName(), "Effect Network - Bass 2");
}

TEST (NetworkWindowBehaviour, ReopensWhereItWasLeftAndGoesWithTheEditor)
{
    EditorRig rig (1);
    networkWindow (rig).setTopLeftPosition (310, 215);
    // A SafePointer turns null when its component is deleted, which lets the test look at the
    // window after closeEditor without touching freed memory.
    juce::Component::SafePointer<MainWindow> first (&networkWindow (rig));

    rig.closeEditor();
    EXPECT_EQ (first.getComponent(), nullptr) << "destroyed with the editor";

    rig.openEditor();
    EXPECT_EQ (networkWindow (rig).getPosition(), juce::Point<int> (310, 215));

    // A second processor in the same process: its window must open at the default 40, 40 even
    // though the first one was left at 310, 215.
    VornaSynthAudioProcessor other;
    std::unique_ptr<juce::AudioProcessorEditor> otherEditor (other.createEditor());
    auto& otherWindow = *dynamic_cast<VornaSynthAudioProcessorEditor&> (*otherEditor).controlPanel2.effectNetworkWindow;
    EXPECT_EQ (otherWindow.getPosition(), juce::Point<int> (40, 40)) << "each instance keeps its own place";
}

TEST (NetworkWindowBehaviour, DefaultLayoutHasNoOverlappingBoxesAndNoWireAcrossANode)
{
    auto processor = makePreparedProcessor();
    MainWindow window (*processor);
    // The image is thrown away; the paint is what brings nodeRects up to date.
    window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    const auto& rects = window.nodeRects;

    for (int a = 0; a < numEffectNodes; ++a)
    {
        EXPECT_GE (rects[(size_t) a].width, 24) << effectProcessData[(size_t) a].name;
        // Starting at a + 1 compares each pair once and never a box with itself. Boxes that merely
        // share an edge do not intersect.
        for (int b = a + 1; b < numEffectNodes; ++b)
            EXPECT_FALSE (boxOf (rects[(size_t) a]).intersects (boxOf (rects[(size_t) b])))
                << effectProcessData[(size_t) a].name << " and " << effectProcessData[(size_t) b].name;
    }

    int wires = 0;
    for (int from = 0; from < numEffectNodes; ++from)
        for (int to = 0; to < numEffectNodes; ++to)
        {
            if (processor->connectionParams[from][to]->load() != 1.0f)
                continue;
            ++wires;
            const auto curve = graph::connectionCurve (rects[(size_t) from], rects[(size_t) to]);
            for (int node = 0; node < numEffectNodes; ++node)
            {
                // A wire starts and ends at its own two nodes, so only the other nodes can be
                // crossed.
                if (node == from || node == to)
                    continue;
                // The curve is sampled at 101 points from t = 0 to t = 1, both ends included.
                for (int step = 0; step <= 100; ++step)
                    EXPECT_FALSE (boxOf (rects[(size_t) node]).toFloat().contains (pointOn (curve, (float) step / 100.0f)))
                        << "wire " << from << "->" << to << " crosses " << effectProcessData[(size_t) node].name;
            }
        }
    // Without this count the crossing check would also pass if no wire had been found.
    EXPECT_EQ (wires, 1) << "a fresh instance wires In to Out";
}

TEST (NetworkWindowBehaviour, NodesPlacedCloserThanTheirNamesStayApartAndKeepTheirCentres)
{
    struct Case
    {
        const char* what;
        std::vector<effectData> before;
        std::vector<std::pair<int, int>> leftAndWidth;
    };
    // In the first row the centres are 115, 185 and 240. The first box shrinks from 90 to 66 and
    // moves to 82, so its centre stays at 82 + 33 = 115 and its right edge, 148, is clear of 160.
    // The "touching bands" boxes share only the pixel row 249, which is enough to narrow both. In
    // "very close" the centres are 5 apart and the width stops at 24, so those boxes still
    // overlap.
    const Case cases[] = {
        { "a row 70 apart", { { 70, 250, 90, 50 }, { 140, 250, 90, 50 }, { 210, 250, 60, 50 } }, { { 82, 66 }, { 160, 50 }, { 215, 50 } } },
        { "different bands", { { 70, 50, 90, 50 }, { 140, 250, 90, 50 } }, { { 70, 90 }, { 140, 90 } } },
        { "touching bands", { { 70, 200, 90, 50 }, { 100, 249, 90, 50 } }, { { 102, 26 }, { 132, 26 } } },
        { "very close", { { 70, 0, 90, 50 }, { 75, 0, 90, 51 } }, { { 103, 24 }, { 108, 24 } } },
        { "far apart", { { 0, 0, 60, 50 }, { 100, 0, 60, 50 } }, { { 0, 60 }, { 100, 60 } } },
    };
    for (const auto& c : cases)
    {
        auto rects = c.before;
        graph::keepNodesApart (rects);
        for (size_t i = 0; i < rects.size(); ++i)
        {
            EXPECT_EQ (rects[i].left, c.leftAndWidth[i].first) << c.what << " node " << i;
            EXPECT_EQ (rects[i].width, c.leftAndWidth[i].second) << c.what << " node " << i;
            EXPECT_EQ (graph::centre (rects[i]), graph::centre (c.before[i])) << c.what << " node " << i;
            EXPECT_EQ (rects[i].top, c.before[i].top) << c.what;
        }
        for (size_t i = 0; i + 1 < rects.size(); ++i)
        {
            // Boxes in different rows may overlap sideways, so only neighbours with the same top
            // are compared.
            if (c.before[i].top == c.before[i + 1].top && rects[i].width > 24) // not squeezed to the minimum
            {
                EXPECT_LE (rects[i].left + rects[i].width, rects[i + 1].left) << c.what;
            }
        }
    }
}
