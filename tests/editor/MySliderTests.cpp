/*
 * Sends hand-made mouse events to MySlider and checks that a Ctrl-click marks a knob for
 * randomising. The mark lives in three places that must agree: the knob's flag, the processor's
 * list of ids and the painted picture. The list outlasts the knobs, so a new knob with a listed
 * name takes its mark over. JUCE's current modifier keys are global state, which the tests set and
 * clear around each action.
 */
#include "PixelProbe.h"
#include "presets/PresetTestSupport.h"

#include "editor/controls/MySlider.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
struct MySliderTest : ::testing::Test
{
    // Declared before the processor, so it is in place when the processor is built and goes after
    // it.
    ScopedPresetFolder presetFolder;
    VornaSynthAudioProcessor processor;

    // The modifiers are global, so a key left held would leak into the next test.
    ~MySliderTest() override { juce::ModifierKeys::currentModifiers = {}; }

    // The name is also the id in the processor's list, so two knobs made with the same id share
    // one mark.
    std::unique_ptr<MySlider> makeKnob (const juce::String& id)
    {
        auto knob = std::make_unique<MySlider> (processor);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob->setBounds (0, 0, 38, 38);
        knob->setName (id); // as the panels do, after construction
        return knob;
    }

    /** A click with the given keys held, as the mouse delivers it. */
    static void click (MySlider& knob, juce::ModifierKeys keys)
    {
        // The keys go into both the global state and the event, so a handler sees the same keys
        // whichever it reads.
        juce::ModifierKeys::currentModifiers = keys;
        const juce::Point<float> centre (19.0f, 19.0f);
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                      keys.withFlags (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      &knob, &knob, now, centre, now, 1, false);
        knob.mouseDown (event);
        knob.mouseUp (event.withNewPosition (centre));
        juce::ModifierKeys::currentModifiers = {};
    }

    static void ctrlClick (MySlider& knob) { click (knob, juce::ModifierKeys::ctrlModifier); }

    const std::vector<juce::String>& marks() const { return processor.randomizeFilterList; }

    /** True when the knob's picture carries the hot pink bar (bottom middle) and the grey frame. */
    static bool showsMark (MySlider& knob)
    {
        const auto image = snapshotOf (knob, "myslider-" + knob.getName());
        const auto bar = image.getPixelAt (19, 36); // above the frame's bottom line
        const auto frame = image.getPixelAt (0, 0);
        // Hot pink is (255, 105, 180); the limits leave some room for blending at the edges.
        const bool pinkBar = bar.getRed() > 200 && bar.getGreen() < 140 && bar.getBlue() > 120 && bar.getAlpha() > 200;
        const bool greyFrame = nearColour (frame, juce::Colours::grey, 8);
        // Bar and frame must appear together, so a half-drawn mark fails here whatever the caller
        // expects.
        EXPECT_EQ (pinkBar, greyFrame) << "bar " << bar.toDisplayString (true) << ", frame " << frame.toDisplayString (true);
        return pinkBar;
    }
};

using Ids = std::vector<juce::String>;
} // namespace

TEST_F (MySliderTest, CtrlClickMarksKnobAndListAndSecondCtrlClickUndoesBoth)
{
    // An id that is already listed shows that the toggle appends and removes the knob's own entry
    // and leaves the rest alone.
    processor.addRandomizeFilter ("resonance", true);
    auto knob = makeKnob ("cutoff");
    int gestures = 0;
    knob->onDragStart = [&gestures] { ++gestures; };

    ASSERT_FALSE (showsMark (*knob));

    ctrlClick (*knob);
    EXPECT_TRUE (knob->isSelectedForRandomise());
    EXPECT_EQ (marks(), (Ids { "resonance", "cutoff" }));
    EXPECT_TRUE (showsMark (*knob));

    ctrlClick (*knob);
    EXPECT_FALSE (knob->isSelectedForRandomise());
    EXPECT_EQ (marks(), (Ids { "resonance" }));
    EXPECT_FALSE (showsMark (*knob));

    EXPECT_EQ (gestures, 2) << "a Ctrl-click still starts an ordinary slider gesture";
}

TEST_F (MySliderTest, PlainAndShiftClicksMarkNothing)
{
    auto knob = makeKnob ("cutoff");
    int gestures = 0;
    knob->onDragStart = [&gestures] { ++gestures; };

    click (*knob, {});
    click (*knob, juce::ModifierKeys::shiftModifier);

    EXPECT_FALSE (knob->isSelectedForRandomise());
    EXPECT_TRUE (marks().empty());
    EXPECT_EQ (gestures, 2);
}

TEST_F (MySliderTest, ReopenedEditorKnobShowsTheMarkKeptByTheProcessor)
{
    ctrlClick (*makeKnob ("cutoff"));   // the knob goes with its editor; the mark stays in the processor
    ASSERT_EQ (marks(), (Ids { "cutoff" }));

    auto reopened = makeKnob ("cutoff");
    auto other = makeKnob ("resonance");
    EXPECT_TRUE (reopened->isSelectedForRandomise());
    EXPECT_TRUE (showsMark (*reopened));
    EXPECT_FALSE (other->isSelectedForRandomise());
    EXPECT_EQ (marks(), (Ids { "cutoff" })) << "taking the mark over does not list the id again";

    ctrlClick (*reopened);
    EXPECT_TRUE (marks().empty());
    // A further new knob starts unmarked, so the second Ctrl-click has cleared the processor's
    // list and not just the flag of that one knob.
    EXPECT_FALSE (makeKnob ("cutoff")->isSelectedForRandomise());
}

// set_for_randomisation gets no event, so the keys can reach it only through the global modifiers.
// Without Ctrl neither knob changes; with it each one flips, and the list swaps "cutoff" for
// "resonance".
TEST_F (MySliderTest, TitleLabelToggleFlipsOnlyWithCtrlHeld)
{
    auto marked = makeKnob ("cutoff");
    auto unmarked = makeKnob ("resonance");
    ctrlClick (*marked);

    juce::ModifierKeys::currentModifiers = {};
    for (auto* knob : { marked.get(), unmarked.get() })
        knob->set_for_randomisation();
    EXPECT_EQ (marks(), (Ids { "cutoff" }));

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::ctrlModifier;
    for (auto* knob : { marked.get(), unmarked.get() })
        knob->set_for_randomisation();

    EXPECT_FALSE (marked->isSelectedForRandomise());
    EXPECT_TRUE (unmarked->isSelectedForRandomise());
    EXPECT_EQ (marks(), (Ids { "resonance" }));
}

TEST_F (MySliderTest, ResetUnmarksOnlyKnobsNamedInTheList)
{
    auto cutoff = makeKnob ("cutoff");
    auto resonance = makeKnob ("resonance");
    ctrlClick (*cutoff);
    ctrlClick (*resonance);

    // Both knobs receive the same list, and each has to look for its own name in it.
    const Ids toClear { "cutoff" };
    cutoff->resetTheRandomizeSelection (toClear);
    resonance->resetTheRandomizeSelection (toClear);

    EXPECT_FALSE (cutoff->isSelectedForRandomise());
    EXPECT_FALSE (showsMark (*cutoff));
    EXPECT_TRUE (resonance->isSelectedForRandomise());
    EXPECT_EQ (marks(), (Ids { "resonance" }));
}
