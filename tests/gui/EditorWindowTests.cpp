/*
 * Drives the editor in real X11 windows and checks what the user would see: whether a window is
 * mapped, which knobs are marked for randomising, and what the typed-value entry does to a
 * parameter. Clicks are fed to a window's peer as mouse events in that window's coordinates, so
 * they take the same route through JUCE as real ones. A window has to be viewable before it is
 * clicked. Effects that arrive by message are checked after waiting for the map state or running
 * the pending messages.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EditorTestSupport.h"
#include "editor/controls/CustomRoratySlider.h"
#include "editor/controls/MySlider.h"
#include "gui/X11Probe.h"

using namespace vorna::test;

TEST (EditorWindows, EffectsRoutingShowsAndHidesTheEffectNetworkWindow)
{
    EditorRig rig (1);
    auto& strip = rig.editor->controlPanel2;
    auto& window = *strip.effectNetworkWindow;
    // The window has a native peer from the start and is merely unmapped, so the button shows and
    // hides an existing window.
    ASSERT_NE (window.getPeer(), nullptr);
    EXPECT_TRUE (reachesMapState (window, "IsUnMapped"));

    strip.effectsRoutingButton.triggerClick();
    // triggerClick posts a message and returns before the button reacts, so the wait for the map
    // state has to come before the toggle state is read.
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
        // This gives the editor the native peer that click needs; without it getPeer would return
        // null.
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    void click (juce::Component& title, juce::ModifierKeys::Flags modifier)
    {
        // The modifier is also held outside the two events, for as long as the click is being
        // handled.
        const ScopedModifiers held (modifier);
        auto* peer = editor.getPeer();
        // The title has no window of its own, so its centre is converted to the coordinates of the
        // editor, whose peer receives the events.
        const auto where = editor.getLocalPoint (&title, title.getLocalBounds().getCentre()).toFloat();
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where,
                                juce::ModifierKeys (modifier | juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, now);
        // The release comes 10 ms later and lacks the button flag, which is how the peer
        // recognises that the button went up. The modifier stays down.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys (modifier), 0.0f, 0.0f, now + 10);
    }

    // rig has to be declared before editor, because members are initialised in this order and the
    // reference is taken from it.
    EditorRig rig { 1 };
    VornaSynthAudioProcessorEditor& editor = *rig.editor;
};

TEST_F (TitleClicks, CtrlClickOnTheWindowTitleFlipsEveryKnobMark)
{
    ASSERT_TRUE (reachesMapState (editor, "IsViewable"));
    // One knob stands for the visible marks, while the length of the processor's list tells
    // whether all the others followed.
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
    // Returns a copy of the list as it stands at the call. The comparisons below include its
    // order, not just its contents.
    const auto marked = [this] { return rig.processor->randomizeFilterList; };

    click (editor.synthPanels[1].filter->titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (marked(), (std::vector<juce::String> { "cutoff2", "q2", "ftype2" }));
    click (editor.synthPanels[1].filter->titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE (marked().empty());

    click (editor.synthPanels[0].oscillator->titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (marked(), (std::vector<juce::String> { "volumeosc1", "waveselect", "ocatave", "finetune" }));
    click (editor.synthPanels[0].oscillator->titleLabel, juce::ModifierKeys::noModifiers);
    EXPECT_EQ (marked().size(), 4u) << "without Ctrl nothing flips";
    // Clears the oscillator's marks again, so that the LFO check below finds its own four entries
    // and nothing else.
    click (editor.synthPanels[0].oscillator->titleLabel, juce::ModifierKeys::ctrlModifier);

    // The LFO tab's title sits beside its "Sync" switch and flips the shown LFO's four knobs.
    auto& pitchLfo = *editor.synthPanels[0].lfoTabs->lfoGuis[2];
    // The tab is brought to the front first, so that the click lands on this LFO's title and not
    // on that of another tab.
    editor.synthPanels[0].lfoTabs->setCurrentTabIndex (2);
    click (pitchLfo.titleLabel, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (marked(), (std::vector<juce::String> { "lforate3", "lforate3sync", "lfodept3", "lfotypr3" }));
}

// The typed-value entry is a window of its own, so that hosts embedding the editor cannot keep the
// keys from it; it takes the keyboard, and a press anywhere else in our windows closes it.
TEST_F (TitleClicks, TheTypedValueEntryHasTheKeysAndAPressElsewhereClosesIt)
{
    ASSERT_TRUE (reachesMapState (editor, "IsViewable"));
    auto& knob = *editor.synthPanels[0].filter->knobs[0];
    // Read before the entry opens, so that both opening and closing it count as possible causes of
    // a change.
    const auto before = rig.processor->treeState.getRawParameterValue ("cutoff")->load();

    knob.openValueEntry();
    auto* entry = knob.getValueEntry();
    ASSERT_NE (entry, nullptr);
    ASSERT_NE (entry->getPeer(), nullptr);
    EXPECT_TRUE (reachesMapState (*entry, "IsViewable"));
    EXPECT_TRUE (entry->hasKeyboardFocus (true));
    // Compared in screen coordinates, because the entry and the knob belong to different windows.
    EXPECT_EQ (entry->getScreenBounds().getCentre(), knob.getScreenBounds().getCentre());

    entry->setText ("loud");
    click (editor.titleLabel, juce::ModifierKeys::noModifiers);
    // The entry is looked for after the pending messages have run, as closing may finish there and
    // not within the click.
    runPendingMessages();
    EXPECT_EQ (knob.getValueEntry(), nullptr);
    EXPECT_EQ (rig.processor->treeState.getRawParameterValue ("cutoff")->load(), before) << "nonsense left in the entry changes nothing";
}

// The effect knobs write their value above the knob: a double-click there opens the entry, as a
// double-click on the synth knobs' value labels does; a double-click on the knob still resets it.
TEST (EditorWindows, DoubleClickOnAnEffectKnobsValueOpensItsEntry)
{
    EditorRig rig (1);
    auto& strip = rig.editor->controlPanel2;
    auto& window = *strip.effectNetworkWindow;
    strip.effectsRoutingButton.triggerClick();
    ASSERT_TRUE (reachesMapState (window, "IsViewable"));

    // A depth-first search that returns the first knob on show. Knobs on hidden pages are passed
    // over because a click could not reach them. It is a std::function so that the lambda can call
    // itself.
    std::function<CustomRoratySlider* (juce::Component&)> findEffectKnob = [&] (juce::Component& root) -> CustomRoratySlider* {
        for (auto* child : root.getChildren())
        {
            if (auto* knob = dynamic_cast<CustomRoratySlider*> (child); knob != nullptr && knob->isShowing())
                return knob;
            if (auto* found = findEffectKnob (*child))
                return found;
        }
        return nullptr;
    };
    auto* knob = findEffectKnob (window);
    ASSERT_NE (knob, nullptr);
    // At the default a reset would leave the value as it was, and the two kinds of double-click
    // could not be told apart.
    knob->setValue (knob->proportionOfLengthToValue (0.3), juce::sendNotificationSync); // away from the default
    // Read back from the knob and not assumed, since the slider may snap the value to its
    // interval.
    const auto valueBefore = knob->getValue();

    const auto doubleClick = [&] (juce::Point<int> inKnob) {
        auto* peer = window.getPeer();
        const auto where = window.getLocalPoint (knob, inKnob).toFloat();
        auto now = juce::Time::currentTimeMillis();
        // Two presses 40 ms apart, each released after 10 ms. The times are passed with the
        // events, so the pair counts as a double-click without any waiting.
        for (int press = 0; press < 2; ++press, now += 40)
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, now);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys(), 0.0f, 0.0f, now + 10);
        }
    };

    // Halfway across and a tenth of the way down lies in the strip where the value is written,
    // above the knob's centre.
    doubleClick ({ knob->getWidth() / 2, knob->getHeight() / 10 });
    ASSERT_NE (knob->getValueEntry(), nullptr) << knob->getName();
    EXPECT_TRUE (knob->getValueEntry()->isVisible());
    EXPECT_EQ (knob->getValue(), valueBefore) << "a double-click on the value types, it does not reset";
    // Escape dismisses the first entry, so that the null check after the next double-click cannot
    // be upset by one left open.
    knob->getValueEntry()->onEscapeKey();
    runPendingMessages();

    doubleClick (knob->getLocalBounds().getCentre());
    EXPECT_EQ (knob->getValueEntry(), nullptr);
    // The knob was moved off its default above, so equality here means that this double-click did
    // reset it.
    EXPECT_EQ (knob->getValue(), knob->getDoubleClickReturnValue());
}
