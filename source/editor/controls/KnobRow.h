#pragma once

#include "editor/controls/MySlider.h"
#include "shared/SharedConstants.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class VornaSynthAudioProcessor;

/** What sets one panel's knob rows apart from another's. */
struct KnobRowStyle
{
    juce::LookAndFeel& knobLook;
    int textBoxWidth = 0, textBoxHeight = 0; // kept by the knob, though its text box is never shown
    juce::Font nameFont { 12.0f, juce::Font::plain };
};

/** A panel's row of parameter knobs, each with its name label below and its value label above; the
    panel owns the arrays and lays them out. */
struct KnobRow
{
    juce::OwnedArray<MySlider>& knobs;
    juce::OwnedArray<juce::Label>& nameLabels;
    juce::OwnedArray<juce::Label>& valueLabels;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment>& attachments;

    /** Adds, for each of the first count records of table, a rotary knob named by the record's id and
        reporting to listener, its name label and an empty value label, all shown in panel. Only then is
        each knob attached to its parameter, which moves it there and tells the listener: the listener
        may look at any knob of the row. */
    void add (juce::Component& panel, juce::Slider::Listener& listener, VornaSynthAudioProcessor& processor,
              const std::vector<ParametersData>& table, size_t count, const KnobRowStyle& style);
};
