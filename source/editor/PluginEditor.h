#pragma once

#include "editor/ControlPanel.h"
#include "editor/ControlPanel2.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VornaSynthAudioProcessor;

/** The plug-in window: a fixed 1150 x 670 black panel with the title line, the synth panels and
    displays, the on-screen keyboard, the preset bar and the effects strip. */
class VornaSynthAudioProcessorEditor : public juce::AudioProcessorEditor,
                                       public juce::Slider::Listener,
                                       public juce::Timer,
                                       public juce::Button::Listener
{
public:
    static constexpr int editorWidth = 1150;
    static constexpr int editorHeight = 670;

    explicit VornaSynthAudioProcessorEditor (VornaSynthAudioProcessor& processor);
    ~VornaSynthAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override {}
    /** The "Donate" flash: yellow for 50 ms, then the link colour for 90 s. */
    void timerCallback() override;
    void buttonClicked (juce::Button*) override {}

    /** Ctrl-click on the title: every knob of the synth panels flips its randomise mark. */
    void toggleRandomiseMarks();
    /** Shift+Randomize: every knob whose id the processor protects is unmarked and its id dropped. */
    void clearRandomiseMarks();

    static juce::String titleText();

    VornaSynthAudioProcessor& audioProcessor;
    ControlPanel2 controlPanel2;
    juce::MidiKeyboardComponent keyboard;
    juce::Label titleLabel;
    juce::HyperlinkButton donateLink;
    int flashCount = 0;
    std::unique_ptr<ControlPanel> controlPanel;

private:
    struct TitleClickListener : public juce::MouseListener
    {
        explicit TitleClickListener (VornaSynthAudioProcessorEditor& e) : editor (e) {}
        void mouseDown (const juce::MouseEvent&) override { editor.toggleRandomiseMarks(); }
        VornaSynthAudioProcessorEditor& editor;
    };
    TitleClickListener titleClickListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VornaSynthAudioProcessorEditor)
};
