// The synth section of the plug-in window: its panels, displays and analysers.

#include "editor/EditorLayout.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <initializer_list>

// Builds the panels and makes them children of the editor. It must run before placeSynthPanels,
// which dereferences the pointers filled here.
void VornaSynthAudioProcessorEditor::createSynthPanels()
{
    auto& p = audioProcessor;
    // Both sets receive the same five displays and differ by the index s, which tells a display's
    // two users apart. FilterGUI, for instance, writes its knobs into slot s of filterDisplay from
    // its constructor, so the displays have to exist before this loop.
    for (int s = 0; s < 2; ++s)
    {
        auto& set = synthPanels[s];
        set.ampEnvelope = std::make_unique<SliderGroup> (p, envAmpParData[(size_t) s], "ASDR Amp", &ampEnvelopeDisplay, s);
        set.filterEnvelope = std::make_unique<SliderGroup> (p, envFilterParData[(size_t) s], "ASDR Filter", &filterEnvelopeDisplay, s);
        set.filter = std::make_unique<FilterGUI> (p, s, filterDisplay);
        set.oscillator = std::make_unique<SliderGroup> (p, oscGenParData[(size_t) s], "Osc", &oscillatorWaveDisplay, s);
        set.lfoTabs = std::make_unique<LFOTabbedComponent> (p, s, lfoWaveDisplay);
        // The list only borrows the pointers, as the common base type, to add them in one loop;
        // the set keeps ownership.
        for (auto* panel : std::initializer_list<juce::Component*> { set.ampEnvelope.get(), set.filterEnvelope.get(), set.filter.get(),
                                                                    set.oscillator.get(), set.lfoTabs.get() })
            addAndMakeVisible (panel);
    }

    // These groups exist once rather than per set, so they are given neither a display nor a set
    // index.
    delayGroup = std::make_unique<DelaySliderGroup> (p);
    reverbGroup = std::make_unique<SliderGroup> (p, ReverbParData, "Reverb");
    chorusGroup = std::make_unique<SliderGroup> (p, ChorusFlangerParData, "Chorus");
    addAndMakeVisible (*delayGroup);
    addAndMakeVisible (*reverbGroup);
    addAndMakeVisible (*chorusGroup);

    // Added after the panels, the displays are in front of them wherever bounds overlap.
    for (auto* display : std::initializer_list<juce::Component*> { &ampEnvelopeDisplay, &filterEnvelopeDisplay, &filterDisplay,
                                                                  &oscillatorWaveDisplay, &lfoWaveDisplay, &scope })
        addAndMakeVisible (display);

    algorithmGroup = std::make_unique<SliderGroup> (p, AlgorithmParData, "Algorithms");
    spectrum = std::make_unique<SpectrumView> (p);
    addAndMakeVisible (*algorithmGroup);
    addAndMakeVisible (*spectrum);
}

// Only copies rectangles from the layout, so a change of position belongs in layoutEditor.
void VornaSynthAudioProcessorEditor::placeSynthPanels (const EditorLayout& layout)
{
    for (int s = 0; s < 2; ++s)
    {
        const auto& area = layout.synthSet[s];
        auto& set = synthPanels[s];
        set.ampEnvelope->setBounds (area.ampEnvelope);
        set.filterEnvelope->setBounds (area.filterEnvelope);
        set.filter->setBounds (area.filter);
        set.oscillator->setBounds (area.oscillator);
        set.lfoTabs->setBounds (area.lfoTabs);
    }

    // One rectangle per display is enough for two sets, because the displays sit in a single row
    // between them.
    ampEnvelopeDisplay.setBounds (layout.ampEnvelopeDisplay);
    filterEnvelopeDisplay.setBounds (layout.filterEnvelopeDisplay);
    filterDisplay.setBounds (layout.filterDisplay);
    oscillatorWaveDisplay.setBounds (layout.oscillatorWaveDisplay);
    lfoWaveDisplay.setBounds (layout.lfoWaveDisplay);
    scope.setBounds (layout.scope);
    algorithmGroup->setBounds (layout.algorithms);
    spectrum->setBounds (layout.spectrum);
}
