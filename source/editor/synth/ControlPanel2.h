#pragma once

#include "editor/network/MainWindow.h"
#include "editor/look/MyLookAndFeel.h"
#include "editor/NativeViewability.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VornaSynthAudioProcessor;

/** The effects strip under the preset bar: the dry/wet mix of the effects network and the
    "EffectsRouting" button that shows and hides the "Effect Network" window, which it owns.
    The button says whether the user wants the window open; the window shows while the plug-in's
    own window can be seen, and hides with it when the host hides or minimises it. */
class ControlPanel2 : public juce::Component,
                      private juce::Timer
{
public:
    explicit ControlPanel2 (VornaSynthAudioProcessor& processor);
    ~ControlPanel2() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows the "Effect Network" window when it is hidden, hides it when it is shown. */
    void toggleEffectNetworkWindow();
    /** The user opens or closes the window (the button, the window's close button). */
    void setEffectNetworkWindowWanted (bool wanted);
    bool isEffectNetworkWindowWanted() const noexcept { return effectsRoutingButton.getToggleState(); }
    /** Shows or hides the window as wanted and as the plug-in's window can be seen; checked again
        while the window is wanted. */
    void followPluginWindow();

    VornaSynthAudioProcessor& processor;
    MyLookAndFeel stripLookAndFeel;
    std::unique_ptr<MainWindow> effectNetworkWindow;
    juce::TextButton effectsRoutingButton { "EffectsRouting" };
    juce::Slider mixSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Label mixLabel { {}, "DRY           EFFECT MIX           WET" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment;

private:
    void timerCallback() override { followPluginWindow(); }
    bool pluginWindowCanBeSeen() const;

    NativeViewability viewability;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlPanel2)
};
