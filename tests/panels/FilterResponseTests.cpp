/*
 * The tests check the filter display's curve in two stages: logMagnitude gives the base-10
 * logarithm of the gain at a frequency, and curveY turns it into a height in pixels. responsePath
 * joins both into the drawn path, which must stay finite and inside the component even where the
 * gain is infinite. The last test covers the mapping between knob values, drawn frequencies and
 * mouse drags.
 */
#include "editor/displays/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using namespace FilterResponse;

    // A gain of 1 has logarithm 0 and sits on the middle line, y = 40. One decade up or down is a
    // further 40 pixels, which reaches an edge.
    constexpr int height = 80;
    constexpr float middle = height / 2;

    TEST (FilterResponse, LowPassWithoutResonanceIsFlatBelowAndAQuarterAtTheCutoff)
    {
        const double fc = 0.5;
        EXPECT_NEAR (curveY (logMagnitude (fc / 100.0, fc, 0.0, lowPass), height), middle, 0.01);
        EXPECT_NEAR (std::pow (10.0, logMagnitude (fc, fc, 0.0, lowPass)), 0.25, 1e-12);
        // A gain of 0.25 has the logarithm -0.60206, so the curve lies 0.60206 * 40 = 24.08 pixels
        // below the middle, at about y = 64.08.
        EXPECT_NEAR (curveY (logMagnitude (fc, fc, 0.0, lowPass), height), middle + 0.60206f * middle, 1e-3);
        // Far above the cutoff the curve falls to the bottom edge and stays there.
        EXPECT_FLOAT_EQ (curveY (logMagnitude (fc * 100.0, fc, 0.0, lowPass), height), (float) height);
    }

    TEST (FilterResponse, ResonancePassesTheMiddleAtTheCutoffAndPeaksAboveIt)
    {
        const double fc = 0.3;
        // At q = 0.75 the gain at the cutoff is exactly 1. More resonance lifts it above 1, which
        // means a smaller y.
        EXPECT_NEAR (curveY (logMagnitude (fc, fc, 0.75, lowPass), height), middle, 1e-4);
        EXPECT_LT (curveY (logMagnitude (fc, fc, 0.9, lowPass), height), middle);
    }

    TEST (FilterResponse, HighPassMirrorsLowPassAndBandPassAveragesThem)
    {
        const double fc = 0.4;
        for (double q : { 0.0, 0.3, 0.75 })
            for (double ratio : { 0.05, 0.5, 0.9, 1.0, 1.5, 4.0 })
            {
                const double low = logMagnitude (fc * ratio, fc, q, lowPass);
                // Mirroring is around the cutoff on a logarithmic axis: with ratio 4 the low-pass
                // at 1.6 equals the high-pass at 0.1.
                EXPECT_NEAR (logMagnitude (fc / ratio, fc, q, highPass), low, 1e-9) << "q " << q << " ratio " << ratio;
                const double band = logMagnitude (fc * ratio, fc, q, bandPass);
                // Averaging the logarithms makes the band-pass gain the geometric mean of the
                // other two.
                EXPECT_NEAR (band, (low + logMagnitude (fc * ratio, fc, q, highPass)) / 2.0, 1e-9);
                EXPECT_NEAR (band, logMagnitude (fc / ratio, fc, q, bandPass), 1e-9);  // symmetric on the log axis
            }
    }

    TEST (FilterResponse, CurveStaysFiniteAndOnTheComponentAtThePoleAndTheExtremes)
    {
        constexpr int width = 100;
        // A cutoff exactly on a drawn column puts the pole of q = 1 onto a sampled point.
        const double poleCutoff = (float) std::pow (10.0, 50.0 / width) / 10.0f;
        // Column 50 of 100 stands for 10^0.5 / 10, about 0.316. The cutoff is computed in float so
        // that it can equal the drawn frequency exactly; a tiny difference would give a large but
        // finite gain and miss the pole.
        EXPECT_TRUE (std::isinf (logMagnitude (poleCutoff, poleCutoff, 1.0, lowPass)));
        EXPECT_FLOAT_EQ (curveY (logMagnitude (poleCutoff, poleCutoff, 1.0, lowPass), height), 0.0f);

        for (double fc : { displayCutoff (0.001, 1.0), poleCutoff, 1.0 })
            for (double q : { 0.0, 1.0 })
                for (int type : { lowPass, highPass, bandPass })
                {
                    const auto path = responsePath (width, height, fc, q, type);
                    int points = 0;
                    for (juce::Path::Iterator it (path); it.next();)
                    {
                        ++points;
                        EXPECT_TRUE (std::isfinite (it.x1) && std::isfinite (it.y1));
                        EXPECT_GE (it.y1, 0.0f);
                        EXPECT_LE (it.y1, (float) height);
                    }
                    // The path has 101 elements for a width of 100, whatever the cutoff, resonance
                    // and type.
                    EXPECT_EQ (points, width + 1) << "fc " << fc << " q " << q << " type " << type;
                }
        // A width of one pixel leaves no curve to draw.
        EXPECT_TRUE (responsePath (1, height, 0.5, 0.3, lowPass).isEmpty());
    }

    TEST (FilterResponse, CurveStartsBelowTheLeftEdgeUnlessItStartsOnTheBottom)
    {
        const auto flatPath = responsePath (100, height, 1.0, 0.3, lowPass);
        // The iterator refers to the path without copying it, so the path needs a named variable
        // that outlives it.
        juce::Path::Iterator flat (flatPath);
        ASSERT_TRUE (flat.next());
        EXPECT_EQ (juce::Point<float> (flat.x1, flat.y1), juce::Point<float> (-20.0f, (float) height));

        // A high-pass far above the lowest drawn frequency starts on the bottom edge itself.
        const auto onBottomPath = responsePath (100, height, 1.0, 0.0, highPass);
        juce::Path::Iterator onBottom (onBottomPath);
        ASSERT_TRUE (onBottom.next());
        EXPECT_EQ (juce::Point<float> (onBottom.x1, onBottom.y1), juce::Point<float> (0.0f, (float) height));
    }

    TEST (FilterResponse, DisplayCutoffAndDragMapping)
    {
        EXPECT_NEAR (displayCutoff (0.0, 1.0), 0.1, 1e-12);
        EXPECT_NEAR (displayCutoff (1.0, 1.0), 1.0, 1e-12);
        // The knob's range covers one decade logarithmically, from 0.1 to 1, so its middle is
        // 10^0.5 / 10 and not 0.55.
        EXPECT_NEAR (displayCutoff (0.5, 1.0), std::sqrt (10.0) / 10.0, 1e-12);

        EXPECT_DOUBLE_EQ (cutoffAfterDrag (0.2, 300.0f, 300), 1.2);  // a full-width drag adds 1; the knob clamps
        // The drag is taken as a share of the width: -75 / 300 = -0.25, and 0.6 becomes 0.35.
        EXPECT_DOUBLE_EQ (cutoffAfterDrag (0.6, -75.0f, 300), 0.35);
        EXPECT_DOUBLE_EQ (resonanceAfterDrag (0.3, -40.0f, 80), 0.8); // dragging up raises the resonance
        // With no width or height the value stays as it was.
        EXPECT_DOUBLE_EQ (cutoffAfterDrag (0.6, 10.0f, 0), 0.6);
        EXPECT_DOUBLE_EQ (resonanceAfterDrag (0.3, 10.0f, 0), 0.3);
    }
}
