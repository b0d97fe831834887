#pragma once

#include "editor/look/KnobLookAndFeel.h"
#include "editor/look/KnobLookAndFeel3.h"
#include "editor/controls/MyMouseListener.h"
#include "editor/controls/MySlider.h"
#include "shared/SharedConstants.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class ADSRGui;
class VornaSynthAudioProcessor;
class WaveFormGUI;

/** A row of knobs built from a parameter table, each with its name below and its value above, under a
    title. The "Osc" group shows its wave, the "ASDR Amp" and "ASDR Filter" groups their envelope, in the
    display they are given (one of two pictures there, chosen by the group index). */
class SliderGroup : public juce::Component,
                    public juce::Slider::Listener
{
public:
    SliderGroup (VornaSynthAudioProcessor&, const std::vector<ParametersData>& table, const juce::String& name,
                 juce::Component* display, int index);
    SliderGroup (VornaSynthAudioProcessor&, const std::vector<ParametersData>& table, const juce::String& name);
    ~SliderGroup() override;

    void createMainGUI (const juce::String& name);
    /** Shows knob i's value in its value label. */
    void update_slider (int i);
    void sliderValueChanged (juce::Slider*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Ctrl held: every knob flips its randomise mark. */
    void toggleRandomiseSelection();
    /** Unmarks every knob whose id is in ids. */
    void resetRandomize (std::vector<juce::String> ids);

private:
    void updateDisplay();
    int knobSize() const noexcept { return knobLookAndFeel.getFilmStrip().getWidth(); }

    VornaSynthAudioProcessor& processor;
    const std::vector<ParametersData>& table;
    const int n;
    const juce::String groupName;
    ADSRGui* envelopeDisplay = nullptr;
    WaveFormGUI* waveDisplay = nullptr;
    const int groupIndex;

    // Declared before the controls that use them, so that they outlive them.
    KnobLookAndFeel knobLookAndFeel;
    MyMouseListener titleMouseListener;

public:
    juce::OwnedArray<MySlider> knobs;
    juce::OwnedArray<juce::Label> nameLabels, valueLabels;
    juce::Label titleLabel;

private:
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderGroup)
};

/** The delay knobs with a "Sync" switch that swaps the free delay time for the tempo-synced one in the
    same place. */
class DelaySliderGroup : public juce::Component,
                         public juce::Button::Listener
{
public:
    explicit DelaySliderGroup (VornaSynthAudioProcessor&, const std::vector<ParametersData>& table = DelayParData);
    ~DelaySliderGroup() override;

    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void toggleRandomiseSelection();
    void resetRandomize (std::vector<juce::String> ids);

private:
    void showSyncedTime (bool synced);
    int knobSize() const noexcept { return knobLookAndFeel.getFilmStrip().getWidth(); }

    VornaSynthAudioProcessor& processor;
    const std::vector<ParametersData>& table;

    KnobLookAndFeel3 knobLookAndFeel;
    MyMouseListener titleMouseListener;

public:
    juce::OwnedArray<MySlider> knobs;
    juce::OwnedArray<juce::Label> nameLabels;
    juce::ToggleButton syncButton { "Sync" };
    juce::Label titleLabel;

private:
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> syncAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelaySliderGroup)
};
