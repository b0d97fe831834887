/*
 * Paints the display backgrounds and caches them as images. The two paint functions combine the
 * same grid and glow in different orders, so the glow tints the grid on synth displays and lies
 * under it on audio displays. CachedBackground runs such a painter once into an image at physical
 * resolution and copies that image on later draws, until the size or the pixel scale changes.
 */
#include "editor/look/DisplayLook.h"

#include "shared/SharedConstants.h"

#include <cmath>

namespace DisplayLook
{
    void drawGrid (juce::Graphics& g, int width, int height)
    {
        const float dashes[] { 4.0f, 4.0f };
        g.setColour (juce::Colours::grey);

        // Lines beyond the right or bottom edge would draw nothing, so the loops end there.
        for (int i = 0; i < width / 10 && (i * width) / 10 <= width; ++i)
        {
            // Multiplying before dividing keeps rounding from adding up: for a width of 205 the
            // lines fall at 0, 20, 41, 61 and so on.
            const auto x = (float) ((i * width) / 10);
            g.drawDashedLine ({ x, 0.0f, x, (float) height }, dashes, 2, 0.5f);
        }
        for (int j = 0; j < height / 5 && (j * height) / 5 <= height; ++j)
        {
            const auto y = (float) ((j * height) / 5);
            g.drawDashedLine ({ 0.0f, y, (float) width, y }, dashes, 2, 0.5f);
        }
    }

    void fillGlow (juce::Graphics& g, int width, int height)
    {
        const auto centreX = (float) (width / 2);
        // The final true makes the gradient radial: it is centred on the top edge and its radius
        // is the height.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x33ffffff), centreX, 0.0f,
                                                 juce::Colour (0x33000000), centreX, (float) height, true));
        g.fillRect (0, 0, width, height);
    }

    void paintAudioDisplay (juce::Graphics& g, int width, int height)
    {
        fillGlow (g, width, height);
        drawGrid (g, width, height);
    }

    void paintSynthDisplay (juce::Graphics& g, const juce::Component& display)
    {
        const int width = display.getWidth(), height = display.getHeight();
        // The opaque parts come first, as filling the background later would cover the frame and
        // outline.
        g.fillAll (display.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
        g.setColour (juce::Colours::grey);
        g.drawRect (0, 0, width, height, 1);
        g.setColour (mybordercolour);
        g.drawRoundedRectangle (display.getLocalBounds().toFloat(), 10.0f, 2.0f);
        drawGrid (g, width, height);
        fillGlow (g, width, height);
    }

    void CachedBackground::draw (juce::Graphics& g, int width, int height, const std::function<void (juce::Graphics&)>& paintBackground)
    {
        // An image needs a positive size, so an empty display draws nothing and keeps its cached
        // image.
        if (width <= 0 || height <= 0)
            return;

        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        // Rounded up so that a fraction of a pixel is still covered: 101 units at scale 1.5 need
        // 152 pixels.
        const int imageWidth = juce::roundToInt (std::ceil ((float) width * scale));
        const int imageHeight = juce::roundToInt (std::ceil ((float) height * scale));
        // Only size and scale are compared. A painter whose colours or content change keeps
        // showing the old image until one of these changes too. The initial scale of 0 forces the
        // first rendering.
        if (scale != imageScale || image.getWidth() != imageWidth || image.getHeight() != imageHeight)
        {
            image = juce::Image (juce::Image::ARGB, imageWidth, imageHeight, true);
            juce::Graphics ig (image);
            // Lets paintBackground work in display units whatever the image's resolution.
            ig.addTransform (juce::AffineTransform::scale (scale));
            paintBackground (ig);
            imageScale = scale;
        }

        // Otherwise the image is shrunk by the same factor, so that its pixels land one to one on
        // physical pixels.
        if (scale == 1.0f)
            g.drawImageAt (image, 0, 0);
        else
            g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale));
    }
}
