#pragma once

#include <juce_graphics/juce_graphics.h>

/** The dark header bar behind a knob group's title, across the top of a panel of the given width. */
void paintPanelHeader (juce::Graphics&, int width);
