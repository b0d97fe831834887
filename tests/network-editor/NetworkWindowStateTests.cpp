/*
 * Checks that the graph can be rebuilt from the processor alone, once after a program switch with
 * the window open and once in a new window on a processor restored from saved state. Both tests
 * edit first, take a program or a state, and then compare wiring, node positions or pixels.
 */
#include "NetworkWindowRig.h"
#include "processor/ProgramParameters.h"

using namespace vorna::test;
using juce::Point;

namespace
{
bool sameGraphArea (const juce::Image& a, const juce::Image& b)
{
    // Compares the 350 rows above the strip, pixel by pixel and without tolerance. Both images
    // must be painted at scale 1.
    for (int y = 0; y < MainWindow::contentHeight - 250; ++y)
        for (int x = 0; x < MainWindow::contentWidth; ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (NetworkWindowState, ProgramSwitchingRedrawsTheGraphFromTheParameters)
{
    NetworkWindowRig rig;
    auto& processor = *rig.processor;

    setMatrix (processor, { { 0, 2 }, { 2, 7 }, { 7, 11 } });
    setParam (processor, EffectCoordXStr + "7", 640.0f);
    setParam (processor, EffectCoordYStr + "7", 260.0f);
    // Captured before the wiring and node 7 are changed again, so only the program can bring them
    // back.
    const auto preset = captureProgram (processor.treeState, "Wired");
    setMatrix (processor, {});
    setParam (processor, EffectCoordXStr + "7", 100.0f);
    {
        const juce::ScopedLock lock (processor.programsLock);
        processor.programs.assign (1, preset);
    }

    // Index 1 selects the single entry of programs, so the stored list is counted from 1 here.
    processor.setCurrentProgram (1);
    // Cleared after the switch, so the flag can only be set again by the message delivered on the
    // next line.
    processor.matrixChanged = false;
    processor.programChangeBroadcaster.dispatchPendingMessages();

    EXPECT_TRUE (processor.matrixChanged) << "the window hands the program's matrix on";
    std::vector<std::vector<int>> expected (numEffectNodes, std::vector<int> (numEffectNodes, 0));
    expected[0][2] = expected[2][7] = expected[7][11] = 1;
    EXPECT_EQ (rig.window->workMatrix, expected);

    rig.snapshot();
    // The stored top is 260 and nodes are 50 high, so the centre is at 285.
    EXPECT_EQ (rig.centreOf (7).y, 285);
    EXPECT_EQ (rig.window->nodeRects[7].left, 640);
}

TEST (NetworkWindowState, EditsMadeInTheWindowSurviveTheHostState)
{
    // Declared outside the block because the first processor and its window are gone before the
    // restore begins.
    juce::MemoryBlock state;
    juce::Image before;
    {
        NetworkWindowRig rig;
        rig.doubleClickNode (0);
        rig.doubleClickNode (4);
        // Node 4 is the destination of the first wire and the source of the second, which gives 0
        // -> 4 -> 11.
        rig.doubleClickNode (4);
        rig.doubleClickNode (11);

        const auto handle = graph::handlePoint (rig.centreOf (0), rig.centreOf (4));
        rig.press (handle);
        // A volume edit joins the wires and the moved node, so the state has to carry three kinds
        // of change.
        rig.drag (handle + Point<int> (0, 30));
        rig.release (handle + Point<int> (0, 30));

        const auto c = rig.centreOf (9);
        rig.press (c);
        rig.drag ({ 420, 300 });
        rig.release ({ 420, 300 });

        ASSERT_TRUE (rig.connected (0, 4) && rig.connected (4, 11));
        before = rig.snapshot();
        state = saveState (*rig.processor);
    }

    auto restored = std::make_unique<VornaSynthAudioProcessor>();
    restored->setStateInformation (state.getData(), (int) state.getSize());
    // Built after the restore and painted before nodeRects is read.
    MainWindow window (*restored);
    const auto after = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);

    EXPECT_TRUE (restored->connectionParams[0][4]->load() == 1.0f && restored->connectionParams[4][11]->load() == 1.0f);
    EXPECT_EQ (graph::centre (window.nodeRects[9]), Point<int> (420, 300));
    EXPECT_TRUE (sameGraphArea (before, after)) << "the reopened window draws the same graph";
}
