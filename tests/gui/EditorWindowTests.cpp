#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/controls/MySlider.h"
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
    EXPECT_TRUE (info.contains ("\"Effect Network - VornaSynth\"")) << info;
    EXPECT_TRUE (info.contains ("Width: 1000")) << info;
    EXPECT_TRUE (info.contains ("Height: 600")) << info;

    strip.effectsRoutingButton.triggerClick();
    EXPECT_TRUE (reachesMapState (window, "IsUnMapped"));
    EXPECT_FALSE (strip.effectsRoutingButton.getToggleState());
}

// A real mouse-down on a title, through the window's peer as the X events arrive.
struct TitleClicks : public ::testing::Test
{
    TitleClicks()
    {
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    void click (juce::Component& title, juce::ModifierKeys::Flags modifier)
    {
        const ScopedModifiers held (modifier);
        auto* peer = editor.getPeer();
        const auto where = editor.getLocalPoint (&title, title.getLocalBounds().getCentre()).toFloat();
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where,
                                juce::ModifierKeys (modifier | juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys (modifier), 0.0f, 0.0f, now + 10);
    }

    EditorRig rig { 1 };
    VornaSynthAudioProcessorEditor& editor = *rig.editor;
};

TEST_F (TitleClicks, CtrlClickOnTheWindowTitleFlipsEveryKnobMark)
{
    ASSERT_TRUE (reachesMapState (editor, "IsViewable"));
    auto& knob = *editor.synthPanels[0].filter->knobs[0];
    constexpr size_t numKnobs = 81; // every synth parameter but the seven sync switches

    click (editor.titleLabel, juce::ModifierKeys::noModifiers);
    EXPECT_FALSE (knob.isSelectedForRandomise());

    click (editor.titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE (knob.isSelectedForRandomise());
    EXPECT_EQ (rig.processor->randomizeFilterList.size(), numKnobs);

    click (editor.titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_FALSE (knob.isSelectedForRandomise());
    EXPECT_TRUE (rig.processor->randomizeFilterList.empty());
}

TEST_F (TitleClicks, CtrlClickOnAPanelTitleFlipsThatPanelsKnobs)
{
    ASSERT_TRUE (reachesMapState (editor, "IsViewable"));
    const auto marked = [this] { return rig.processor->randomizeFilterList; };

    click (editor.synthPanels[1].filter->titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (marked(), (std::vector<juce::String> { "cutoff2", "q2", "ftype2" }));
    click (editor.synthPanels[1].filter->titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE (marked().empty());

    click (editor.synthPanels[0].oscillator->titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (marked(), (std::vector<juce::String> { "volumeosc1", "waveselect", "ocatave", "finetune" }));
    click (editor.synthPanels[0].oscillator->titleLabel, juce::ModifierKeys::noModifiers);
    EXPECT_EQ (marked().size(), 4u) << "without Ctrl nothing flips";
    click (editor.synthPanels[0].oscillator->titleLabel, juce::ModifierKeys::ctrlModifier);

    // The LFO tab's title sits beside its "Sync" switch and flips the shown LFO's four knobs.
    auto& pitchLfo = *editor.synthPanels[0].lfoTabs->lfoGuis[2];
    editor.synthPanels[0].lfoTabs->setCurrentTabIndex (2);
    click (pitchLfo.titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (marked(), (std::vector<juce::String> { "lforate3", "lforate3sync", "lfodept3", "lfotypr3" }));
}
