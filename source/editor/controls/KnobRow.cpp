/*
 * Builds a panel's knobs and labels from a parameter table in two passes. The first creates and
 * shows the components, the second ties the knobs to their parameters. Both go by the record's
 * index, so entry i of each array belongs to record i.
 */
#include "editor/controls/KnobRow.h"

#include "editor/controls/KnobValueLabel.h"

#include "processor/PluginProcessor.h"

void KnobRow::add (juce::Component& panel, juce::Slider::Listener& listener, VornaSynthAudioProcessor& processor,
                   const std::vector<ParametersData>& table, size_t count, const KnobRowStyle& style)
{
    // The row must start empty: the second loop looks knobs up from index 0 and would attach
    // leftovers in place of the new ones.
    jassert (knobs.isEmpty() && count <= table.size());
    for (size_t i = 0; i < count; ++i)
    {
        const auto& record = table[i];
        auto* knob = knobs.add (new MySlider (processor));
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, style.textBoxWidth, style.textBoxHeight);
        // The knob keeps only a pointer, so the look and feel has to outlive it.
        knob->setLookAndFeel (&style.knobLook);
        knob->setName (record.id);
        knob->addListener (&listener);
        panel.addAndMakeVisible (knob);

        auto* nameLabel = nameLabels.add (new juce::Label ({}, record.label));
        nameLabel->setColour (juce::Label::textColourId, juce::Colours::white);
        nameLabel->setFont (style.nameFont);
        nameLabel->setJustificationType (juce::Justification::centred);
        panel.addAndMakeVisible (nameLabel);

        auto* valueLabel = valueLabels.add (new KnobValueLabel (*knob));
        valueLabel->setFont (juce::Font (10.0f, juce::Font::plain));
        valueLabel->setColour (juce::Label::textColourId, juce::Colours::azure);
        valueLabel->setJustificationType (juce::Justification::centred);
        // The knob's width is all the room a value has: no border eats into it.
        valueLabel->setBorderSize ({});
        panel.addAndMakeVisible (valueLabel);
    }

    for (size_t i = 0; i < count; ++i)
    {
        // The attachment refers to the knob, so it must be destroyed before the knob is.
        attachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (processor.treeState, table[i].id, *knobs[(int) i]));
        knobs[(int) i]->bindTo (processor, table[i].id);
    }
}
