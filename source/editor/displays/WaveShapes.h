#pragma once

// The wave pictures of the oscillator and LFO displays.

#include <juce_graphics/juce_graphics.h>

namespace WaveShapes
{
    enum Kind { oscillators = 0, lfos = 1 };

    constexpr int numNoisePoints = 75;

    // One cycle of wave type (sine, saw, triangle, square, then noise for oscillators or an inverse saw for
    // LFOs) across w x h; the second display (index 1) sits one pixel lower. noise holds numNoisePoints
    // values in [0, 1). An unknown type gives an empty path.
    juce::Path path (int type, int kind, int index, int w, int h, const float* noise);
}
