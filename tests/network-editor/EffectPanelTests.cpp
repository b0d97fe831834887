/*
 * Drives the strip of ten effect panels together with a real processor and checks layout, texts,
 * ranges, visibility and randomising. Each test gets its own processor and strip from the fixture,
 * so changed parameters do not leak from one test to the next. The tests act on one side, by
 * setting a parameter, switching a button or loading a program, and then read the result from the
 * controls. Those reads follow directly after the action, so they depend on the controls being up
 * to date by the time the call returns.
 */
#include "TestProcessor.h"
#include "editor/network/EffectPanel.h"
#include "processor/ProgramParameters.h"
#include "shared/EffectNodes.h"

#include <gtest/gtest.h>

using namespace vorna::test;
using juce::Rectangle;

namespace
{
// The processor is declared before the strip because members are built in that order and destroyed
// in reverse. The strip holds on to the processor from its construction, so swapping the two would
// hand it a pointer that is not yet set.
struct EffectPanels : ::testing::Test
{
    // Ten panels of 100 px side by side need 1000 px. The layout test relies on this size, and the
    // body runs after both members exist.
    EffectPanels() { strip.setSize (1000, 250); }

    std::unique_ptr<VornaSynthAudioProcessor> processor = std::make_unique<VornaSynthAudioProcessor>();
    EffectPanel strip { *processor };
};

// One row of the layout table. It refers to a control of the fixture's strip, so it must not
// outlive the test, and its text serves only to name the control in a failure message.
struct Placement
{
    const char* what;
    juce::Component& component;
    Rectangle<int> bounds;
};

/** Every control a panel covers with "Rand", and every one it must leave alone. */
struct RandCase
{
    // The panel whose "Rand" button is pressed. Like the pointers below, it points into the
    // fixture's strip and owns nothing.
    EffectParameterPanel& panel;
    std::vector<juce::Component*> covered, untouched;
};

// Reduces the three kinds of control to one number, so that values before and after can be
// compared without knowing the type. A slider gives its value, a selector its item id (0 when
// nothing is selected) and a button 0 or 1. The last cast is to a reference, so a control of
// another kind throws std::bad_cast instead of returning a misleading number.
double valueOf (juce::Component* c)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (c))
        return slider->getValue();
    if (auto* box = dynamic_cast<juce::ComboBox*> (c))
        return box->getSelectedId();
    return dynamic_cast<juce::Button&> (*c).getToggleState();
}
} // namespace

TEST_F (EffectPanels, EveryControlSitsInItsCellOfAHundredByTwoHundredFiftyPanel)
{
    auto& s = strip;
    // Bounds are relative to the panel, not the strip, which is why the same cells recur from
    // effect to effect: the left column starts at 13, the right one at 53, and a single centred
    // knob at 30. Controls that replace each other have identical bounds, such as "Delay" and
    // "Delay Sync knob"; only their visibility tells them apart.
    const Placement placements[] = {
        { "Room", s.reverb.room, { 13, 30, 34, 55 } },
        { "Damp", s.reverb.damp, { 53, 30, 34, 55 } },
        { "Wet", s.reverb.wet, { 13, 85, 34, 55 } },
        { "Dry", s.reverb.dry, { 53, 85, 34, 55 } },
        { "Width", s.reverb.width, { 30, 140, 40, 55 } },
        { "No Tail", s.reverb.noTail, { 30, 200, 40, 20 } },
        { "DryWet", s.delay.dryWet, { 13, 30, 34, 55 } },
        { "FeedB", s.delay.feedback, { 53, 30, 34, 55 } },
        { "Delay", s.delay.time, { 30, 85, 40, 55 } },
        { "Delay Sync knob", s.delay.syncTime, { 30, 85, 40, 55 } },
        { "DSync", s.delay.sync, { 30, 153, 40, 20 } },
        { "Chorus Rate", s.chorus.rate, { 13, 30, 34, 55 } },
        { "Chorus Depth", s.chorus.depth, { 53, 30, 34, 55 } },
        { "CDelay", s.chorus.delay, { 13, 85, 34, 55 } },
        { "Chorus FeedBack", s.chorus.feedback, { 53, 85, 34, 55 } },
        { "Chorus Dry/Wet", s.chorus.mix, { 30, 140, 40, 55 } },
        { "Phaser Depth", s.phaser.depth, { 13, 30, 34, 55 } },
        { "Phaser FeedBack", s.phaser.feedback, { 53, 30, 34, 55 } },
        { "Phaser Rate", s.phaser.rate, { 13, 85, 34, 55 } },
        { "Center", s.phaser.centre, { 53, 85, 34, 55 } },
        { "Phaser Dry/Wet", s.phaser.mix, { 30, 140, 40, 55 } },
        { "Mode", s.distortion.mode, { 10, 43, 80, 29 } },
        { "Drive", s.distortion.drive, { 13, 85, 34, 55 } },
        { "Dist Dry/Wet", s.distortion.mix, { 53, 85, 34, 55 } },
        { "Trhs/Vol", s.distortion.threshold, { 13, 140, 34, 55 } },
        { "Dist CutOff", s.distortion.cutoff, { 53, 140, 34, 55 } },
        { "Decimator Rate", s.decimator.rate, { 30, 30, 40, 55 } },
        { "Bit", s.decimator.bits, { 30, 85, 40, 55 } },
        { "Decimator CutOff", s.decimator.cutoff, { 30, 140, 40, 55 } },
        { "Vibrato Width", s.vibrato.width, { 30, 30, 40, 55 } },
        { "Vibrato Freq", s.vibrato.frequency, { 30, 85, 40, 55 } },
        { "Vibrato Wave", s.vibrato.wave, { 14, 143, 72, 22 } },
        { "Interpol.", s.vibrato.interpolation, { 14, 169, 72, 22 } },
        { "Tremolo Wave", s.tremolo.wave, { 14, 45, 72, 25 } },
        { "Tremolo Freq", s.tremolo.frequency, { 13, 85, 34, 55 } },
        { "Tremolo SyncFreq", s.tremolo.syncFrequency, { 13, 85, 34, 55 } },
        { "Tremolo Depth", s.tremolo.depth, { 53, 85, 34, 55 } },
        { "Tremolo Sync", s.tremolo.sync, { 23, 150, 54, 20 } },
        { "Musical", s.pitchShifter.musical, { 24, 47, 52, 21 } },
        { "Pitch", s.pitchShifter.pitch, { 30, 85, 40, 55 } },
        { "Octave", s.pitchShifter.octave, { 13, 85, 34, 55 } },
        { "Semi", s.pitchShifter.semitones, { 53, 85, 34, 55 } },
        { "Down/Up", s.pitchShifter.slide, { 30, 140, 40, 55 } },
        { "Comb delay", s.combFilter.delay, { 30, 30, 40, 55 } },
        { "Comb Wave", s.combFilter.wave, { 14, 85, 72, 25 } },
        { "Comb Freq", s.combFilter.frequency, { 13, 125, 34, 55 } },
        { "Comb SyncFreq", s.combFilter.syncFrequency, { 13, 125, 34, 55 } },
        { "Comb Depth", s.combFilter.depth, { 53, 125, 34, 55 } },
        { "Comb Sync", s.combFilter.sync, { 23, 190, 54, 20 } },
    };
    // EXPECT rather than ASSERT lets one run report every misplaced control.
    for (const auto& p : placements)
        EXPECT_EQ (p.component.getBounds(), p.bounds) << p.what << ": " << p.component.getBounds().toString();

    // Panels are numbered by network node, starting at 1, while their positions start at 0: node 3
    // lies at x = 200. The same number indexes effectProcessData without an offset, so a panel in
    // the wrong order fails on its position, name or colour.
    for (int node = 1; node <= 10; ++node)
    {
        auto& panel = strip.panelFor (node);
        EXPECT_EQ (panel.getBounds(), Rectangle<int> (100 * (node - 1), 0, 100, 250));
        EXPECT_EQ (panel.title.getBounds(), Rectangle<int> (0, 0, 100, 30));
        EXPECT_EQ (panel.randButton.getBounds(), Rectangle<int> (25, 218, 50, 27));
        EXPECT_EQ (panel.title.getText(), effectProcessData[(size_t) node].name);
        EXPECT_EQ (panel.title.findColour (juce::Label::textColourId), effectProcessData[(size_t) node].colour);
        EXPECT_EQ (panel.randButton.getButtonText(), "Rand");
    }
}

TEST_F (EffectPanels, CaptionsNamesAndSelectorItems)
{
    EXPECT_EQ (strip.reverb.room.caption, "Room");
    EXPECT_EQ (strip.distortion.threshold.caption, "Trhs/Vol");
    EXPECT_EQ (strip.tremolo.syncFrequency.caption, "SyncFreq");
    // The delay selector of the comb filter has no caption, unlike the knobs checked above.
    EXPECT_TRUE (strip.combFilter.delay.caption.isEmpty());

    EXPECT_EQ (strip.delay.sync.getName(), "DSync");
    // The component name differs from what the control is called in the code, so a lookup by name
    // has to use "Wave".
    EXPECT_EQ (strip.pitchShifter.musical.getName(), "Wave");
    EXPECT_EQ (strip.distortion.mode.getName(), "Mode");
    EXPECT_EQ (strip.vibrato.interpolation.getName(), "Interpol.");

    // The selector has to offer as many items as the parameter has choices, since the two are
    // matched by position.
    EXPECT_EQ (strip.distortion.mode.getNumItems(), distChoicesStr.size());
    EXPECT_EQ (strip.distortion.mode.getItemText (3), "Hard Clip");
    // Item ids are one above the index, because JUCE reserves id 0 for "nothing selected". Index 3
    // therefore has id 4.
    EXPECT_EQ (strip.distortion.mode.getItemId (3), 4);
    EXPECT_EQ (strip.vibrato.wave.getNumItems(), 4);
    EXPECT_EQ (strip.vibrato.interpolation.getItemText (2), "Cubic");
}

TEST_F (EffectPanels, KnobsTakeTheirParametersRanges)
{
    // The limits are in the parameter's own units, not normalised to 0..1. The rows include a
    // range that starts below zero, one that starts at 1 and a stepped one from 0 to 11, which a
    // knob left at a default range would fail.
    const std::tuple<const char*, juce::Slider&, double, double> ranges[] = {
        { "REVERBROOMSIZE", strip.reverb.room, 0.0, 1.0 },
        { "DISTDRIVE", strip.distortion.drive, 1.0, 100.0 },
        { "CHORUSFEEDBACK", strip.chorus.feedback, -0.99, 0.99 },
        { "BITDECIMATOR", strip.decimator.bits, 1.0, 16.0 },
        { "DELAYTIMEDELAYSYNC", strip.delay.syncTime, 0.0, 11.0 },
        { "CUTOFFDECIMATOR", strip.decimator.cutoff, 100.0, 20000.0 },
    };
    for (const auto& [id, knob, minimum, maximum] : ranges)
    {
        EXPECT_NEAR (knob.getMinimum(), minimum, 1e-6) << id;
        EXPECT_NEAR (knob.getMaximum(), maximum, 1e-6) << id;
        // The knob must already show the parameter's current value before anything has been moved.
        // The tolerance is wider than for the limits, which leaves room for float rounding over
        // ranges as large as 20000.
        EXPECT_NEAR (knob.getValue(), rawValue (*processor, id), 1e-4) << id;
    }

    // The change comes from the parameter side, so this checks that the knob follows it. The text
    // is then compared with the parameter's own, so that both format a value alike.
    setParam (*processor, "REVERBROOMSIZE", 0.62f);
    EXPECT_NEAR (strip.reverb.room.getValue(), 0.62, 1e-6);
    EXPECT_EQ (strip.reverb.room.getTextFromValue (0.62), processor->treeState.getParameter ("REVERBROOMSIZE")->getText (0.62f, 0));
}

TEST_F (EffectPanels, VibratoSelectorsAreShownAndReachTheirParameters)
{
    // Being visible is not enough: a selector with empty bounds, outside the panel or under
    // another control could not be used. Each box is therefore also checked against the panel's
    // area, the frequency knob above it and the "Rand" button below it.
    for (auto* box : { &strip.vibrato.wave, &strip.vibrato.interpolation })
    {
        EXPECT_TRUE (box->isVisible());
        EXPECT_FALSE (box->getBounds().isEmpty());
        EXPECT_TRUE (strip.vibrato.getLocalBounds().contains (box->getBounds()));
        EXPECT_FALSE (box->getBounds().intersects (strip.vibrato.frequency.getBounds()));
        EXPECT_FALSE (box->getBounds().intersects (strip.vibrato.randButton.getBounds()));
    }

    // The parameter counts choices from 0 and the selector's ids from 1, so value 2 must select id
    // 3.
    setParam (*processor, "VIBRATOINTERPOLATION", 2.0f);
    EXPECT_EQ (strip.vibrato.interpolation.getSelectedId(), 3);
}

TEST_F (EffectPanels, SwitchesSwapTheKnobsSharingOnePlace)
{
    // Lists which controls are shown in each position of the button. The lists may differ in
    // length: "Musical" replaces one pitch knob with an octave and a semitone knob.
    struct Swap { juce::Button& button; std::vector<juce::Component*> off, on; };
    auto& s = strip;
    const Swap swaps[] = {
        { s.delay.sync, { &s.delay.time }, { &s.delay.syncTime } },
        { s.tremolo.sync, { &s.tremolo.frequency }, { &s.tremolo.syncFrequency } },
        { s.combFilter.sync, { &s.combFilter.frequency }, { &s.combFilter.syncFrequency } },
        { s.pitchShifter.musical, { &s.pitchShifter.pitch }, { &s.pitchShifter.octave, &s.pitchShifter.semitones } },
    };

    for (const auto& swap : swaps)
    {
        // Checks both lists each time, so a switch that shows the new knob without hiding the old
        // one in the same cell also fails.
        const auto expectShown = [&swap] (bool on) {
            for (auto* c : swap.off)
                EXPECT_EQ (c->isVisible(), ! on) << swap.button.getButtonText();
            for (auto* c : swap.on)
                EXPECT_EQ (c->isVisible(), on) << swap.button.getButtonText();
        };

        // The first check covers the state right after construction, where the switches are off
        // and no click has happened yet. Going on and back off then shows that the swap works in
        // both directions.
        expectShown (false);
        swap.button.setToggleState (true, juce::sendNotificationSync);  // what a click does
        expectShown (true);
        swap.button.setToggleState (false, juce::sendNotificationSync);
        expectShown (false);
    }
    // The slide knob belongs to neither pitch mode and must stay visible after the switching.
    EXPECT_TRUE (s.pitchShifter.slide.isVisible());
}

// The program is captured while the four switches are on, and they are turned off again before it
// is loaded. The sync knobs can then appear only because loading the program switched the panels
// over, not because of leftover state.
TEST_F (EffectPanels, LoadingAPresetWithSyncOnShowsTheSyncKnobs)
{
    for (const auto* id : { "DELAYSYNC", "TREMOLOSYNC", "COMBFILTERSYNC", "PITCHMUSICALSET" })
        setParam (*processor, id, 1.0f);
    auto preset = captureProgram (processor->treeState, "All synced");
    for (const auto* id : { "DELAYSYNC", "TREMOLOSYNC", "COMBFILTERSYNC", "PITCHMUSICALSET" })
        setParam (*processor, id, 0.0f);
    // Confirms the starting point. If the plain delay knob were hidden already, the checks after
    // loading would prove nothing, so the test stops here.
    ASSERT_TRUE (strip.delay.time.isVisible());

    {
        // The lock covers only the write to the program list. The inner block releases it before
        // setCurrentProgram is called.
        const juce::ScopedLock lock (processor->programsLock);
        processor->programs.assign (1, preset);
    }
    processor->setCurrentProgram (1);

    EXPECT_TRUE (strip.delay.syncTime.isVisible());
    EXPECT_FALSE (strip.delay.time.isVisible());
    EXPECT_TRUE (strip.tremolo.syncFrequency.isVisible());
    EXPECT_TRUE (strip.combFilter.syncFrequency.isVisible());
    EXPECT_TRUE (strip.pitchShifter.octave.isVisible());
    EXPECT_FALSE (strip.pitchShifter.pitch.isVisible());
}

TEST_F (EffectPanels, RandMovesExactlyTheControlsItCovers)
{
    auto& s = strip;
    // Hidden controls count as covered too: the synced delay time and the octave knob must move
    // although their switches are off. Switches are never covered, so "Rand" cannot change which
    // knobs are on show. Some other controls are deliberately left alone, such as the cutoffs of
    // distortion and decimator.
    const RandCase cases[] = {
        { s.reverb, { &s.reverb.room, &s.reverb.damp, &s.reverb.wet, &s.reverb.dry, &s.reverb.width }, { &s.reverb.noTail } },
        { s.delay, { &s.delay.dryWet, &s.delay.feedback, &s.delay.time, &s.delay.syncTime }, { &s.delay.sync } },
        { s.chorus, { &s.chorus.rate, &s.chorus.depth, &s.chorus.delay, &s.chorus.feedback, &s.chorus.mix }, {} },
        { s.phaser, { &s.phaser.depth, &s.phaser.feedback, &s.phaser.rate, &s.phaser.centre, &s.phaser.mix }, {} },
        { s.distortion, { &s.distortion.drive, &s.distortion.mix, &s.distortion.threshold, &s.distortion.mode }, { &s.distortion.cutoff } },
        { s.decimator, { &s.decimator.rate, &s.decimator.bits }, { &s.decimator.cutoff } },
        { s.vibrato, { &s.vibrato.width, &s.vibrato.frequency }, { &s.vibrato.wave, &s.vibrato.interpolation } },
        { s.tremolo, { &s.tremolo.frequency, &s.tremolo.syncFrequency, &s.tremolo.depth, &s.tremolo.wave }, { &s.tremolo.sync } },
        { s.pitchShifter, { &s.pitchShifter.pitch, &s.pitchShifter.octave, &s.pitchShifter.semitones, &s.pitchShifter.slide }, { &s.pitchShifter.musical } },
        { s.combFilter, { &s.combFilter.delay },
          { &s.combFilter.frequency, &s.combFilter.syncFrequency, &s.combFilter.depth, &s.combFilter.wave, &s.combFilter.sync } },
    };

    for (const auto& c : cases)
    {
        const auto name = c.panel.title.getText();
        std::vector<double> coveredBefore, untouchedBefore;
        for (auto* control : c.covered)
            coveredBefore.push_back (valueOf (control));
        for (auto* control : c.untouched)
            untouchedBefore.push_back (valueOf (control));

        // A single press may land on the old value, above all for a selector with few items, so a
        // control passes if it differs from its starting value after at least one of the 24
        // presses. With four equally likely items, one press would miss a quarter of the time, but
        // 24 in a row practically never.
        std::vector<bool> moved (c.covered.size(), false);
        for (int run = 0; run < 24; ++run)
        {
            // Calls the handler directly, which needs no mouse event or message loop.
            c.panel.randButton.onClick();
            for (size_t i = 0; i < c.covered.size(); ++i)
            {
                moved[i] = moved[i] || valueOf (c.covered[i]) != coveredBefore[i];
                // The cast gives null for a selector, so the range check applies to sliders only.
                if (auto* slider = dynamic_cast<juce::Slider*> (c.covered[i]))
                {
                    EXPECT_GE (slider->getValue(), slider->getMinimum()) << name;
                    EXPECT_LE (slider->getValue(), slider->getMaximum()) << name;
                }
            }
        }

        for (size_t i = 0; i < c.covered.size(); ++i)
            EXPECT_TRUE (moved[i]) << name << " covered control " << i;
        // Compared after the last press, with exact equality: nothing should have written to these
        // controls, so no rounding is expected.
        for (size_t i = 0; i < c.untouched.size(); ++i)
            EXPECT_EQ (valueOf (c.untouched[i]), untouchedBefore[i]) << name << " untouched control " << i;
    }
}

TEST_F (EffectPanels, FocusEnlargesAndBrightensTheTitleOfOneEffect)
{
    auto& title = strip.delay.title;
    // Index 2 is the delay's node number, the same number that setFocusEffect takes below.
    const auto colour = effectProcessData[2].colour;

    strip.setFocusEffect (2, true);
    EXPECT_FLOAT_EQ (title.getFont().getHeight(), 18.0f);
    // Only the brightness is raised to full; hue and saturation remain those of the effect, so the
    // title stays recognisable.
    EXPECT_EQ (title.findColour (juce::Label::textColourId), colour.withBrightness (1.0f));
    EXPECT_EQ (title.findColour (juce::Label::backgroundColourId), juce::Colour (0xff0e0e0e));
    EXPECT_EQ (title.findColour (juce::Label::outlineColourId), juce::Colours::lightgreen);
    // The neighbouring title keeps its normal height, which shows that the focus reached one panel
    // only.
    EXPECT_FLOAT_EQ (strip.reverb.title.getFont().getHeight(), 15.0f);

    // Removing the focus has to restore font, text, background and outline alike, or a title would
    // keep traces of having been focused.
    strip.setFocusEffect (2, false);
    EXPECT_FLOAT_EQ (title.getFont().getHeight(), 15.0f);
    EXPECT_EQ (title.findColour (juce::Label::textColourId), colour);
    EXPECT_EQ (title.findColour (juce::Label::backgroundColourId), mycolourdark);
    EXPECT_EQ (title.findColour (juce::Label::outlineColourId), mybordercolour);

    // Panels exist for nodes 1 to 10. The values just outside that range must be ignored, and the
    // test passes if the calls return.
    for (int node : { -1, 0, 11, 12 })
        strip.setFocusEffect (node, true);  // no panel: nothing to do, nothing to break
}
