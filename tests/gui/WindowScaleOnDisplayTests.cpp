/*
 * Checks on the X server, not just in JUCE, that picking a window scale resizes both the window
 * holding the editor and the separate network window. HostingWindow follows the editor's drawn
 * size, while reachesSize keeps asking xwininfo until the expected size appears or its attempts
 * run out.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "gui/X11Probe.h"

using namespace vorna::test;

namespace
{
/** The size the X server gives the component's window (xwininfo's "Width:" and "Height:"). */
juce::Point<int> xWindowSize (juce::Component& component)
{
    // Stays 0 x 0 when xwininfo gives no output, which matches none of the expected sizes, so the
    // polling goes on.
    juce::Point<int> size;
    for (const auto& line : juce::StringArray::fromLines (xWindowInfo (component)))
    {
        const auto trimmed = line.trim();
        // Matching at the start of the trimmed line keeps out "Border width:".
        if (trimmed.startsWith ("Width:"))
            size.x = trimmed.fromFirstOccurrenceOf (":", false, false).getIntValue();
        else if (trimmed.startsWith ("Height:"))
            size.y = trimmed.fromFirstOccurrenceOf (":", false, false).getIntValue();
    }
    return size;
}

/** Whether the X server comes to report the window at this size within a second. */
bool reachesSize (juce::Component& component, juce::Point<int> expected)
{
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        runPendingMessages();
        if (xWindowSize (component) == expected)
            return true;
        juce::Thread::sleep (50);
    }
    return false;
}

/** A desktop window that holds the editor as JUCE's Standalone does: sized to the editor as drawn,
    whenever the editor's bounds change. */
struct HostingWindow : juce::Component, juce::ComponentListener
{
    explicit HostingWindow (juce::Component& editorToHold) : editor (editorToHold)
    {
        // The editor must be a child before followEditor converts its area into this window's
        // coordinates. The explicit call supplies the first size, as the listener only hears of
        // later changes.
        addAndMakeVisible (editor);
        editor.addComponentListener (this);
        followEditor();
    }
    ~HostingWindow() override
    {
        // The editor belongs to the rig and outlives this window, so it must keep no pointer to
        // it.
        editor.removeComponentListener (this);
        removeChildComponent (&editor);
    }

    void componentMovedOrResized (juce::Component&, bool, bool) override { followEditor(); }
    void followEditor()
    {
        // getLocalBounds ignores a transform on the editor; getLocalArea applies it and rounds
        // outwards. At 125 %, 1150 x 670 becomes 1437.5 x 837.5 and thus 1438 x 838.
        const auto area = getLocalArea (&editor, editor.getLocalBounds());
        setSize (area.getWidth(), area.getHeight());
    }

    juce::Component& editor;
};
} // namespace

TEST (WindowScaleOnDisplay, BothWindowsOnTheDisplayTakeThePickedSize)
{
    EditorRig rig (1);
    auto& editor = *rig.editor;
    auto& network = *editor.controlPanel2.effectNetworkWindow;
    // Declared after the rig, so it is destroyed first, while the editor still exists.
    HostingWindow host (editor);
    host.addToDesktop (0);
    host.setVisible (true);
    ASSERT_TRUE (reachesMapState (host, "IsViewable"));
    editor.controlPanel2.toggleEffectNetworkWindow();
    ASSERT_TRUE (reachesMapState (network, "IsViewable"));

    struct Step { int percent; juce::Point<int> editorWindow, networkWindow; };
    // Going up, down and back to 100 % shows that each scale applies to the original size, not to
    // the previous one.
    for (const auto& step : { Step { 125, { 1438, 838 }, { 1250, 750 } },
                              Step { 75, { 863, 503 }, { 750, 450 } },
                              Step { 100, { 1150, 670 }, { 1000, 600 } } })
    {
        editor.setWindowScale (step.percent);
        EXPECT_TRUE (reachesSize (host, step.editorWindow)) << step.percent << " %: " << xWindowSize (host).toString();
        EXPECT_TRUE (reachesSize (network, step.networkWindow)) << step.percent << " %: " << xWindowSize (network).toString();
    }

    editor.controlPanel2.toggleEffectNetworkWindow();
    host.removeFromDesktop();
}
