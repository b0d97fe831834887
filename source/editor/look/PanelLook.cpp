/*
 * Fills the rectangle first and then strokes the frame over it, so callers draw their contents
 * afterwards.
 */
#include "PanelLook.h"

#include "shared/SharedConstants.h"

void paintPanelLook (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    const auto area = bounds.toFloat();
    const float centreX = area.getCentreX();
    // Both gradient points share one x, which makes the colour change only with height.
    g.setGradientFill (juce::ColourGradient (mycolour, centreX, area.getY(), juce::Colours::black, centreX, area.getBottom(), false));
    g.fillRect (area);

    g.setColour (mybordercolour);
    g.drawRoundedRectangle (area, 10.0f, 2.0f);
}
