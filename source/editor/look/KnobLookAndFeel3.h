#pragma once

#include "editor/look/FilmStripLookAndFeel.h"

/** Knobs of the filter panels and the delay group: the 32-pixel knob with a cyan value dot, with
    light-green value boxes that show at most two decimals. */
class KnobLookAndFeel3 : public FilmStripButtonLookAndFeel
{
public:
    KnobLookAndFeel3();

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
};
