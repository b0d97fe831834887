/*
 * The tests open the whole editor through an EditorRig and check where its panels sit, how knobs
 * follow parameters, how randomise marks are kept, and what the two audio displays show. One
 * helper gathers knobs from the panels and the other gathers ids from the parameter tables, so the
 * two lists have separate sources and can be held against each other. The rig's processor outlives
 * its editor, which lets a test close and reopen the window and look for state that must survive.
 */
#include "PanelTestSupport.h"
#include "editor/EditorLayout.h"
#include "panels/DisplayProbe.h"
#include "voice/VoiceTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace vorna::test;

namespace
{
    // Every knob of the synth section, taken from the panels themselves (hidden LFO tabs included).
    std::vector<MySlider*> allKnobs (VornaSynthAudioProcessorEditor& editor)
    {
        // The panels keep ownership of these sliders, so a list is good only while its editor is
        // open. A test that reopens the editor has to call this again.
        std::vector<MySlider*> knobs;
        const auto take = [&knobs] (const juce::OwnedArray<MySlider>& group) { knobs.insert (knobs.end(), group.begin(), group.end()); };
        for (auto& set : editor.synthPanels)
        {
            take (set.ampEnvelope->knobs);
            take (set.filterEnvelope->knobs);
            take (set.filter->knobs);
            take (set.oscillator->knobs);
            for (auto* lfo : set.lfoTabs->lfoGuis)
                take (lfo->group.knobs);
        }
        take (editor.delayGroup->knobs);
        take (editor.reverbGroup->knobs);
        take (editor.chorusGroup->knobs);
        take (editor.algorithmGroup->knobs);
        return knobs;
    }

    // Every synth parameter but the on/off switches, which are buttons.
    std::set<juce::String> knobParameterIds()
    {
        std::set<juce::String> ids;
        // The count is passed separately so that a caller can leave out records at the end of a
        // table.
        const auto add = [&ids] (const std::vector<ParametersData>& table, size_t count)
        {
            for (size_t i = 0; i < count; ++i)
                ids.insert (table[i].id);
        };
        // These four tables exist once per synth set and are used whole, as each of their records
        // has a knob.
        for (size_t s = 0; s < 2; ++s)
            for (const auto* table : { &envAmpParData[s], &envFilterParData[s], &fiterParData[s], &oscGenParData[s] })
                add (*table, table->size());
        // The last record of each LFO table, and of the delay table below, is the on/off switch.
        // Counting it would ask for a knob that no panel has.
        for (const auto& lfo : LFOParData)
            add (lfo, lfo.size() - 1);
        add (DelayParData, DelayParData.size() - 1);
        for (const auto* table : { &ReverbParData, &ChorusFlangerParData, &AlgorithmParData })
            add (*table, table->size());
        return ids;
    }

    TEST (EditorPanels, EveryPanelSitsWhereTheLayoutPutsItAndTheLegacyGroupsStayEmpty)
    {
        EditorRig rig (1);
        auto& editor = *rig.editor;
        // The expected rectangles are worked out for a 1150 x 670 window, so they match only while
        // the editor opens at that size.
        const auto layout = layoutEditor (1150, 670);
        for (int s = 0; s < 2; ++s)
        {
            EXPECT_EQ (editor.synthPanels[s].ampEnvelope->getBounds(), layout.synthSet[s].ampEnvelope);
            EXPECT_EQ (editor.synthPanels[s].filterEnvelope->getBounds(), layout.synthSet[s].filterEnvelope);
            EXPECT_EQ (editor.synthPanels[s].filter->getBounds(), layout.synthSet[s].filter);
            EXPECT_EQ (editor.synthPanels[s].oscillator->getBounds(), layout.synthSet[s].oscillator);
            EXPECT_EQ (editor.synthPanels[s].lfoTabs->getBounds(), layout.synthSet[s].lfoTabs);
        }
        EXPECT_EQ (editor.ampEnvelopeDisplay.getBounds(), layout.ampEnvelopeDisplay);
        EXPECT_EQ (editor.filterEnvelopeDisplay.getBounds(), layout.filterEnvelopeDisplay);
        EXPECT_EQ (editor.filterDisplay.getBounds(), layout.filterDisplay);
        EXPECT_EQ (editor.oscillatorWaveDisplay.getBounds(), layout.oscillatorWaveDisplay);
        EXPECT_EQ (editor.lfoWaveDisplay.getBounds(), layout.lfoWaveDisplay);
        EXPECT_EQ (editor.scope.getBounds(), layout.scope);
        EXPECT_EQ (editor.spectrum->getBounds(), layout.spectrum);
        EXPECT_EQ (editor.algorithmGroup->getBounds(), layout.algorithms);

        // The casts give three different group types one common pointer type, which the
        // initializer list needs. These groups stay visible with empty bounds, so they cover no
        // pixels, yet allKnobs still finds their knobs.
        for (juce::Component* legacy : { (juce::Component*) editor.delayGroup.get(), (juce::Component*) editor.reverbGroup.get(),
                                         (juce::Component*) editor.chorusGroup.get() })
        {
            EXPECT_TRUE (legacy->isVisible());
            EXPECT_TRUE (legacy->getBounds().isEmpty());
        }

        EXPECT_EQ (editor.synthPanels[0].ampEnvelope->titleLabel.getText(), "ASDR Amp 1");
        EXPECT_EQ (editor.synthPanels[1].oscillator->titleLabel.getText(), "Osc 2");
        EXPECT_EQ (editor.algorithmGroup->titleLabel.getText(), "Algorithms");
        EXPECT_EQ (editor.synthPanels[0].ampEnvelope->knobs[0]->getBounds().getWidth(), 38);  // the film strip's frame
        // Knob bounds are relative to their group. These two equal the rectangles PanelLayoutTests
        // expects for a 184 x 131 group: filter knob 0 at x = 25 and oscillator knob 3 at x = 130.
        EXPECT_EQ (editor.synthPanels[0].filter->knobs[0]->getBounds(), juce::Rectangle<int> (25, 58, 32, 32));
        EXPECT_EQ (editor.synthPanels[0].oscillator->knobs[3]->getBounds(), juce::Rectangle<int> (130, 58, 38, 38));
    }

    TEST (EditorPanels, EveryKnobIsNamedByItsParameterAndMoves)
    {
        EditorRig rig (1);
        const auto knobs = allKnobs (*rig.editor);
        std::set<juce::String> names;
        for (auto* knob : knobs)
            names.insert (knob->getName());
        // The set drops repeated names, so equal sizes mean that no two knobs share a parameter.
        // The next comparison then shows that no parameter lacks a knob and no knob has a foreign
        // name.
        EXPECT_EQ (knobs.size(), names.size()) << "one knob per parameter";
        EXPECT_EQ (names, knobParameterIds());

        // Every knob is bound: a parameter change moves it.
        for (auto* knob : knobs)
        {
            auto* parameter = rig.processor->treeState.getParameter (knob->getName());
            // The target is the end of the range farther from the present value: 0.3 goes to 1 and
            // 0.5 goes to 0. The parameter therefore really changes, and a knob that ignored it
            // would be noticed.
            parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);
            // The parameter holds a value from 0 to 1 while the knob works in real units, so the
            // value is converted first. The cast brings the slider's double down to the
            // parameter's float precision.
            EXPECT_EQ ((float) knob->getValue(), parameter->convertFrom0to1 (parameter->getValue())) << knob->getName();
        }
    }

    TEST (EditorPanels, MarksSurviveReopeningAndShiftRandomizeClearsThemAll)
    {
        EditorRig rig (1);
        {
            const ScopedModifiers ctrl (juce::ModifierKeys::ctrlModifier);
            rig.editor->toggleRandomiseMarks();  // a Ctrl-click on the title
        }
        for (auto* knob : allKnobs (*rig.editor))
            EXPECT_TRUE (knob->isSelectedForRandomise()) << knob->getName();
        // Turning the list into a set hides repeated ids, so the size check that follows is needed
        // to show that each id was stored once.
        EXPECT_EQ (std::set<juce::String> (rig.processor->randomizeFilterList.begin(), rig.processor->randomizeFilterList.end()),
                   knobParameterIds());
        EXPECT_EQ (rig.processor->randomizeFilterList.size(), knobParameterIds().size());

        // The marks must come back from the list in the processor, because closing the editor
        // destroys the knobs that showed them.
        rig.closeEditor();
        rig.openEditor();
        const auto reopened = allKnobs (*rig.editor);
        EXPECT_TRUE (std::all_of (reopened.begin(), reopened.end(), [] (MySlider* k) { return k->isSelectedForRandomise(); }));

        // A Ctrl-click on one group's title flips that group alone.
        {
            const ScopedModifiers ctrl (juce::ModifierKeys::ctrlModifier);
            // The event's own modifiers are empty, so Ctrl is present only through the
            // ScopedModifiers above. The call must stay inside that scope.
            rig.editor->synthPanels[1].filter->setLabelMouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f,
                                                                   0.0f, 0.0f, 0.0f, rig.editor.get(), rig.editor.get(), {}, {}, {},
                                                                   1, false });
        }
        for (auto* knob : rig.editor->synthPanels[1].filter->knobs)
            EXPECT_FALSE (knob->isSelectedForRandomise());
        // The filter group has three knobs, so exactly three ids leave the list and the marks of
        // the other groups stay.
        EXPECT_EQ (rig.processor->randomizeFilterList.size(), knobParameterIds().size() - 3);

        // The values are taken before the Shift-click to show that it clears marks without
        // randomising the sound.
        const auto sound = allRawValues (*rig.processor);
        {
            const ScopedModifiers shift (juce::ModifierKeys::shiftModifier);
            rig.editor->controlPanel->randomizeClicked();
        }
        EXPECT_TRUE (rig.processor->randomizeFilterList.empty());
        for (auto* knob : allKnobs (*rig.editor))
            EXPECT_FALSE (knob->isSelectedForRandomise()) << knob->getName();
        EXPECT_EQ (allRawValues (*rig.processor), sound);
    }

    TEST (EditorPanels, AChordShowsInTheScopeAndTheSpectrum)
    {
        EditorRig rig (1);
        // No inputs, two outputs, 48 kHz and blocks of 512 samples. The render buffers below have
        // to match this.
        rig.processor->setPlayConfigDetails (0, 2, 48000.0, 512);
        rig.processor->prepareToPlay (48000.0, 512);

        // The MIDI buffer is taken by value because it is emptied after the first block, so that
        // notes start once and then ring on. Twelve blocks of 512 samples are 6144 samples, or 128
        // ms at 48 kHz. Calling timerCallback by hand after each block updates the spectrum
        // without waiting for a real timer.
        const auto render = [&rig] (juce::MidiBuffer midi)
        {
            for (int block = 0; block < 12; ++block)
            {
                juce::AudioBuffer<float> buffer (2, 512);
                rig.processor->processBlock (buffer, midi);
                midi.clear();
                rig.editor->spectrum->timerCallback();
            }
        };

        // Silence comes first to show that grid, captions and frames add nothing to the counts.
        // Pixels counted later are then due to the chord.
        render ({});
        const auto silent = probeAudioDisplays (snapshotOf (*rig.editor, "panels-silence"));
        EXPECT_EQ (silent.scopeOffCentre, 0);
        EXPECT_EQ (silent.spectrumRaised, 0);

        render (midiEvents ({ noteOn (60), noteOn (64), noteOn (67) }));
        const auto chord = probeAudioDisplays (snapshotOf (*rig.editor, "panels-chord"));
        // These are lower bounds, since the exact number of coloured pixels depends on how the
        // curves are drawn.
        EXPECT_GT (chord.scopeOffCentre, 200);
        EXPECT_GT (chord.spectrumRaised, 20);
    }
}
