// What a musician does with a knob: drag it, drag it finely with Shift, wheel it, reset it with a
// double-click, type a value in the parameter's units; and the tip names what it shows.

#include "EditorTestSupport.h"
#include "presets/PresetTestSupport.h"

#include "editor/controls/CustomRoratySlider.h"
#include "editor/controls/KnobValueLabel.h"
#include "editor/controls/MySlider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace vorna::test;

namespace
{
// One knob bound to a real processor, without the whole editor. Members go in reverse order: the
// attachment lets go of the knob first, then the knob goes, and the processor they both use
// outlives them.
struct KnobRig : ::testing::Test
{
    ScopedPresetFolder presetFolder;
    VornaSynthAudioProcessor processor;
    juce::Component window;
    MySlider knob { processor };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    void bind (const juce::String& id)
    {
        // The old attachment must go before the new one is made. Otherwise both would be tied to
        // the knob for a moment, and the value the new one sets could be written to the old
        // parameter.
        attachment.reset();
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.treeState, id, knob);
        knob.bindTo (processor, id);
    }

    KnobRig()
    {
        window.setBounds (0, 0, 300, 200);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setBounds (100, 50, 40, 40);
        window.addAndMakeVisible (knob);
        bind ("cutoff");
    }

    ~KnobRig() override { juce::ModifierKeys::currentModifiers = {}; }

    // The press position is fixed at (20, 20), the centre of the 40-pixel knob, so the distance of
    // a drag is the offset of the position from there.
    juce::MouseEvent at (juce::Point<float> position, juce::ModifierKeys keys, int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, keys, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &knob, &knob, now, { 20.0f, 20.0f }, now, clicks, false };
    }

    /** Presses at the knob's centre and moves up by the given pixels in steps of 5, then releases. */
    void dragUp (float pixels, juce::ModifierKeys keys)
    {
        // Set globally as well as in the events, so Shift counts as held however the knob asks for
        // it.
        juce::ModifierKeys::currentModifiers = keys;
        const auto buttons = keys.withFlags (juce::ModifierKeys::leftButtonModifier);
        const juce::Point<float> start (20.0f, 20.0f);
        knob.mouseDown (at (start, buttons));
        // Upwards is negative y. A drag of 60 pixels arrives as 12 moves, as from a real mouse,
        // and not as one jump.
        for (float moved = 5.0f; moved <= pixels; moved += 5.0f)
            knob.mouseDrag (at (start.translated (0.0f, -moved), buttons));
        knob.mouseUp (at (start.translated (0.0f, -pixels), buttons));
        juce::ModifierKeys::currentModifiers = {};
    }

    float normalised() const { return knob.getParameter()->getValue(); }

    // Sets the parameter without a begin or end of gesture, as a host would; the knob follows
    // through its attachment.
    void setNormalised (float value) { knob.getParameter()->setValueNotifyingHost (value); }
};
} // namespace

// Repeats the same drag from the same start with and without Shift. Comparing normalised values
// lets one ratio hold for parameters with quite different ranges.
TEST_F (KnobRig, ShiftDragMovesATenthAsFar)
{
    for (const auto* id : { "cutoff", "attackEnvAmp", "volumegen" })
    {
        SCOPED_TRACE (id);
        bind (id);
        setNormalised (0.2f);
        dragUp (60.0f, {});
        const auto plain = normalised() - 0.2f;

        setNormalised (0.2f);
        dragUp (60.0f, juce::ModifierKeys::shiftModifier);
        const auto fine = normalised() - 0.2f;

        // A plain drag that hardly moved would make the ratio below meaningless.
        ASSERT_GT (plain, 0.1f) << "a plain drag moves the knob a good way";
        EXPECT_NEAR (plain / fine, 10.0f, 1.0f);
    }
}

TEST_F (KnobRig, ShiftWheelMovesATenthAsFar)
{
    juce::MouseWheelDetails notch {};
    notch.deltaY = 0.25f;
    // Each wheel event has its own time: the slider ignores a repeat of the same event.
    auto wheel = [&] (juce::ModifierKeys keys, int eventNumber) {
        // Both turns start from the same place, so their distances can be compared.
        setNormalised (0.3f);
        const juce::Point<float> centre (20.0f, 20.0f);
        const juce::Time when (1000 + eventNumber);
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), centre, keys, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      &knob, &knob, when, centre, when, 1, false);
        knob.mouseWheelMove (event, notch);
        return normalised() - 0.3f;
    };
    const auto plain = wheel ({}, 1);
    const auto fine = wheel (juce::ModifierKeys::shiftModifier, 2);
    ASSERT_GT (plain, 0.01f);
    EXPECT_NEAR (plain / fine, 10.0f, 1.0f);
}

TEST_F (KnobRig, DoubleClickSetsTheDefault)
{
    bind ("decayEnvAmp");
    setNormalised (0.9f);
    // The handler is called directly with a click count of 2. The result is then read in the
    // parameter's own units, where this default is 0.8.
    knob.mouseDoubleClick (at ({ 20.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_NEAR (processor.treeState.getRawParameterValue ("decayEnvAmp")->load(), 0.8f, 1.0e-4f);
}

TEST_F (KnobRig, TypedValuesInTheParametersUnits)
{
    struct Case
    {
        const char* id;
        const char* text;
        float value; // what the parameter then holds, in its own units
    };
    // Text is read in the unit shown to the user and stored in the parameter's own scale. The
    // cutoff stores a fraction of 20000 Hz, so "2k" becomes 2000 / 20000 = 0.1 and "440" becomes
    // 0.022, whereas DISTCUTOFF stores hertz directly. Values out of range go to the nearest
    // limit: "60 s" becomes 5 and "-3" becomes 0.01. Names of choices give their index.
    const Case cases[] = {
        { "attackEnvAmp", "1.2 s", 1.2f },   { "attackEnvAmp", "800 ms", 0.8f }, { "attackEnvAmp", "0.25", 0.25f },
        { "attackEnvAmp", "60 s", 5.0f },    { "attackEnvAmp", "-3", 0.01f },    { "cutoff", "2k", 0.1f },
        { "cutoff", "440", 0.022f },         { "cutoff", "1 kHz", 0.05f },      { "cutoff", "99k", 1.0f },
        { "finetune", "-6", -6.0f },         { "DELAYDREYWETDELAY", "25", 0.25f }, { "DELAYDREYWETDELAY", "25%", 0.25f },
        { "CHORUSDELAY", "12 ms", 12.0f },   { "lforate", "2.5 Hz", 2.5f },     { "ocatave", "-1", -1.0f },
        { "ftype", "HP", 1.0f },             { "waveselect", "Square", 3.0f },  { "DISTCUTOFF", "2k", 2000.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " <- " + c.text);
        bind (c.id);
        EXPECT_TRUE (knob.applyTypedValue (c.text));
        // The tolerance grows with the value: about 2 for 2000 Hz, but near 0.001 for small
        // fractions.
        EXPECT_NEAR (processor.treeState.getRawParameterValue (c.id)->load(), c.value, 1.0e-3f * (1.0f + std::abs (c.value)));
    }

    // Nonsense, or a unit of another kind, leaves the value where it was.
    const std::pair<const char*, const char*> nonsense[] = { { "attackEnvAmp", "abc" }, { "attackEnvAmp", "5 Hz" }, { "cutoff", "2 s" },
                                                             { "finetune", "" },        { "ftype", "XP" },          { "ocatave", "one" } };
    for (const auto& [id, text] : nonsense)
    {
        SCOPED_TRACE (juce::String (id) + " <- " + text);
        bind (id);
        setNormalised (0.37f);
        // Read back after setting, because a stepped parameter may not hold exactly 0.37. The
        // comparison below is exact, as refused text must write nothing at all.
        const auto before = processor.treeState.getRawParameterValue (id)->load();
        EXPECT_FALSE (knob.applyTypedValue (text));
        EXPECT_EQ (processor.treeState.getRawParameterValue (id)->load(), before);
    }
}

// Hosts group automation by the begin and end of a gesture, so a typed value has to send exactly
// one of each.
TEST_F (KnobRig, TypedValueReachesTheHostAsOneGesture)
{
    struct GestureCount : juce::AudioProcessorParameter::Listener
    {
        int begun = 0, ended = 0;
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended) += 1; }
    } gestures;
    knob.getParameter()->addListener (&gestures);
    EXPECT_TRUE (knob.applyTypedValue ("1k"));
    // The parameter outlives this local listener, so the listener must be removed before the test
    // ends.
    knob.getParameter()->removeListener (&gestures);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
}

TEST_F (KnobRig, TheEntryOpensWithTheValueAndAppliesOnReturn)
{
    // Calls the menu's handler directly, so no popup has to be opened.
    knob.menuItemChosen (ParameterKnob::typeValue);
    auto* entry = knob.getValueEntry();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getText(), knob.getParameter()->getCurrentValueAsText());
    EXPECT_TRUE (entry->isOnDesktop()) << "a window of its own, which embedding hosts let have the keys";
    EXPECT_EQ (entry->getScreenBounds().getCentre(), knob.getScreenBounds().getCentre());

    entry->setText ("500");
    // Stands for the Return key: the text is applied at once, so 500 Hz must be stored as 500 /
    // 20000 = 0.025.
    entry->onReturnKey();
    EXPECT_NEAR (processor.treeState.getRawParameterValue ("cutoff")->load(), 500.0f / 20000.0f, 1.0e-4f);
    // The entry may remain until queued messages have run, so they are run before checking that it
    // is gone.
    runPendingMessages();
    EXPECT_EQ (knob.getValueEntry(), nullptr) << "the entry goes once used";
}

TEST_F (KnobRig, TooltipNamesTheParameterWithValueAndUnit)
{
    // The values are in the parameters' own scale and the tips in display units: 0.0316 * 20000 =
    // 632 Hz, 0.4 is 40 % and 2.0 is the index of a choice.
    const std::tuple<const char*, float, const char*> cases[] = {
        { "cutoff", 0.0316f, "Filter 1 Cutoff: 632 Hz" },
        { "attackEnvAmp2", 1.5f, "Amp Env 2 Attack: 1.50 s" },
        { "DELAYDREYWETDELAY", 0.4f, "Delay Dry/Wet: 40 %" },
        { "ftype", 2.0f, "Filter 1 Type: BP" },
    };
    for (const auto& [id, value, tip] : cases)
    {
        bind (id);
        // Set after binding, so the tip has to follow a later change and not just the value found
        // when the knob was bound.
        setParam (processor, id, value);
        EXPECT_EQ (knob.getTooltip(), tip);
    }
}

TEST (EffectKnob, EffectPanelKnobsAreBoundToo)
{
    ScopedPresetFolder presetFolder;
    VornaSynthAudioProcessor processor;
    CustomRoratySlider knob;
    // Declared after the knob so that it is destroyed first, while the knob it is attached to
    // still exists.
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.treeState, "CHORUSDELAY", knob);
    knob.bindTo (processor, "CHORUSDELAY");
    EXPECT_EQ (knob.getName(), "CHORUSDELAY");
    // The parameter holds milliseconds, so 0.02 s has to arrive as 20.
    EXPECT_TRUE (knob.applyTypedValue ("0.02 s"));
    EXPECT_NEAR (processor.treeState.getRawParameterValue ("CHORUSDELAY")->load(), 20.0f, 1.0e-3f);
    EXPECT_EQ (knob.getTooltip(), "Chorus Delay: 20.00 ms");
}

TEST_F (KnobRig, ADragIsOneUndoStep)
{
    setNormalised (0.2f); // as automation would: not an edit of the window
    const auto before = normalised();
    EXPECT_FALSE (processor.editHistory->canUndo());
    // The drag changes the value in many small moves, all of which have to merge into a single
    // step.
    dragUp (60.0f, {});
    const auto dragged = normalised();
    ASSERT_GT (dragged, 0.3f);

    processor.editHistory->undo();
    EXPECT_FLOAT_EQ (normalised(), before);
    EXPECT_FALSE (processor.editHistory->canUndo()) << "the whole drag was one step";
    processor.editHistory->redo();
    EXPECT_FLOAT_EQ (normalised(), dragged);
}

TEST_F (KnobRig, TheMenuLearnsAndForgetsAController)
{
    auto& learn = *processor.midiLearn;
    // MidiLearn identifies a parameter by its index in the processor, not by its text id.
    const auto index = knob.getParameter()->getParameterIndex();
    knob.menuItemChosen (ParameterKnob::learnController);
    EXPECT_EQ (learn.learningParameter(), index);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, 127), 0);
    // The first controller message that arrives while learning both assigns controller 21 and
    // already moves the parameter: 127 is the top of the MIDI range, so the cutoff goes to 1.0.
    learn.handle (midi);
    EXPECT_EQ (learn.controllerOf (index), 21);
    EXPECT_FLOAT_EQ (processor.treeState.getRawParameterValue ("cutoff")->load(), 1.0f);

    knob.menuItemChosen (ParameterKnob::forgetController);
    EXPECT_EQ (learn.controllerOf (index), MidiLearn::none);
}

namespace
{
// Collects the knobs at any depth below root, parents before their children. The pointers are not
// owned and hold only while the editor lives.
void collectKnobs (juce::Component& root, std::vector<ParameterKnob*>& knobs)
{
    for (auto* child : root.getChildren())
    {
        if (auto* knob = dynamic_cast<ParameterKnob*> (child))
            knobs.push_back (knob);
        collectKnobs (*child, knobs);
    }
}
} // namespace

TEST (EditorKnobs, EveryKnobOfTheWindowReachesItsParameter)
{
    EditorRig rig (0);
    std::vector<ParameterKnob*> knobs;
    collectKnobs (*rig.editor, knobs);
    // An empty search would let the loop pass without checking anything, so a minimum number of
    // knobs is required first.
    ASSERT_GT (knobs.size(), 20u);
    for (auto* knob : knobs)
    {
        ASSERT_NE (knob->getParameter(), nullptr) << knob->getName().toStdString() << " has no menu, typed value or tip";
        // The component's name doubles as the parameter's id, so a knob bound to another parameter
        // than its name says fails here.
        EXPECT_EQ (knob->getParameter()->paramID, knob->getName());
    }
}

TEST (EditorKnobs, DoubleClickOnAValueLabelOpensTheEntryOfTheKnobBelowIt)
{
    EditorRig rig (0);
    std::vector<ParameterKnob*> knobs;
    collectKnobs (*rig.editor, knobs);
    std::vector<KnobValueLabel*> labels;
    // Labels are looked for among the siblings of each knob. Several knobs can share a parent, so
    // the same label turns up repeatedly and is added just once.
    for (auto* knob : knobs)
        for (auto* sibling : knob->getParentComponent()->getChildren())
            if (auto* label = dynamic_cast<KnobValueLabel*> (sibling); label != nullptr && std::find (labels.begin(), labels.end(), label) == labels.end())
                labels.push_back (label);
    ASSERT_GT (labels.size(), 20u);

    for (auto* label : labels)
    {
        const auto now = juce::Time::getCurrentTime();
        label->mouseDoubleClick ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                   label, label, now, {}, now, 2, false });
        std::vector<ParameterKnob*> opened;
        // Searches all knobs for an open entry, so the test notices a wrong knob as well as a
        // second one opening.
        std::copy_if (knobs.begin(), knobs.end(), std::back_inserter (opened), [] (auto* k) { return k->getValueEntry() != nullptr; });
        ASSERT_EQ (opened.size(), 1u);
        const auto* knob = opened.front();
        EXPECT_EQ (knob->getParentComponent(), label->getParentComponent());
        // With several knobs in one panel the parent alone does not settle which is meant; the
        // label must also be centred on its knob, give or take 2 pixels.
        EXPECT_NEAR (knob->getBounds().getCentreX(), label->getBounds().getCentreX(), 2) << knob->getName().toStdString();
        EXPECT_EQ (knob->getValueEntry()->getText(), knob->getParameter()->getCurrentValueAsText());
        // Closes the entry and lets its removal run, because the next label expects to find
        // exactly one entry open.
        knob->getValueEntry()->onEscapeKey();
        runPendingMessages();
    }
}
