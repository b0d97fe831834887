/*
 * Drives the synth panels with a real processor: a parameter is set or a preset loaded, and the
 * tests read back labels, knob visibility and the state of the displays that the panels feed. The
 * Panels fixture gives each test its own processor and preset folder. Panels are built both before
 * and after a change, because an open panel must follow changes and a new one must start from the
 * current values. Displays are declared before the panels that use them, so they are destroyed
 * after them.
 */
#include "PanelTestSupport.h"
#include "editor/displays/ADSRGui.h"
#include "editor/displays/FilterFreqGui.h"
#include "editor/synth/FilterGUI.h"
#include "editor/synth/LFOTabbedComponent.h"
#include "editor/synth/SlidersGroup.h"
#include "editor/displays/WaveFormGUI.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorna::test;

namespace
{
    struct Panels : ::testing::Test
    {
        // Declared before the processor, so that the folder is in place while the processor is
        // built and still there when it is destroyed.
        ScopedPresetFolder folder;
        VornaSynthAudioProcessor processor;

        void set (const juce::String& id, float value) { setParam (processor, id, value); }

        /** Loads a preset made from the first factory preset, changed by edit, as the host would. */
        template <typename Edit>
        void loadPreset (Edit&& edit)
        {
            // Starting from a complete factory preset leaves the fields that edit does not touch
            // with usable values.
            auto preset = processor.buildFactoryPresets().front();
            edit (preset);
            {
                // The inner braces release the lock before the program change, so loading does not
                // run while this scope holds it.
                const juce::ScopedLock lock (processor.programsLock);
                processor.programs = { preset };
            }
            // Program 1 is the single entry just stored at position 0 of the list: program numbers
            // run one ahead of the list here.
            processor.setCurrentProgram (1);
        }
    };

    TEST_F (Panels, KnobGroupShowsEachValueByItsRecordAndFeedsItsDisplay)
    {
        WaveFormGUI oscillatorWaves (0);
        SliderGroup oscillator (processor, oscGenParData[0], "Osc", &oscillatorWaves, 0);
        oscillator.setSize (184, 131);

        ASSERT_EQ (oscillator.knobs.size(), 4);
        // Knobs follow the order of the record, which is what lets the checks below reach volume,
        // wave, octave and fine tuning as 0 to 3.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (oscillator.knobs[i]->getName(), juce::String (oscGenParData[0][(size_t) i].id));
        // The title adds one to the group's index, so 0 gives "Osc 1". The chorus below is built
        // without an index and keeps its bare name.
        EXPECT_EQ (oscillator.titleLabel.getText(), "Osc 1");
        EXPECT_EQ (oscillator.knobs[3]->getBounds(), juce::Rectangle<int> (130, 58, 38, 38));

        set ("volumeosc1", 0.5f);
        set ("ocatave", -1.0f);
        set ("waveselect", 3.0f);
        set ("finetune", 0.13f);
        // The format follows the row, not the number: 0.5 is padded to two decimals, -1 stays
        // whole and wave 3 is shown by name.
        EXPECT_EQ (oscillator.valueLabels[0]->getText(), "0.50");
        EXPECT_EQ (oscillator.valueLabels[1]->getText(), "Square");  // the parameter's own text
        EXPECT_EQ (oscillator.valueLabels[2]->getText(), "-1");
        EXPECT_EQ (oscillator.valueLabels[3]->getText(), "0.13");
        EXPECT_EQ (oscillatorWaves.drawGui[0].waveType, 3);
        EXPECT_EQ (oscillatorWaves.drawGui[0].nameLabel.getText(), "Square");

        SliderGroup chorus (processor, ChorusFlangerParData, "Chorus");
        EXPECT_EQ (chorus.titleLabel.getText(), "Chorus");
        EXPECT_EQ (chorus.titleLabel.findColour (juce::Label::textColourId), juce::Colours::gold);
        set ("drywetchorusfla", 0.25f);
        EXPECT_EQ (chorus.valueLabels[0]->getText(), "25%");
    }

    TEST_F (Panels, EnvelopeGroupsDrawTheirRatiosInTheirHalfOfTheDisplay)
    {
        // No change message can carry this value to a group that does not exist yet, so the group
        // must read it when it is built.
        set ("decayEnnvFilter2", 1.5f);  // before the editor opens
        ADSRGui display;
        SliderGroup first (processor, envFilterParData[0], "ASDR Filter", &display, 0);
        SliderGroup second (processor, envFilterParData[1], "ASDR Filter", &display, 1);

        EXPECT_EQ (second.titleLabel.getText(), "ASDR Filter 2");
        EXPECT_EQ (second.titleLabel.findColour (juce::Label::textColourId), juce::Colours::orangered);
        // Times are drawn as a share of their longest value: a decay of 1.5 out of 2 gives 0.75
        // and an attack of 2.5 out of 5 gives 0.5. The second envelope's attack is left at its
        // default, 0.01 out of 5.
        EXPECT_DOUBLE_EQ (display.drawGui[1].d, 1.5 / 2.0);
        EXPECT_EQ (second.valueLabels[1]->getText(), "1.50 s");  // envelope times read in s above a second

        set ("attackEnvFlter", 2.5f);
        set ("sustainEnvFilter", 0.3f);
        EXPECT_DOUBLE_EQ (display.drawGui[0].a, 0.5);
        EXPECT_NEAR (display.drawGui[0].s, 0.3, 1e-6);
        EXPECT_NEAR (display.drawGui[1].a, 0.01 / 5.0, 1e-6);
        // The display refers to the groups' own knobs, at 2 for sustain and 3 for release, so
        // reordering a group's knobs would break this link.
        EXPECT_EQ (display.sustain[0], first.knobs[2]);
        EXPECT_EQ (display.release[1], second.knobs[3]);
    }

    TEST_F (Panels, FilterPanelLabelsAndResponse)
    {
        // The cutoff's fine steps hold 0.5 exactly.
        set ("cutoff2", 0.5f);  // labels show the current values, not the defaults
        FilterFreqGui display;
        FilterGUI first (processor, 0, display);
        FilterGUI second (processor, 1, display);
        // The cutoff is stored as a fraction of 20000 Hz: 0.5 reads as 10000Hz and 1.0 as 20000Hz.
        EXPECT_EQ (second.valueLabels[0]->getText(), "10000Hz");
        EXPECT_EQ (second.valueLabels[1]->getText(), "0.30");
        EXPECT_EQ (second.valueLabels[2]->getText(), "LP");
        EXPECT_EQ (second.titleLabel.getText(), "Filter 2");

        set ("cutoff", 1.0f);
        set ("q", 0.51f);
        set ("ftype", 2.0f);
        EXPECT_EQ (first.valueLabels[0]->getText(), "20000Hz");
        EXPECT_EQ (first.valueLabels[1]->getText(), "0.51");
        EXPECT_EQ (first.valueLabels[2]->getText(), "BP");
        EXPECT_NEAR (display.drawGui[0].fc, 1.0, 1e-6);
        // The range of q starts at 0.01 and spans 0.99, so the display gets the position within
        // it: 0.5 / 0.99 = 0.505.
        EXPECT_NEAR (display.drawGui[0].q, (0.51 - 0.01) / 0.99, 1e-6);
        EXPECT_EQ (display.drawGui[0].type, 2);
        // The picture bends the cutoff by a power of ten: 0.5 is placed at 10^0.5 / 10 = 0.316,
        // and 1.0 at the right end, 1. The value is read back from the parameter, so the check
        // uses what was really stored.
        EXPECT_NEAR (display.drawGui[1].fc, std::pow (10.0, rawValue (processor, "cutoff2")) / 10.0, 1e-6);

        first.setSize (184, 131);
        // Knob and label share a centre line, 25 + 32 / 2 = 9 + 64 / 2 = 41, and the label ends at
        // y 58, where the knob begins.
        EXPECT_EQ (first.knobs[0]->getBounds(), juce::Rectangle<int> (25, 58, 32, 32));
        EXPECT_EQ (first.valueLabels[0]->getBounds(), juce::Rectangle<int> (9, 48, 64, 10));
    }

    TEST_F (Panels, DelaySyncSwapsTheTimeKnobsInPlace)
    {
        DelaySliderGroup delay (processor);
        delay.setSize (300, 131);
        EXPECT_TRUE (delay.knobs[1]->isVisible());
        EXPECT_FALSE (delay.knobs[2]->isVisible());
        // Knob 1 sets the free time and knob 2 the synced one. They share one place, so exactly
        // one of them may be visible at a time.
        EXPECT_EQ (delay.knobs[1]->getBounds(), delay.knobs[2]->getBounds());

        // The synchronous notification runs the button's listeners before the call returns, so the
        // parameter and the knobs can be checked at once.
        delay.syncButton.setToggleState (true, juce::sendNotificationSync);  // a click
        EXPECT_FLOAT_EQ (rawValue (processor, "delaysync"), 1.0f);
        EXPECT_FALSE (delay.knobs[1]->isVisible());
        EXPECT_TRUE (delay.knobs[2]->isVisible());
        EXPECT_TRUE (delay.nameLabels[2]->isVisible());

        // The last delay value is the sync switch. Here it changes without a click, and the open
        // panel must still swap its knobs.
        loadPreset ([] (VornaSynthProgram& p) { p.delay.back() = 0.0f; });
        EXPECT_TRUE (delay.knobs[1]->isVisible());
        EXPECT_FALSE (delay.knobs[2]->isVisible());

        loadPreset ([] (VornaSynthProgram& p) { p.delay.back() = 1.0f; });
        EXPECT_TRUE (delay.knobs[2]->isVisible());
        DelaySliderGroup reopened (processor);  // an editor opened after the preset
        EXPECT_FALSE (reopened.knobs[1]->isVisible());
        EXPECT_TRUE (reopened.knobs[2]->isVisible());
    }

    TEST_F (Panels, LfoSyncSwapsTheRateKnobsAlsoAfterAPreset)
    {
        WaveFormGUI lfoWaves (1);
        LFOTabbedComponent tabs (processor, 0, lfoWaves);
        tabs.setSize (184, 131);
        // Tab 1 is the filter LFO. The preset below addresses it as [0][1]: first the index given
        // to the component, then the tab.
        auto& filterLfo = *tabs.lfoGuis[1];
        EXPECT_TRUE (filterLfo.group.knobs[0]->isVisible());
        EXPECT_FALSE (filterLfo.group.knobs[1]->isVisible());
        EXPECT_FALSE (filterLfo.group.valueLabels[1]->isVisible());

        loadPreset ([] (VornaSynthProgram& p)
        {
            p.lfoSync[0][1] = 1.0f;
            p.lfo[0][1][1] = 6.0f;  // the synced rate: "1/4"
        });
        EXPECT_FALSE (filterLfo.group.knobs[0]->isVisible());
        EXPECT_TRUE (filterLfo.group.knobs[1]->isVisible());
        EXPECT_TRUE (filterLfo.group.valueLabels[1]->isVisible());
        EXPECT_EQ (filterLfo.group.knobs[0]->getBounds(), filterLfo.group.knobs[1]->getBounds());
        EXPECT_EQ (filterLfo.group.valueLabels[1]->getText(), "1/4");

        LFOTabbedComponent reopened (processor, 0, lfoWaves);
        EXPECT_TRUE (reopened.lfoGuis[1]->group.knobs[1]->isVisible());
        EXPECT_FALSE (reopened.lfoGuis[1]->group.knobs[0]->isVisible());
        // The preset switched sync for the filter LFO alone, so the first tab keeps its free rate
        // knob.
        EXPECT_TRUE (reopened.lfoGuis[0]->group.knobs[0]->isVisible());
    }

    TEST_F (Panels, TheLfoDisplayFollowsTheShownTab)
    {
        // The waves are set before any panel exists, so the first check shows that a new component
        // hands its front tab's wave to the display.
        set ("lfotypr", 1.0f);
        set ("lfotypr2", 3.0f);
        set ("_2lfotypr3", 4.0f);
        WaveFormGUI lfoWaves (1);
        LFOTabbedComponent first (processor, 0, lfoWaves);
        LFOTabbedComponent second (processor, 1, lfoWaves);
        EXPECT_EQ (lfoWaves.drawGui[0].waveType, 1);  // the first tab shows
        EXPECT_EQ (lfoWaves.drawGui[0].nameLabel.getText(), "Saw");

        first.setCurrentTabIndex (1);
        EXPECT_EQ (lfoWaves.drawGui[0].waveType, 3);
        EXPECT_EQ (lfoWaves.drawGui[0].nameLabel.getText(), "Square");
        // Both components share one display, and the second drives picture 1, so its tab change
        // must leave picture 0 alone.
        second.setCurrentTabIndex (2);
        EXPECT_EQ (lfoWaves.drawGui[1].nameLabel.getText(), "InvSaw");

        // A wave change in a hidden tab leaves the display with the shown one.
        set ("lfotypr3", 2.0f);
        EXPECT_EQ (lfoWaves.drawGui[0].waveType, 3);
        // Tab 1 is the one in front, so this change has to reach the picture.
        set ("lfotypr2", 0.0f);
        EXPECT_EQ (lfoWaves.drawGui[0].nameLabel.getText(), "Sin");
        EXPECT_EQ (first.getTabbedButtonBar().getTabButton (1)->getButtonText(), "Filter");
    }
}
