#pragma once

#include "editor/look/DisplayLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A display of the synth section (envelopes, filters, waves): the shared framed, gridded background,
    rendered once per size; the curves are drawn by child components over it. */
class SynthDisplay : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        background.draw (g, getWidth(), getHeight(), [this] (juce::Graphics& bg) { DisplayLook::paintSynthDisplay (bg, *this); });
    }

private:
    DisplayLook::CachedBackground background;
};
