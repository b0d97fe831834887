#pragma once

#include "editor/EditorLayout.h"
#include "editor/PixelProbe.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

namespace vorna::test
{
/** What a picture of the 1150 x 670 plug-in window shows in its two audio displays. */
struct AudioDisplayPixels
{
    int scopeOffCentre = 0; // the scope's green pixels away from its middle line
    int spectrumRaised = 0; // the spectrum's orange pixels clearly above its baseline
};

inline AudioDisplayPixels probeAudioDisplays (const juce::Image& window)
{
    const auto layout = layoutEditor (1150, 670);
    AudioDisplayPixels pixels;

    const auto scope = layout.scope.reduced (10);
    const juce::Rectangle<int> caption (layout.scope.getX() + (layout.scope.getWidth() - 70) / 2, layout.scope.getY() + 4, 70, 20);
    const int middle = scope.getY() + scope.getHeight() / 2;
    for (int y = scope.getY() + 3; y < scope.getBottom() - 3; ++y)
        for (int x = scope.getX() + 3; x < scope.getRight() - 3; ++x)
            if (std::abs (y - middle) > 3 && ! caption.contains (x, y)
                && nearColour (window.getPixelAt (x, y), juce::Colours::springgreen, 90))
                ++pixels.scopeOffCentre;

    const auto spectrum = layout.spectrum;
    const int baseline = spectrum.getBottom() - 20;
    for (int y = spectrum.getY() + 25; y < baseline - 5; ++y)
        for (int x = spectrum.getX() + 12; x < spectrum.getRight() - 12; ++x)
            if (nearColour (window.getPixelAt (x, y), juce::Colours::orange, 90))
                ++pixels.spectrumRaised;
    return pixels;
}
} // namespace vorna::test
