#pragma once

// The filter display's response curves and the mapping of drags onto the filter knobs.

#include <juce_graphics/juce_graphics.h>

namespace FilterResponse
{
    enum Type { lowPass = 0, highPass = 1, bandPass = 2 };

    // Normalised cutoff frequency of the drawing, 0.1..1 on a logarithmic axis, from the cutoff knob.
    double displayCutoff (double cutoff, double cutoffMaximum);

    // log10 of the magnitude at normalised frequency c for a filter of cutoff fc, resonance q (0..1)
    // and type. It is +infinity where the response has a pole (q = 1 at the cutoff).
    double logMagnitude (double c, double fc, double q, int type);

    // Vertical position of a log magnitude: magnitude 1 on the middle line, one decade per half height;
    // kept finite and on the component (0..height), the top edge for +infinity.
    float curveY (double logMag, int height);

    // The curve stroked by the display: from below the left edge along the response at every x of
    // 1..width - 1 to below the right edge.
    juce::Path responsePath (int width, int height, double fc, double q, int type);

    // Knob values after a drag by (dx, dy) pixels in a display of the given size: the full width moves the
    // normalised cutoff by 1, the full height (upwards) the resonance by 1. An empty display moves nothing.
    double cutoffAfterDrag (double cutoff, float dx, int width);
    double resonanceAfterDrag (double resonance, float dy, int height);
}
