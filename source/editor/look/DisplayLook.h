#pragma once

// The backgrounds shared by the editor's displays.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace DisplayLook
{
    // Grey dashed grid, 0.5 pixel thick: vertical lines at every tenth of the width, horizontal lines at
    // every fifth of the height, from the top-left corner.
    void drawGrid (juce::Graphics&, int width, int height);

    // A faint light-to-dark glow from the middle of the top edge to the bottom.
    void fillGlow (juce::Graphics&, int width, int height);

    // The audio displays' background: the glow, then the grid.
    void paintAudioDisplay (juce::Graphics&, int width, int height);

    // The synth displays' background: the window colour, a grey frame, the rounded panel outline, the grid
    // and the glow over it all.
    void paintSynthDisplay (juce::Graphics&, const juce::Component&);

    /** A display's unchanging background, rendered once per size and pixel scale and then copied. */
    class CachedBackground
    {
    public:
        /** Draws the background that paintBackground paints into a width x height area. */
        void draw (juce::Graphics&, int width, int height, const std::function<void (juce::Graphics&)>& paintBackground);

    private:
        juce::Image image;
        float imageScale = 0.0f;
    };
}
