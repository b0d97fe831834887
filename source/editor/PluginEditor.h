#pragma once

#include "editor/displays/ADSRGui.h"
#include "editor/synth/ControlPanel.h"
#include "editor/synth/ControlPanel2.h"
#include "editor/displays/FilterFreqGui.h"
#include "editor/synth/FilterGUI.h"
#include "editor/synth/LFOTabbedComponent.h"
#include "editor/synth/SlidersGroup.h"
#include "editor/displays/SpectrumView.h"
#include "editor/displays/Visualiser.h"
#include "editor/displays/WaveFormGUI.h"
#include "editor/scale/ScaleMenuButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VornaSynthAudioProcessor;
struct EditorLayout;

/** The plug-in window: a 1150 x 670 black panel with the title line, the synth panels and
    displays, the on-screen keyboard, the preset bar and the effects strip. The user can draw it,
    and the "Effect Network" window with it, at another size; the host's own scale comes on top. */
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
    /** Undo and redo keys. */
    bool keyPressed (const juce::KeyPress&) override;
    void sliderValueChanged (juce::Slider*) override {}
    /** The "Donate" flash: yellow for 50 ms, then the link colour for 90 s. */
    void timerCallback() override;
    void buttonClicked (juce::Button*) override {}

    /** The host's display scale (VST3 content scale, LV2 scale factor); the user's size multiplies it. */
    void setScaleFactor (float newScale) override;
    /** Draws both windows at percent of their size (one of WindowScale::choices). */
    void setWindowScale (int percent);
    /** The user picked a size: drawn at once, and new windows open at it from now on. */
    void chooseWindowScale (int percent);
    int getWindowScalePercent() const noexcept { return windowScalePercent; }

    /** Ctrl-click on the title: every knob of the synth panels flips its randomise mark. */
    void toggleRandomiseMarks();
    /** Shift+Randomize: every knob whose id the processor protects is unmarked and its id dropped. */
    void clearRandomiseMarks();

    static juce::String titleText();

    VornaSynthAudioProcessor& audioProcessor;

    // The displays come before the panels that draw into them, so that they outlive them.
    ADSRGui ampEnvelopeDisplay, filterEnvelopeDisplay;
    FilterFreqGui filterDisplay;
    WaveFormGUI oscillatorWaveDisplay { 0 }, lfoWaveDisplay { 1 };
    VisualiserRect scope { audioProcessor };

    struct SynthSetPanels
    {
        std::unique_ptr<SliderGroup> ampEnvelope, filterEnvelope, oscillator;
        std::unique_ptr<FilterGUI> filter;
        std::unique_ptr<LFOTabbedComponent> lfoTabs;
    };
    SynthSetPanels synthPanels[2];
    // Kept zero-sized: their knobs still take part in the randomise marks.
    std::unique_ptr<DelaySliderGroup> delayGroup;
    std::unique_ptr<SliderGroup> reverbGroup, chorusGroup;
    std::unique_ptr<SliderGroup> algorithmGroup;
    std::unique_ptr<SpectrumView> spectrum;

    ControlPanel2 controlPanel2;
    juce::MidiKeyboardComponent keyboard;
    juce::Label titleLabel;
    juce::HyperlinkButton donateLink;
    int flashCount = 0;
    std::unique_ptr<ControlPanel> controlPanel;
    ScaleMenuButton windowScaleButton;

private:
    void applyScale();
    /** Hosts that follow only resizes, not a new scale, are sent one. */
    void tellHostOfNewSize();

    float hostScale = 1.0f;
    int windowScalePercent;

    void createSynthPanels();
    void placeSynthPanels (const EditorLayout&);

    struct TitleClickListener : public juce::MouseListener
    {
        explicit TitleClickListener (VornaSynthAudioProcessorEditor& e) : editor (e) {}
        void mouseDown (const juce::MouseEvent&) override { editor.toggleRandomiseMarks(); }
        VornaSynthAudioProcessorEditor& editor;
    };
    TitleClickListener titleClickListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VornaSynthAudioProcessorEditor)
};
