#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/MySlider.h"
#include "gui/X11Probe.h"

using namespace vorna::test;

TEST (EditorWindows, EffectsRoutingShowsAndHidesTheEffectNetworkWindow)
{
    EditorRig rig (1);
    auto& strip = rig.editor->controlPanel2;
    auto& window = *strip.effectNetworkWindow;
    ASSERT_NE (window.getPeer(), nullptr);
    EXPECT_TRUE (reachesMapState (window, "IsUnMapped"));

    strip.effectsRoutingButton.triggerClick();
    EXPECT_TRUE (reachesMapState (window, "IsViewable"));
    EXPECT_TRUE (strip.effectsRoutingButton.getToggleState());
    const auto info = xWindowInfo (window);
    EXPECT_TRUE (info.contains ("\"Effect Network\"")) << info;
    EXPECT_TRUE (info.contains ("Width: 1000")) << info;
    EXPECT_TRUE (info.contains ("Height: 600")) << info;

    strip.effectsRoutingButton.triggerClick();
    EXPECT_TRUE (reachesMapState (window, "IsUnMapped"));
    EXPECT_FALSE (strip.effectsRoutingButton.getToggleState());
}

// A real mouse-down on the title, through the window's peer as the X events arrive.
TEST (EditorWindows, CtrlClickOnTheTitleFlipsTheKnobMarks)
{
    EditorRig rig (1);
    auto& editor = *rig.editor;
    MySlider knob (*rig.processor);
    editor.addAndMakeVisible (knob);
    knob.setName ("cutoff");

    editor.addToDesktop (0);
    editor.setVisible (true);
    ASSERT_TRUE (reachesMapState (editor, "IsViewable"));

    const auto clickTitle = [&editor] (juce::ModifierKeys::Flags modifier)
    {
        const ScopedModifiers held (modifier);
        auto* peer = editor.getPeer();
        const auto where = editor.titleLabel.getBounds().getCentre().toFloat();
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where,
                                juce::ModifierKeys (modifier | juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys (modifier), 0.0f, 0.0f, now + 10);
    };

    clickTitle (juce::ModifierKeys::noModifiers);
    EXPECT_FALSE (knob.isSelectedForRandomise());

    clickTitle (juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE (knob.isSelectedForRandomise());
    EXPECT_EQ (rig.processor->randomizeFilterList, std::vector<juce::String> { "cutoff" });

    clickTitle (juce::ModifierKeys::ctrlModifier);
    EXPECT_FALSE (knob.isSelectedForRandomise());
    EXPECT_TRUE (rig.processor->randomizeFilterList.empty());

    editor.removeChildComponent (&knob);
}
