// Buffer-based effects driven directly, with the LFO replaced by fixed values.
#include "EffectTestSignals.h"
#include "effects/CombFilter.h"
#include "effects/PitchShifter.h"
#include "effects/Vibrato.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace effect_test;

namespace
{
constexpr double rate = 44100.0;

// Feeds a mono signal through a stereo effect in blocks, left and right identical; returns the left output.
std::vector<float> runStereo (const std::vector<float>& input, int blockSize,
                              const std::function<void (float* const*, int)>& processBlock)
{
    // The effects write in place, so they get copies and the caller's input stays intact for
    // comparison.
    std::vector<float> left (input), right (input);
    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        // The last block may be shorter: 44100 samples in blocks of 512 end with one of 68.
        const int n = (int) std::min ((size_t) blockSize, input.size() - start);
        float* channels[] = { left.data() + start, right.data() + start };
        processBlock (channels, n);
        // EXPECT is needed here because a failed ASSERT returns without a value, which a function
        // returning a vector cannot do.
        for (size_t i = start; i < start + (size_t) n; ++i)
            EXPECT_EQ (left[i], right[i]) << "channels diverged at " << i;
    }
    return left;
}

auto constantLfo (double value)
{
    return [value] { return value; };
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
struct PitchCase
{
    // Becomes part of the test's name, so it must be unique within the suite and use only letters,
    // digits and underscores.
    const char* name;
    PitchShifter::Settings settings;
    double expectedRatio;
};

class PitchShifterFrequency : public testing::TestWithParam<PitchCase> {};

TEST_P (PitchShifterFrequency, ScalesTheMeasuredFrequencyOfASine)
{
    // 440 Hz fits a whole number of cycles into the 100 ms window, so the taps join without phase jumps.
    const auto input = sine (440.0, rate, (int) rate);
    PitchShifter shifter;
    shifter.prepare (rate);

    const auto out = runStereo (input, 512, [&] (float* const* ch, int n) { shifter.process (ch, 2, n, GetParam().settings); });

    // Measuring starts at 0.2 s, two windows in, so the silence before the input no longer reaches
    // the taps. The peak is checked as well because a wrong tap gain could leave the frequency
    // correct.
    const double measured = zeroCrossingFrequency (out, (size_t) (0.2 * rate), out.size(), rate);
    EXPECT_NEAR (measured, 440.0 * GetParam().expectedRatio, 1.0);
    EXPECT_NEAR (peakAbs (out, (size_t) (0.2 * rate), out.size()), 0.5f, 0.02f);
}

// The first setting shifts in octaves, so 0.5 gives 2^0.5. With the third at 1 it is ignored, and
// the fourth (octaves) and fifth (semitones) add up instead: -1 and 7 give 2^(-1 + 7/12) =
// 2^(-5/12).
INSTANTIATE_TEST_SUITE_P (
    Modes, PitchShifterFrequency,
    testing::Values (PitchCase { "OctaveUp", { 1.0f, 0, 0, 0, 0 }, 2.0 },
                     PitchCase { "OctaveDown", { -1.0f, 0, 0, 0, 0 }, 0.5 },
                     PitchCase { "HalfOctaveUp", { 0.5f, 0, 0, 0, 0 }, std::sqrt (2.0) },
                     PitchCase { "MusicalFine12", { 0, 0, 1.0f, 0, 12.0f }, 2.0 },
                     PitchCase { "MusicalFifth", { 0, 0, 1.0f, 0, 7.0f }, std::pow (2.0, 7.0 / 12.0) },
                     PitchCase { "MusicalOctaveDownPlusFifth", { 0, 0, 1.0f, -1.0f, 7.0f }, std::pow (2.0, -5.0 / 12.0) },
                     PitchCase { "MusicalFineMinus12", { 0, 0, 1.0f, 0, -12.0f }, 0.5 },
                     PitchCase { "MusicalIgnoresPlainValue", { 2.0f, 0, 1.0f, 1.0f, 0 }, 2.0 }),
    [] (const auto& p) { return std::string (p.param.name); });

TEST (PitchShifter, PassThroughRestoresTheInputExactly)
{
    const auto input = noise ((int) rate / 2);

    // Both settings ask for no shift: the second turns the musical mode on with zero octaves and
    // semitones, so its 1.5 must have no effect. The output must then equal the input bit for bit,
    // with no delay.
    for (const PitchShifter::Settings settings : { PitchShifter::Settings { 0, 0, 0, 0, 0 },
                                                   PitchShifter::Settings { 1.5f, 0, 1.0f, 0, 0 } })
    {
        PitchShifter shifter;
        shifter.prepare (rate);
        const auto out = runStereo (input, 333, [&] (float* const* ch, int n) { shifter.process (ch, 2, n, settings); });
        EXPECT_EQ (out, input);
    }
}

TEST (PitchShifter, SlideWithoutShiftDelaysByHalfTheWindow)
{
    // The taps stay at their prepared phases: tap 0 silent at no delay, tap 1 at full gain 50 ms behind.
    const auto input = noise ((int) rate / 2);
    PitchShifter shifter;
    shifter.prepare (rate);
    // The non-zero second setting sends the signal through the taps even though the pitch is
    // unchanged; with all zeros it would pass straight through as in the test above.
    const PitchShifter::Settings settings { 0, 0.5f, 0, 0, 0 };

    const auto out = runStereo (input, 256, [&] (float* const* ch, int n) { shifter.process (ch, 2, n, settings); });

    // 0.05 s at 44100 Hz is 2205 samples, a whole number, so the delayed noise can be compared
    // exactly.
    const int delay = (int) (0.05 * rate);
    for (int n = 0; n < delay; ++n)
        ASSERT_EQ (out[(size_t) n], 0.0f) << n;
    for (size_t n = (size_t) delay + 1; n < out.size(); ++n)
        ASSERT_EQ (out[n], input[n - (size_t) delay]) << n;
    // Without a shift the phases must not creep, even by rounding, or the delay would drift.
    EXPECT_EQ (shifter.getTapPhase (0), 0.0);
    EXPECT_EQ (shifter.getTapPhase (1), 0.5);
}

TEST (PitchShifter, PrepareRewindsTheTapsAndClearsTheHistory)
{
    PitchShifter shifter;
    shifter.prepare (rate);
    auto input = sine (440.0, rate, 4096);
    float* channels[] = { input.data(), input.data() };
    // Both pointers name the same buffer, so the channel count is 1; with 2 the samples would be
    // processed twice.
    shifter.process (channels, 1, 4096, { 1.0f, 0, 0, 0, 0 });
    // Makes sure the taps have moved, since otherwise the checks after the second prepare would
    // prove nothing.
    ASSERT_NE (shifter.getTapPhase (0), 0.0);

    shifter.prepare (48000.0);
    EXPECT_EQ (shifter.getTapPhase (0), 0.0);
    EXPECT_EQ (shifter.getTapPhase (1), 0.5);

    std::vector<float> silence (4096, 0.0f);
    float* silent[] = { silence.data(), silence.data() };
    // The audible tap reads half a window back, 2400 samples at 48 kHz, so the start of this block
    // is taken from the history, where any leftover sine would show up as a peak.
    shifter.process (silent, 1, 4096, { 0, 0.5f, 0, 0, 0 });
    EXPECT_EQ (peakAbs (silence, 0, silence.size()), 0.0f);
}

// ---------------------------------------------------------------------------------------------------------------
TEST (CombFilter, ZeroDelayTriplesTheInput)
{
    const auto input = noise (10000);
    CombFilter comb;
    comb.prepare (rate);

    // The LFO scales the delay by a factor, so a delay of 0 stays 0 whatever depth and LFO are.
    // The echo then falls on the input itself: 2x + x = 3x.
    const auto out = runStereo (input, 480, [&] (float* const* ch, int n) { comb.process (ch, 2, n, 0.0f, 0.5f, constantLfo (0.8)); });

    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_FLOAT_EQ (out[n], 3.0f * input[n]) << n;
}

// The history wraps after five seconds; a read across the wrap must find the sample a whole turn
// back, whether the block that reads it starts just before the wrap or just after it.
TEST (CombFilter, ReadsAcrossTheHistoryWrapAsAnywhereElse)
{
    // The extra 4000 samples run past the wrap; the check below starts 6000 before the end, so it
    // covers 2000 samples before the wrap and 4000 after it.
    const int total = (int) (CombFilter::historySeconds * rate) + 4000;
    const auto input = noise (total);

    // With the wrap at 5 * 44100 = 220500, blocks of 7 start one exactly there, blocks of 512
    // cross it 340 samples in, and blocks of 1000 halfway.
    for (const int block : { 7, 512, 1000 })
    {
        CombFilter comb;
        comb.prepare (rate);
        const auto out = runStereo (input, block, [&] (float* const* ch, int n) { comb.process (ch, 2, n, 5.0f, 0.0f, constantLfo (1.0)); });

        // The delay has settled on 50 samples long before the wrap.
        for (size_t n = (size_t) total - 6000; n < out.size(); ++n)
            ASSERT_NEAR (out[n], 2.0f * input[n] + input[n - 50], 1e-6f) << "blocks of " << block << ", sample " << n;
    }
}

TEST (CombFilter, FixedDelayAddsTheInputFiftySamplesEarlierToTwiceTheInput)
{
    const int total = (int) rate;
    const auto input = noise (total);
    CombFilter comb;
    comb.prepare (rate);
    // Settle the delay smoother on 5 before measuring (it starts from 0 and ramps for 0.5 s).
    std::vector<float> warmUp (total, 0.0f);
    float* warm[] = { warmUp.data(), warmUp.data() };
    // Warming up with silence settles the delay yet leaves only zeros in the history, so no
    // earlier signal mixes into the measured output.
    comb.process (warm, 2, total, 5.0f, 0.0f, constantLfo (1.0));

    const auto out = runStereo (input, 512, [&] (float* const* ch, int n) { comb.process (ch, 2, n, 5.0f, 0.0f, constantLfo (1.0)); });

    for (size_t n = 50; n < out.size(); ++n)
        ASSERT_NEAR (out[n], 2.0f * input[n] + input[n - 50], 1e-6f) << n;
}

TEST (CombFilter, LfoScalesTheDelayByOnePlusDepthTimesLfo)
{
    // delay 2, depth 0.5: lfo 1 gives 30 samples, lfo -1 gives 10, lfo 0.5 gives 25.
    for (const auto& [lfo, expectedDelay] : { std::pair { 1.0, 30 }, std::pair { -1.0, 10 }, std::pair { 0.5, 25 } })
    {
        // A fresh filter for each LFO value keeps the previous round's noise out of the history.
        CombFilter comb;
        comb.prepare (rate);
        std::vector<float> warmUp ((size_t) rate, 0.0f);
        float* warm[] = { warmUp.data(), warmUp.data() };
        comb.process (warm, 2, (int) rate, 2.0f, 0.5f, constantLfo (lfo));

        const auto input = noise (2000);
        const auto out = runStereo (input, 100, [&] (float* const* ch, int n) { comb.process (ch, 2, n, 2.0f, 0.5f, constantLfo (lfo)); });
        // Before this index the echo would come from ahead of the input's first sample, for which
        // input has no element.
        for (size_t n = (size_t) expectedDelay; n < out.size(); ++n)
            ASSERT_NEAR (out[n], 2.0f * input[n] + input[n - (size_t) expectedDelay], 1e-6f) << "lfo " << lfo << " at " << n;
    }
}

TEST (CombFilter, DelayGlidesToANewValueOverHalfASecond)
{
    CombFilter comb;
    comb.prepare (rate);
    std::vector<float> warmUp ((size_t) rate, 0.0f);
    float* warm[] = { warmUp.data(), warmUp.data() };
    comb.process (warm, 2, (int) rate, 0.0f, 0.0f, constantLfo (0.0));

    // An impulse in the middle of the ramp from 0 to 10 is echoed after about 10 * 10 * t / 0.5 s samples.
    const int rampSamples = (int) (0.5 * rate);
    std::vector<float> signal ((size_t) rampSamples, 0.0f);
    // Halfway up the ramp the delay setting is 5, which is 50 samples. It rises by only about 0.2
    // samples while the echo is under way, well within the tolerance of 2.
    const int impulseAt = rampSamples / 2;
    signal[(size_t) impulseAt] = 1.0f;
    float* channels[] = { signal.data(), signal.data() };
    comb.process (channels, 1, rampSamples, 10.0f, 0.0f, constantLfo (0.0));

    // The search starts one sample after the impulse because the direct signal, at twice the
    // input, is louder than the echo.
    const auto echo = std::max_element (signal.begin() + impulseAt + 1, signal.end()) - signal.begin();
    EXPECT_NEAR ((double) (echo - impulseAt), 50.0, 2.0);
}

// ---------------------------------------------------------------------------------------------------------------
struct VibratoCase
{
    float width;
    double lfo;
    // In samples, 101 + 100 * width * lfo: width 0.5 and LFO 0.25 give 101 + 12.5 = 113.5.
    double expectedDelay;
};

class VibratoDelay : public testing::TestWithParam<VibratoCase> {};

TEST_P (VibratoDelay, TrailsTheInputByOneHundredAndOneSamplesScaledByWidthAndLfo)
{
    // A ramp is reproduced exactly by linear interpolation, so a fractional delay shows up exactly too.
    std::vector<float> input (3000);
    for (size_t n = 0; n < input.size(); ++n)
        input[n] = 0.001f * (float) n;

    Vibrato vibrato;
    vibrato.prepare (rate);
    const auto [width, lfo, expectedDelay] = GetParam();
    // Width and LFO are copied into named captures because C++17 lambdas cannot capture structured
    // bindings.
    const auto out = runStereo (input, 128, [&, w = width, l = lfo] (float* const* ch, int n) { vibrato.process (ch[0], ch[1], n, w, constantLfo (l)); });

    for (size_t n = 0; n < (size_t) expectedDelay; ++n)
        ASSERT_EQ (out[n], 0.0f) << n;
    // For a delay of 113.5 the silent part is checked up to sample 112 and the ramp from 114. The
    // tolerance is a tenth of the ramp's 0.001 step, so a delay wrong by more than about 0.1
    // samples fails.
    for (auto n = (size_t) std::ceil (expectedDelay); n < out.size(); ++n)
        ASSERT_NEAR (out[n], 0.001 * ((double) n - expectedDelay), 1e-4) << n;
}

INSTANTIATE_TEST_SUITE_P (WidthAndLfo, VibratoDelay,
                          testing::Values (VibratoCase { 0.0f, 0.9, 101.0 }, VibratoCase { 1.0f, 1.0, 201.0 },
                                           VibratoCase { 1.0f, -1.0, 1.0 }, VibratoCase { 0.5f, 0.25, 113.5 }));

TEST (Vibrato, WidthZeroIsAnExactDelayAndStartsSilent)
{
    const auto input = noise (5000);
    Vibrato vibrato;
    vibrato.prepare (rate);
    // Width 0 cancels the LFO's 0.3, and the delay is then a whole 101 samples, so interpolation
    // blends nothing in and exact equality can be required.
    const auto out = runStereo (input, 64, [&] (float* const* ch, int n) { vibrato.process (ch[0], ch[1], n, 0.0f, constantLfo (0.3)); });

    for (size_t n = 0; n < 101; ++n)
        ASSERT_EQ (out[n], 0.0f) << n;
    for (size_t n = 101; n < out.size(); ++n)
        ASSERT_EQ (out[n], input[n - 101]) << n;
}
