/*
 * Fills a bar 20 pixels high, inset 4 pixels at both sides, then outlines it with rounder corners.
 */
#include "editor/synth/PanelHeader.h"

#include "shared/SharedConstants.h"

void paintPanelHeader (juce::Graphics& g, int width)
{
    const juce::Rectangle<float> bar (4.0f, 6.0f, (float) (width - 8), 20.0f);
    g.setColour (mycolourdark);
    g.fillRoundedRectangle (bar, 2.0f);
    g.setColour (mybordercolour);
    g.drawRoundedRectangle (bar, 10.0f, 1.0f);
}
