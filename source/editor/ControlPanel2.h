#pragma once

#include "editor/MainWindow.h"
#include "editor/MyLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VornaSynthAudioProcessor;

/** The effects strip under the preset bar: the dry/wet mix of the effects network and the
    "EffectsRouting" button that shows and hides the "Effect Network" window, which it owns. */
class ControlPanel2 : public juce::Component
{
public:
    explicit ControlPanel2 (VornaSynthAudioProcessor& processor);
    ~ControlPanel2() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows the "Effect Network" window when it is hidden, hides it when it is shown. */
    void toggleEffectNetworkWindow();

    VornaSynthAudioProcessor& processor;
    MyLookAndFeel stripLookAndFeel;
    std::unique_ptr<MainWindow> effectNetworkWindow;
    juce::TextButton effectsRoutingButton { "EffectsRouting" };
    juce::Slider mixSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Label mixLabel { {}, "DRY           EFFECT MIX           WET" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlPanel2)
};
