#pragma once

#include "editor/controls/CustomRoratySlider.h"
#include "editor/look/MyLookAndFeelx.h"
#include "editor/synth/PanelGrid.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <vector>

class VornaSynthAudioProcessor;

/** One effect's column in the "Effect Network" window: a title in the node's colour, knobs,
    selectors and a switch bound to the effect's parameters, and a "Rand" button. Pressing anywhere
    in it highlights its node in the graph until the mouse is released. The panels of the ten
    effects derive from it and say which controls they have and where they go.

    An attachment moves its control to the parameter's value as it is made, in the middle of the
    derived panel's construction, and a control moved that way calls back. So nothing a control
    calls back reaches the derived panel: the switch only shows and hides controls this class
    holds, and the derived panel is laid out only through resized(). */
class EffectParameterPanel : public juce::Component
{
public:
    ~EffectParameterPanel() override;

    void paint (juce::Graphics&) override;
    void resized() final;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** Sets every control that "Rand" covers to a random value of its range. */
    void randomise();

    int getNode() const noexcept { return node; }

    juce::Label title;
    juce::TextButton randButton;

protected:
    EffectParameterPanel (VornaSynthAudioProcessor& processor, int node);

    CustomRoratySlider& addKnob (const juce::String& caption, const juce::String& parameterId);
    juce::ComboBox& addSelector (const juce::StringArray& items, const juce::String& name, const juce::String& parameterId);
    /** The panel's one switch. It shows the controls of shownWhenOn while on and those of
        shownWhenOff while off; they are made before the switch, so they exist when it first moves. */
    juce::TextButton& addSwitch (const juce::String& text, const juce::String& parameterId,
                                 std::initializer_list<juce::Component*> shownWhenOff = {},
                                 std::initializer_list<juce::Component*> shownWhenOn = {});

    void randomises (std::initializer_list<juce::Slider*> knobs, std::initializer_list<juce::ComboBox*> selectors = {});

    /** Places the panel's own controls; the title and the "Rand" button are already placed. */
    virtual void layOut (const PanelGrid& grid) = 0;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    VornaSynthAudioProcessor& processor;
    const int node;

    MyLookAndFeelx selectorLookAndFeel;
    std::vector<std::unique_ptr<CustomRoratySlider>> knobs;
    std::vector<std::unique_ptr<juce::ComboBox>> selectors;
    std::unique_ptr<juce::TextButton> switchButton;

    std::vector<std::unique_ptr<SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<ComboBoxAttachment>> comboBoxAttachments;
    std::unique_ptr<ButtonAttachment> buttonAttachment;

    std::vector<juce::Slider*> randomKnobs;
    std::vector<juce::ComboBox*> randomSelectors;
    std::vector<juce::Component*> switchedOff, switchedOn;

    void showSwitchedControls();
    void setNodeFocus (int focusedNode);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectParameterPanel)
};
