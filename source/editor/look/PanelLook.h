#pragma once

#include <juce_graphics/juce_graphics.h>

/** The background every control strip and synth panel shares: a gradient from the panel colour at
    the top to black at the bottom, framed by a rounded outline. */
void paintPanelLook (juce::Graphics&, juce::Rectangle<int> bounds);
