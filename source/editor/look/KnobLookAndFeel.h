#pragma once

#include "editor/look/FilmStripLookAndFeel.h"

/** Knobs of the synth slider groups: the 38-pixel dark knob with a green value dot. */
class KnobLookAndFeel : public FilmStripButtonLookAndFeel
{
public:
    KnobLookAndFeel();

    juce::Font getLabelFont (juce::Label&) override;
};
