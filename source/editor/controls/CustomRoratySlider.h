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
    /** The value is written in the top quarter of the knob's area. */
    bool isOnValueText (juce::Point<float> position) const override { return position.y < 0.25f * (float) getHeight(); }

    juce::String caption;

private:
    KnobLookAndFeelSpecialForEffect knobLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomRoratySlider)
};
