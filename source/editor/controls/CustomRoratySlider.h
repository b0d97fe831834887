#pragma once

#include "editor/look/KnobLookAndFeelSpecialForEffect.h"
#include "editor/controls/ParameterKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The effect panels' knob: a film-strip knob with its value written above it and a caption below. */
class CustomRoratySlider : public ParameterKnob
{
public:
    CustomRoratySlider();
    ~CustomRoratySlider() override;

    void paint (juce::Graphics&) override;

    juce::String caption;

private:
    KnobLookAndFeelSpecialForEffect knobLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomRoratySlider)
};
