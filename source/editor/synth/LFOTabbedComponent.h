#pragma once

#include "editor/look/KnobLookAndFeel2.h"
#include "editor/controls/MyMouseListener.h"
#include "editor/controls/MySlider.h"
#include "editor/look/TabLookAndFeel.h"
#include "shared/SharedConstants.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class VornaSynthAudioProcessor;
class WaveFormGUI;

/** One LFO's knobs: free rate, synced rate, depth and wave. The free and the synced rate share one
    place; the sync flag decides which shows. */
class LFOSliderGroup : public juce::Component,
                       public juce::Slider::Listener
{
public:
    enum Knob { freeRateKnob = 0, syncedRateKnob = 1, depthKnob = 2, waveKnob = 3 };
    static constexpr int numKnobs = 4;

    LFOSliderGroup (VornaSynthAudioProcessor&, const std::vector<ParametersData>& table, WaveFormGUI& lfoDisplay, int setIndex);
    ~LFOSliderGroup() override;

    void update_slider (int i);
    void sliderValueChanged (juce::Slider*) override;
    /** The title's mouse handler: with Ctrl held every knob flips its randomise mark. */
    void setOnMouse (const juce::MouseEvent&);
    void toggleRandomiseSelection();
    void resetRandomize (std::vector<juce::String> ids);
    /** Shows the synced rate (and its value) instead of the free one, or the reverse. */
    void setSync (bool synced);
    /** The LFO display shows this LFO's wave. */
    void showWave();

    void paint (juce::Graphics&) override;
    void resized() override;

    bool sync = false;

private:
    int knobSize() const noexcept { return knobLookAndFeel.getFilmStrip().getWidth(); }

    VornaSynthAudioProcessor& processor;
    const std::vector<ParametersData>& table;
    WaveFormGUI* display;
    const int setIndex;

    KnobLookAndFeel2 knobLookAndFeel;

public:
    juce::OwnedArray<MySlider> knobs;
    juce::OwnedArray<juce::Label> nameLabels, valueLabels;

private:
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOSliderGroup)
};

/** The content of one LFO tab: the knobs and a "Sync" switch. */
class LFOGui : public juce::Component,
               public juce::Button::Listener
{
public:
    LFOGui (VornaSynthAudioProcessor&, int setIndex, int lfoIndex, WaveFormGUI& lfoDisplay);
    ~LFOGui() override;

    void buttonClicked (juce::Button*) override;
    /** The LFO display follows the tab that is shown. */
    void visibilityChanged() override;
    void resized() override;

    const int setIndex, lfoIndex;

private:
    MyMouseListener titleMouseListener;

public:
    LFOSliderGroup group;
    juce::ToggleButton syncButton { "Sync" };
    juce::Label titleLabel;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> syncAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOGui)
};

/** The three LFOs of one set ("Amp", "Filter", "Pitch") as tabs. */
class LFOTabbedComponent : public juce::TabbedComponent
{
public:
    LFOTabbedComponent (VornaSynthAudioProcessor&, int setIndex, WaveFormGUI& lfoDisplay);
    ~LFOTabbedComponent() override;

    void paint (juce::Graphics&) override;

    void toggleRandomiseSelection();
    void resetRandomize (std::vector<juce::String> ids);

private:
    TabLookAndFeel tabLookAndFeel;

public:
    juce::OwnedArray<LFOGui> lfoGuis;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOTabbedComponent)
};
