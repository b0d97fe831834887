#pragma once

// The spectrum analyser's mapping from FFT magnitudes to the 256 drawn levels, and its curve.

#include <juce_graphics/juce_graphics.h>

namespace SpectrumMath
{
    constexpr int fftOrder = 10;
    constexpr int fftSize = 1 << fftOrder;
    constexpr int numLevels = 256;

    // The FFT bin shown by level i (0..255). The axis is warped: the low bins spread over the left part,
    // bin 343 is the highest shown.
    int binForLevel (int level);

    // Level 0..1 of one FFT magnitude: 0 dB relative to the transform size is the top, -100 dB or less
    // (magnitudes up to about 0.01) and a magnitude of 0 are the bottom.
    float levelForMagnitude (float magnitude);

    // Fills levels[0..255] from the magnitudes of a 1024-point transform (the first 513 are read).
    void levelsFromMagnitudes (const float* magnitudes, float* levels);

    // The drawn curve of levels[1..255] across a width x height display, on a baseline 20 pixels above
    // the bottom between x = 10 and width - 10.
    juce::Path curve (const float* levels, int width, int height);
}
