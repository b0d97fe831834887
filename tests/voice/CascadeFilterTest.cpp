#include "voice/CascadeFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double twoPi = 6.283185307179586;

CascadeFilter makeFilter (double cutoff, double q, int type)
{
    CascadeFilter filter;
    filter.type = type;
    filter.q = q;
    filter.setCutoff (cutoff);
    return filter;
}

// Peak of the filter output over the last half of `samples` samples of a sine.
double settledPeak (CascadeFilter& filter, double cyclesPerSample, int samples = 20000)
{
    double peak = 0.0;
    for (int n = 0; n < samples; ++n)
    {
        const auto y = filter.process (std::sin (twoPi * cyclesPerSample * n));
        if (n >= samples / 2)
            peak = std::max (peak, std::abs (y));
    }
    return peak;
}

// Angle of the resonant pole pair of the first two stages.
double resonanceCyclesPerSample (double g, double q)
{
    const auto trace = 2.0 - 2.0 * g + g * q * (2.0 - g);
    const auto det = (1.0 - g) * (1.0 - g) + g * q * (2.0 - g);
    return std::acos (trace / (2.0 * std::sqrt (det))) / twoPi;
}
} // namespace

TEST (CascadeFilter, StartsAtCutoff099AndQ03)
{
    CascadeFilter filter;
    EXPECT_DOUBLE_EQ (filter.cutoff, 0.99);
    EXPECT_DOUBLE_EQ (filter.q, 0.3);
    EXPECT_EQ (filter.type, CascadeFilter::lowPass);
    EXPECT_NEAR (filter.feedback, 30.3, 1.0e-9);

    // The feedback uses the clamped cutoff.
    filter.setCutoff (1.01);
    EXPECT_NEAR (filter.feedback, 30.3, 1.0e-9);
    filter.setCutoff (0.0005);
    EXPECT_NEAR (filter.feedback, 0.3 + 0.3 / 0.99, 1.0e-12);
    filter.setQ (1.0);
    EXPECT_NEAR (filter.feedback, 1.0 + 1.0 / 0.99, 1.0e-12);
}

TEST (CascadeFilter, TypesSplitDcAndHighFrequencies)
{
    struct Case { int type; double dcGain; double nyquistGainMax; };
    const Case cases[] = { { CascadeFilter::lowPass, 1.0, 0.01 }, { CascadeFilter::highPass, 0.0, 2.0 }, { CascadeFilter::bandPass, 0.0, 2.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto filter = makeFilter (0.05, 0.3, c.type);
        double y = 0.0;
        for (int n = 0; n < 20000; ++n)
            y = filter.process (0.5);
        EXPECT_NEAR (y, 0.5 * c.dcGain, 1.0e-6);

        filter.reset();
        EXPECT_LT (settledPeak (filter, 0.45), c.nyquistGainMax);
    }

    // The high-pass keeps the high frequencies the low-pass removes.
    auto highPass = makeFilter (0.05, 0.3, CascadeFilter::highPass);
    EXPECT_GT (settledPeak (highPass, 0.45), 0.95);

    auto other = makeFilter (0.5, 0.3, 7);
    EXPECT_EQ (other.process (1.0), 0.0);
}

TEST (CascadeFilter, ResonancePeaksAtThePoleAngle)
{
    const auto g = 0.3, q = 0.9;
    auto filter = makeFilter (g, q, CascadeFilter::lowPass);
    const auto atResonance = settledPeak (filter, resonanceCyclesPerSample (g, q));
    filter.reset();
    const auto belowResonance = settledPeak (filter, resonanceCyclesPerSample (g, q) / 4.0);

    EXPECT_GT (atResonance, 3.0);
    EXPECT_GT (atResonance, 3.0 * belowResonance);
}

// Full resonance puts the poles on the unit circle for every cutoff: a tone at the pole angle
// grows without end. The state limit holds it.
TEST (CascadeFilter, FullResonanceDrivenAtItsPoleStaysBounded)
{
    for (const auto cutoff : { 0.05, 0.5, 0.99 })
    {
        SCOPED_TRACE (cutoff);
        auto filter = makeFilter (cutoff, 1.0, CascadeFilter::bandPass);
        const auto f = resonanceCyclesPerSample (filter.clampedCutoff(), 1.0);

        double peak = 0.0;
        for (int n = 0; n < 48000 * 30; ++n)
        {
            const auto y = filter.process (std::sin (twoPi * f * n));
            ASSERT_TRUE (std::isfinite (y));
            peak = std::max (peak, std::abs (y));
        }
        EXPECT_GT (peak, 1000.0); // it did run away ...
        EXPECT_LE (peak, 2.0 * CascadeFilter::stateLimit); // ... and was held
    }
}

// Fast cutoff switching pumps energy into the loop even below full resonance; unguarded, the
// state overflows within a second.
TEST (CascadeFilter, FastCutoffSwitchingStaysBoundedForEveryType)
{
    for (const auto type : { 0, 1, 2 })
    {
        SCOPED_TRACE (type);
        auto filter = makeFilter (0.99, 0.9, type);
        double peak = 0.0;
        for (int n = 0; n < 48000 * 5; ++n)
        {
            filter.setCutoff ((n / 24) % 2 == 0 ? 0.01 : 0.99);
            const auto y = filter.process (0.6 * std::sin (twoPi * 220.0 / 48000.0 * n));
            ASSERT_TRUE (std::isfinite (y));
            peak = std::max (peak, std::abs (y));
        }
        EXPECT_LE (peak, 2.0 * CascadeFilter::stateLimit + 1.0);
    }
}

TEST (CascadeFilter, RecoversFromANonFiniteState)
{
    auto filter = makeFilter (0.5, 0.5, CascadeFilter::lowPass);
    filter.stage2 = std::numeric_limits<double>::quiet_NaN();

    EXPECT_TRUE (std::isfinite (filter.process (0.25)));
    double y = 0.0;
    for (int n = 0; n < 1000; ++n)
        y = filter.process (0.25);
    EXPECT_NEAR (y, 0.25, 1.0e-6);

    filter.process (std::numeric_limits<double>::infinity());
    EXPECT_TRUE (std::isfinite (filter.stage1) && std::isfinite (filter.stage4));
}
