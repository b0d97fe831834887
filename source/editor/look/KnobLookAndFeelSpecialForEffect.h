#pragma once

#include "editor/look/FilmStripLookAndFeel.h"

/** Knobs of the effect panels: the 38-pixel film-strip knob with its value written above it. */
class KnobLookAndFeelSpecialForEffect : public FilmStripLookAndFeel
{
public:
    KnobLookAndFeelSpecialForEffect();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
