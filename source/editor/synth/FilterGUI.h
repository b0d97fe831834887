#pragma once

#include "editor/look/KnobLookAndFeel3.h"
#include "editor/controls/MyMouseListener.h"
#include "editor/controls/MySlider.h"
#include "shared/SharedConstants.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class FilterFreqGui;
class VornaSynthAudioProcessor;

/** One filter's cutoff, resonance and type knobs; it draws the filter's response in the shared filter
    display, whose drags move its cutoff and resonance knobs. */
class FilterGUI : public juce::Component,
                  public juce::Slider::Listener
{
public:
    enum Knob { cutoffKnob = 0, resonanceKnob = 1, typeKnob = 2 };

    FilterGUI (VornaSynthAudioProcessor&, int filterIndex, FilterFreqGui&);
    ~FilterGUI() override;

    void sliderValueChanged (juce::Slider*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The title's mouse handler: with Ctrl held every knob flips its randomise mark. */
    void setLabelMouseDown (const juce::MouseEvent&);
    void toggleRandomiseSelection();
    void resetRandomize (std::vector<juce::String> ids);

private:
    void updateDisplay();
    void updateValueLabel (int knob);
    int knobSize() const noexcept { return knobLookAndFeel.getFilmStrip().getWidth(); }

    VornaSynthAudioProcessor& processor;
    const int filterIndex;
    const std::vector<ParametersData>& table;
    FilterFreqGui* display;

    KnobLookAndFeel3 knobLookAndFeel;
    MyMouseListener titleMouseListener;

public:
    juce::OwnedArray<MySlider> knobs;
    juce::OwnedArray<juce::Label> nameLabels, valueLabels;
    juce::Label titleLabel;

private:
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterGUI)
};
