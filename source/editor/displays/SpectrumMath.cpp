/*
 * Reduces FFT magnitudes to drawn levels: each level picks one bin, whose magnitude becomes a
 * decibel value scaled to 0..1.
 */
#include "editor/displays/SpectrumMath.h"

#include <cmath>

namespace SpectrumMath
{
    int binForLevel (int level)
    {
        // Level 0 gives bin 0, level 128 gives p of about 0.129 and bin 66, and level 255 gives
        // bin 343.
        const float p = 1.0f - std::exp (std::log (1.0f - (float) level / (float) numLevels) * 0.2f);
        return juce::jlimit (0, fftSize / 2, (int) (p * (float) fftSize * 0.5f));
    }

    float levelForMagnitude (float magnitude)
    {
        constexpr float floorDb = -100.0f;
        // About 60.2 dB for 1024 points, so magnitude 1024 gives level 1 and magnitude 1 about
        // 0.4.
        const float transformSizeDb = 20.0f * std::log10 ((float) fftSize);
        const float db = magnitude > 0.0f ? juce::jmax (20.0f * std::log10 (magnitude), floorDb) : floorDb;
        const float relative = db - transformSizeDb;
        return relative < floorDb ? 0.0f : (juce::jmin (relative, 0.0f) - floorDb) / -floorDb;
    }

    void levelsFromMagnitudes (const float* magnitudes, float* levels)
    {
        // Several levels can read the same bin, so levels must not overlap magnitudes.
        for (int i = 0; i < numLevels; ++i)
            levels[i] = levelForMagnitude (magnitudes[binForLevel (i)]);
    }

    juce::Path curve (const float* levels, int width, int height)
    {
        const auto baseline = (float) (height - 20);
        juce::Path path;
        path.startNewSubPath (10.0f, baseline);
        for (int k = 1; k < numLevels; ++k)
            path.lineTo ((float) (k * (width - 20) / (numLevels - 1) + 10), baseline - levels[k] * baseline);
        path.lineTo ((float) (width - 10), baseline);
        return path;
    }
}
