// Every buffer-based effect at the common sample rates, run past the end of its history buffer with extreme
// settings: reads stay inside the buffers (checked by the sanitizer build) and the output stays finite and bounded.
#include "EffectTestSignals.h"
#include "effects/CombFilter.h"
#include "effects/PitchShifter.h"
#include "effects/Vibrato.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace effect_test;

namespace
{
// A saw over the full range the effect LFOs reach (their ramps overshoot 1 by pi / 3.14).
struct OvershootingSaw
{
    // Cycles per sample, that is the frequency divided by the sample rate.
    double increment;
    double phase = 0.0;

    double operator()()
    {
        // The phase advances before it is read and wraps within 0 to 1, so the results run from
        // about -1.0005 up to just under 1.0005. That small excess pushes the delays slightly past
        // their nominal limits.
        phase = std::fmod (phase + increment, 1.0);
        return (2.0 * phase - 1.0) * M_PI / 3.14;
    }
};

struct DelayLineSampleRateSweep : testing::TestWithParam<double>
{
    double rate() const { return GetParam(); }

    // Slightly more than the five-second history, in blocks of changing size.
    template <typename ProcessBlock>
    float runPastTheHistory (ProcessBlock&& processBlock)
    {
        // At 44.1 kHz this makes 229500 samples, 9000 more than the history holds, so the write
        // position wraps while the effect is running.
        const int total = (int) (5.0 * rate()) + 9000;
        const auto source = noise (4096, 11);
        std::array<std::vector<float>, 2> block { std::vector<float> (1024), std::vector<float> (1024) };
        // One round of sizes is 1522 samples, so blocks start at shifting places in the history
        // and a wrap can fall inside a block. The largest size must not exceed the 1024 samples
        // allocated above.
        const std::array<int, 4> sizes { 1024, 17, 480, 1 };
        float peak = 0.0f;

        for (int done = 0, k = 0; done < total; ++k)
        {
            const int n = sizes[(size_t) k % sizes.size()];
            for (int i = 0; i < n; ++i)
            {
                // The source repeats every 4096 samples, counted over the whole run and not per
                // block, so the signal stays continuous across blocks.
                block[0][(size_t) i] = source[(size_t) (done + i) % source.size()];
                block[1][(size_t) i] = -block[0][(size_t) i];
            }

            float* channels[] = { block[0].data(), block[1].data() };
            processBlock (channels, n, k);

            for (const auto& channel : block)
                for (int i = 0; i < n; ++i)
                {
                    // Infinity stands for failure, as it exceeds any bound the callers test.
                    // Without the early return a NaN would be lost, because std::max keeps the old
                    // peak when compared with it.
                    if (! std::isfinite (channel[(size_t) i]))
                        return INFINITY;
                    peak = std::max (peak, std::abs (channel[(size_t) i]));
                }
            done += n;
        }
        return peak;
    }
};
} // namespace

TEST_P (DelayLineSampleRateSweep, CombFilterAtMaximumDelayAndDepth)
{
    CombFilter comb;
    comb.prepare (rate());
    // Dividing by the rate keeps the LFO at 3 Hz at each sample rate, about 15 cycles over the
    // five seconds.
    OvershootingSaw lfo { 3.0 / rate() };
    const float peak = runPastTheHistory ([&] (float* const* ch, int n, int) { comb.process (ch, 2, n, 10.0f, 1.0f, lfo); });
    EXPECT_LE (peak, 3.0f);
    // The lower limit keeps a silent or nearly silent filter from passing the bound above.
    EXPECT_GT (peak, 1.0f);
}

TEST_P (DelayLineSampleRateSweep, PitchShifterAcrossItsRange)
{
    PitchShifter shifter;
    shifter.prepare (rate());
    const std::array<PitchShifter::Settings, 5> settings { { { 3.0f, 0, 0, 0, 0 },
                                                             { -3.0f, 0, 0, 0, 0 },
                                                             { 0, 0, 1.0f, 3.0f, 12.0f },
                                                             { 0, 0, 1.0f, -3.0f, -12.0f },
                                                             { 0, 1.0f, 0, 0, 0 } } };
    const float peak = runPastTheHistory ([&] (float* const* ch, int n, int k) {
        // Each setting lasts 64 blocks, or 24352 samples, on the same shifter, so the changes
        // happen in mid-signal. Blocks 0 to 63 use the first setting, 64 to 127 the second, and
        // block 320 returns to the first; the shortest run still reaches all five.
        shifter.process (ch, 2, n, settings[(size_t) (k / 64) % settings.size()]);
    });
    EXPECT_LE (peak, 1.0f);
    EXPECT_GT (peak, 0.5f);
}

TEST_P (DelayLineSampleRateSweep, VibratoAtFullWidth)
{
    Vibrato vibrato;
    vibrato.prepare (rate());
    OvershootingSaw lfo { 40.0 / rate() };
    const float peak = runPastTheHistory ([&] (float* const* ch, int n, int) { vibrato.process (ch[0], ch[1], n, 1.0f, lfo); });
    // A moving delay picks samples from the past and should not raise the level above that of the
    // source.
    EXPECT_LE (peak, 1.0f);
    EXPECT_GT (peak, 0.5f);
}

INSTANTIATE_TEST_SUITE_P (Rates, DelayLineSampleRateSweep, testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                          [] (const auto& p) { return std::to_string ((int) p.param); });
