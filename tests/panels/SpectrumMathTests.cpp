/*
 * Checks the way from transform magnitudes to the spectrum curve: levels pick their bins by a
 * warped index, magnitudes become heights from 0 to 1 on a decibel scale, and the heights become a
 * path inside the given area. One test sends a windowed sine through a real transform, so that the
 * transform's scale and the level mapping are checked against each other.
 */
#include "editor/displays/SpectrumMath.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
    using namespace SpectrumMath;

    TEST (SpectrumMath, LevelsUseAWarpedSetOfBins)
    {
        struct Case { int level, bin; };
        for (const auto& c : std::array { Case { 0, 0 }, Case { 1, 0 }, Case { 2, 0 }, Case { 3, 1 }, Case { 128, 66 }, Case { 255, 343 } })
            EXPECT_EQ (binForLevel (c.level), c.bin) << "level " << c.level;

        // Neighbouring levels may share a bin, as 0, 1 and 2 do, but the bin must not fall back,
        // or the curve would show frequencies out of order.
        for (int i = 1; i < numLevels; ++i)
            EXPECT_GE (binForLevel (i), binForLevel (i - 1));
    }

    TEST (SpectrumMath, MagnitudesMapOntoAHundredDecibels)
    {
        struct Case { float magnitude, level; };
        // The level is 1 + 20 * log10 (magnitude / 1024) / 100, held between 0 and 1. So 102.4
        // lies 20 dB down and gives 0.8, 512 lies 6.02 dB down and gives 0.9398, and 0.01024 is
        // exactly the floor at 100 dB down.
        const std::array cases {
            Case { 0.0f, 0.0f },        Case { -1.0f, 0.0f },    Case { 0.01f, 0.0f },
            Case { 0.01024f, 0.0f },    Case { 1024.0f, 1.0f },  Case { 4096.0f, 1.0f },  // above full scale stays at the top
            Case { 102.4f, 0.8f },      Case { 512.0f, 0.9398f },
        };
        for (const auto& c : cases)
            EXPECT_NEAR (levelForMagnitude (c.magnitude), c.level, 1e-4) << "magnitude " << c.magnitude;
        // Comparisons with NaN are false, so a plain clamp can let it through into the path's
        // coordinates. It has to come out as the bottom level.
        EXPECT_EQ (levelForMagnitude (std::nanf ("")), 0.0f);
    }

    TEST (SpectrumMath, AUnitSineAtABinFrequencyShowsAbout094)
    {
        // The analyser's own chain: Hann window normalised to unit gain, 1024-point magnitude transform.
        juce::dsp::FFT fft (fftOrder);
        juce::dsp::WindowingFunction<float> window ((size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, true);

        const int bin = binForLevel (128);
        // The transform works in place and needs room for twice its size, although the samples
        // fill just the first half.
        std::vector<float> data (2 * fftSize, 0.0f);
        for (int n = 0; n < fftSize; ++n)
            data[(size_t) n] = std::sin (juce::MathConstants<float>::twoPi * (float) bin * (float) n / (float) fftSize);
        window.multiplyWithWindowingTable (data.data(), (size_t) fftSize);
        fft.performFrequencyOnlyForwardTransform (data.data());

        // Level 128 uses bin 66, so the sine makes 66 whole cycles in 1024 samples and peaks in
        // that bin. A unit sine gives half the transform size, 1024 / 2 = 512, which the
        // normalised window leaves as it is.
        EXPECT_NEAR (data[(size_t) bin], 512.0f, 2.0f);
        std::array<float, numLevels> levels {};
        levelsFromMagnitudes (data.data(), levels.data());
        EXPECT_NEAR (levels[128], 0.94f, 0.005f);
        // Two bins away the Hann window's leakage is gone: far below.
        EXPECT_LT (levelForMagnitude (data[(size_t) bin + 3]), 0.3f);
    }

    TEST (SpectrumMath, CurveRunsAlongTheBaselineAndRisesWithTheLevels)
    {
        std::array<float, numLevels> levels {};
        const auto flat = curve (levels.data(), 300, 120);
        // An area of 300 by 120 keeps 10 free at the left and right and 20 at the bottom, so the
        // baseline runs from x 10 to 290 at y 100. A level of 1 reaches y 0.
        EXPECT_EQ (flat.getBounds(), juce::Rectangle<float> (10.0f, 100.0f, 280.0f, 0.0f));

        levels.fill (1.0f);
        levels[0] = 0.0f;  // not drawn
        const auto full = curve (levels.data(), 300, 120);
        EXPECT_EQ (full.getBounds(), juce::Rectangle<float> (10.0f, 0.0f, 280.0f, 100.0f));
    }
}
