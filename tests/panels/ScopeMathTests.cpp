/*
 * Pins the arithmetic behind the scope: where a sample lands in a display of a given size, and how
 * the clip indicator's peak and opacity change from one repaint to the next.
 */
#include "editor/displays/ScopeMath.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    using namespace ScopeMath;

    TEST (ScopeMath, SamplesSpanTheDisplay)
    {
        EXPECT_EQ (sampleX (0, 1024, 267), 0);
        EXPECT_EQ (sampleX (1023, 1024, 267), 267);
        // 1024 samples have 1023 steps between them, so sample 512 lies at 512 * 267 / 1023 =
        // 133.6, cut to pixel 133.
        EXPECT_EQ (sampleX (512, 1024, 267), 133);
        EXPECT_FLOAT_EQ (sampleY (0.0f, 111), 55.0f);
        EXPECT_FLOAT_EQ (sampleY (0.5f, 111), 0.0f);    // an output sample of 1/6 reaches the top
        EXPECT_FLOAT_EQ (sampleY (-0.5f, 111), 110.0f);
    }

    TEST (ScopeMath, ClipIndicatorFadesByOneHundredthPerRepaint)
    {
        const auto first = fadeClip (0.005f);
        EXPECT_FLOAT_EQ (first.peak, -0.005f);
        EXPECT_FLOAT_EQ (first.alpha, 0.295f);
        // The returned peak is the input of the next repaint. Opacity is the lowered peak plus
        // 0.3, here -0.005 + 0.3 = 0.295, and a peak no longer above zero ends the fade.
        const auto second = fadeClip (first.peak);
        EXPECT_EQ (second.peak, 0.0f);
        EXPECT_EQ (second.alpha, 0.0f);

        EXPECT_FLOAT_EQ (fadeClip (2.0f).alpha, 1.0f);           // a large excess is fully opaque
        EXPECT_FLOAT_EQ (fadeClip (0.5f).alpha, 0.79f);
        EXPECT_EQ (fadeClip (0.0f).alpha, 0.0f);

        // An excess of 1 fades out within 101 repaints, about three seconds at 30 ms.
        float peak = 1.0f;
        int repaints = 0;
        // The cap of 1000 keeps a fade that never ends from hanging the test.
        while (fadeClip (peak).alpha > 0.0f && repaints < 1000)
        {
            peak = fadeClip (peak).peak;
            ++repaints;
        }
        EXPECT_NEAR (repaints, 101, 1);
    }
}
