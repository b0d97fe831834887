#include "effects/DistortionCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace
{
    struct CurveCase
    {
        int mode;
        float drive, threshold, input;
        double expected;
    };

    std::ostream& operator<< (std::ostream& os, const CurveCase& c)
    {
        return os << "mode " << c.mode << " drive " << c.drive << " threshold " << c.threshold << " input " << c.input;
    }

    class DistortionCurve : public ::testing::TestWithParam<CurveCase> {};

    TEST_P (DistortionCurve, ShapesInputAsTabled)
    {
        const auto& c = GetParam();
        const float y = DistortionCurves::shape (c.mode, c.input, c.drive, c.threshold);
        EXPECT_NEAR (y, c.expected, 2.0e-6 + 2.0e-5 * std::abs (c.expected));
    }

    // Expected values evaluated from the curve formulas in double precision.
    INSTANTIATE_TEST_SUITE_P (EveryMode, DistortionCurve, ::testing::Values (
        // Bypass and modes outside the table pass the input through.
        CurveCase { 0, 50.0f, 0.5f, 0.7f, 0.7 },
        CurveCase { 12, 50.0f, 0.5f, -1.7f, -1.7 },
        CurveCase { -1, 50.0f, 0.5f, 0.3f, 0.3 },
        // AnalogClip 1 and 2.
        CurveCase { 1, 1.0f, 1.0f, 0.5f, 0.15980851286806766 },
        CurveCase { 1, 100.0f, 0.5f, 0.1f, 0.1515495711376136 },
        CurveCase { 2, 100.0f, 1.0f, 0.25f, 0.2914446945406659 },
        CurveCase { 2, 30.0f, 0.4f, -0.6f, -0.11223191026141065 },
        // Hard Clip: at threshold 0.02 anything beyond ±1/(0.5 + 9.5 (D - 1)/99) clips to ±0.1.
        CurveCase { 3, 100.0f, 0.02f, 0.5f, 0.1 },
        CurveCase { 3, 100.0f, 0.02f, -0.5f, -0.1 },
        CurveCase { 3, 100.0f, 0.02f, 0.05f, 0.05 },
        CurveCase { 3, 1.0f, 0.02f, 0.4f, 0.02 },
        CurveCase { 3, 1.0f, 1.0f, 0.4f, 0.1 },
        // Hard Analog.
        CurveCase { 4, 2.0f, 0.8f, 0.3f, 0.030733450914802247 },
        CurveCase { 4, 100.0f, 1.0f, -0.02f, -0.09640275800758169 },
        // Rectifier: at threshold 1 negative values are mirrored; below, only beyond -r.
        CurveCase { 5, 1.0f, 1.0f, -0.3f, 0.03 },
        CurveCase { 5, 1.0f, 1.0f, 0.3f, 0.03 },
        CurveCase { 5, 1.0f, 0.51f, -0.3f, -0.03 },
        CurveCase { 5, 1.0f, 0.51f, -0.8f, -0.02 },
        // FoldBack: threshold 1 folds 0.5 to -0.1; the drive plays no part.
        CurveCase { 6, 50.0f, 1.0f, 0.5f, -0.1 },
        CurveCase { 6, 1.0f, 1.0f, 0.5f, -0.1 },
        CurveCase { 6, 50.0f, 1.0f, 0.1f, 0.1 },
        CurveCase { 6, 50.0f, 1.0f, -0.5f, 0.1 },
        CurveCase { 6, 50.0f, 0.5f, 1.0f, 0.4 },
        CurveCase { 6, 50.0f, 0.3f, -2.5f, 0.7 },
        // Non Linear 1, inside its range.
        CurveCase { 7, 100.0f, 1.0f, 0.5f, 0.0995 },
        CurveCase { 7, 1.0f, 1.0f, 0.5f, 0.0005 },
        CurveCase { 7, 75.0f, 0.6f, -2.0f, -0.07238866396761132 },
        CurveCase { 7, 50.5f, 1.0f, 3.0f, 0.3 },
        // Sqr root.
        CurveCase { 8, 100.0f, 1.0f, 0.1f, 0.08 },
        CurveCase { 8, 100.0f, 1.0f, -0.5f, -0.1 },
        CurveCase { 8, 60.0f, 0.9f, -0.2f, -0.07669710738347134 },
        CurveCase { 8, 1.0f, 1.0f, 0.5f, 0.0 },
        // Non Linear 2: at drive 1 the knee is at 1, inside it x · H, beyond it ±H.
        CurveCase { 9, 1.0f, 0.7f, 0.5f, 0.35 },
        CurveCase { 9, 1.0f, 0.7f, 1.5f, 0.7 },
        CurveCase { 9, 1.0f, 0.7f, -3.0f, -0.7 },
        CurveCase { 9, 100.0f, 1.0f, 0.5f, 0.4000359982398016 },
        CurveCase { 9, 70.0f, 0.8f, -0.9f, -0.517929150811841 },
        // Waveshaper 1 and 2.
        CurveCase { 10, 1.0f, 1.0f, 0.5f, 0.01983626456663088 },
        CurveCase { 10, 100.0f, 1.0f, -1.0f, -0.07640853732824128 },
        CurveCase { 10, 50.0f, 0.5f, 2.0f, 0.025 },
        CurveCase { 10, 100.0f, 1.0f, -5.0f, -0.05046657287321121 },
        CurveCase { 11, 1.0f, 1.0f, 0.5f, 0.0044375 },
        CurveCase { 11, 100.0f, 0.5f, -0.1f, -0.007 }));

    // Where a curve would leave the finite range, it holds its limit instead.
    INSTANTIATE_TEST_SUITE_P (FiniteLimits, DistortionCurve, ::testing::Values (
        // Non Linear 1 below mid drive: the pole sits just above |x| = 1; the curve saturates at ±H/10 there.
        CurveCase { 7, 1.0f, 1.0f, 1.0f, 0.1 },
        CurveCase { 7, 1.0f, 1.0f, 1.00505f, 0.1 },
        CurveCase { 7, 1.0f, 1.0f, -1.00505f, -0.1 },
        CurveCase { 7, 1.0f, 0.5f, 1.0e6f, 0.05 },
        CurveCase { 7, 30.0f, 1.0f, -1.0e30f, -0.1 },
        // Above mid drive the curve is bounded by (1 + k)/k.
        CurveCase { 7, 100.0f, 1.0f, 1.0e30f, 0.1 * 199.0 / 198.0 },
        // Waveshaper 1 beyond the range of the exponentials tends to ±H/20.
        CurveCase { 10, 100.0f, 1.0f, 30.0f, 0.05 },
        CurveCase { 10, 100.0f, 1.0f, -30.0f, -0.05 },
        CurveCase { 10, 100.0f, 0.4f, 1.0e30f, 0.02 },
        CurveCase { 10, 1.0f, 1.0f, -1.0e30f, -0.05 },
        // Non Linear 2 at full drive flattens huge inputs onto its knee.
        CurveCase { 9, 100.0f, 1.0f, 1.0e30f, 1.0e-4 }));

    TEST (DistortionCurves, NonLinear1StaysMonotoneAndFiniteAcrossThePole)
    {
        for (float drive : { 1.0f, 10.0f, 25.0f, 50.0f })
        {
            float previous = DistortionCurves::shape (7, 0.0f, drive, 1.0f);

            for (float x = 0.001f; x < 3.0f; x += 0.001f)
            {
                const float y = DistortionCurves::shape (7, x, drive, 1.0f);
                ASSERT_TRUE (std::isfinite (y)) << "drive " << drive << " x " << x;
                ASSERT_GE (y, previous) << "drive " << drive << " x " << x;
                ASSERT_LE (y, 0.1f + 1.0e-6f) << "drive " << drive << " x " << x;
                previous = y;
            }
        }
    }

    TEST (DistortionCurves, EveryModeIsFiniteForLargeInputs)
    {
        for (int mode = 0; mode < DistortionCurves::modeCount; ++mode)
            for (float drive : { 1.0f, 50.5f, 100.0f })
                for (float threshold : { 0.02f, 1.0f })
                    for (float x : { -1.0e6f, -100.0f, -1.0f, 0.0f, 1.0f, 100.0f, 1.0e6f })
                        EXPECT_TRUE (std::isfinite (DistortionCurves::shape (mode, x, drive, threshold)))
                            << "mode " << mode << " drive " << drive << " threshold " << threshold << " x " << x;
    }
}
