#pragma once

// Breakpoints of the envelope display and the mapping of drags onto the envelope knobs.

#include <juce_graphics/juce_graphics.h>

namespace EnvelopeGeometry
{
    // Segments a drag in the envelope display can lengthen; the numbers are the knob indices of the group.
    enum Segment { attack = 0, decay = 1, release = 3 };

    struct Breakpoints
    {
        juce::Point<int> attack, decay, sustainEnd, releaseEnd;
    };

    // Breakpoints for the ratios a, d, s, r (each knob's value over its maximum) in a width x height area:
    // attack, decay and release each take up to a quarter of the width, the sustain level runs from y = 10
    // (s = 1) to the bottom (s = 0) and holds until three quarters of the width.
    Breakpoints breakpoints (double a, double d, double s, double r, int width, int height);

    // The segment a mouse press at x grabs: the breakpoint nearest in x among attack, decay and release end,
    // ties going to the earlier one. A press more than 999 pixels from the attack keeps the previous segment
    // unless another breakpoint is nearer than 1000.
    Segment grabbedSegment (int mouseX, const Breakpoints& points, Segment previous);

    // Knob values after a drag by (dx, dy) pixels in a display of the given size. Up by the full height
    // raises the sustain by its maximum; right by the full width lengthens a time by four maxima.
    // An empty display moves nothing.
    double sustainAfterDrag (double sustain, float dy, double maximum, int height);
    double timeAfterDrag (double time, float dx, double maximum, int width);
}
