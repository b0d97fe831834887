/*
 * Checks the waves, phase and rate of the voice and effect LFOs through their sample output alone.
 * An LFO is set up with setParamaters, then given a slot through waveIndex and a rate for it.
 * Where the ramp is under test, a saw serves as the gauge, because its slope gives the phase step
 * directly; some other tests sample at 8 Hz, so that the ramp vanishes and samples fall on known
 * phases.
 */
#include "voice/EffectLfo.h"
#include "voice/VoiceLfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// At 8 Hz the 50 ms ramp is shorter than one sample, so a 1 Hz LFO visits x = -pi + k * pi / 4.
template <typename Lfo>
std::vector<double> firstCycle (int wave)
{
    // 50 ms at 8 Hz is 0.4 of a sample, so the new rate holds from the first step, and eight
    // samples at 1 Hz make exactly one cycle.
    Lfo lfo;
    lfo.setParamaters ({ 8.0, 16, 1 });
    lfo.waveIndex = wave;
    lfo.setFrequency (1.0f);

    std::vector<double> out;
    for (int k = 0; k < 8; ++k)
        out.push_back (lfo.processSample());
    return out;
}

struct WaveCase
{
    int voiceSlot;
    int effectSlot; // -1: the effect LFO has no such wave
    float (*expected) (float);
};

float sine (float x) { return std::sin (x); }
// Dividing by 3.14 and not by pi lets the saws and the triangle reach about 1.0005 in size, which
// the limits below allow for.
float saw (float x) { return x / 3.14f; }
float triangle (float x) { return -std::abs (x) / 3.14f; }
float square (float x) { return x < 0 ? -1.0f : 1.0f; }
float inverseSaw (float x) { return -x / 3.14f; }

void expectCycle (const std::vector<double>& got, float (*expected) (float))
{
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR (got[k], expected (-pi + static_cast<float> (k) * pi / 4.0f), 1.0e-5) << "sample " << k;
}

// Instantaneous rate of a saw LFO from the step between two samples, across the wrap too.
double rateFromSawStep (double previous, double next, double sampleRate)
{
    constexpr auto twoPi = juce::MathConstants<double>::twoPi;
    // A saw value is phase / 3.14, so this gives the phase step; a negative one has crossed the
    // wrap and lacks a full turn. At 5 Hz and 48000 Hz the step is about 0.000654, which comes
    // back as 5.
    auto step = (next - previous) * 3.14;
    if (step < 0.0)
        step += twoPi;
    return step * sampleRate / twoPi;
}
} // namespace

TEST (Lfo, WavesAtKnownPhasesInBothBanks)
{
    const WaveCase cases[] = {
        { 0, 0, sine }, { 1, 2, saw }, { 2, -1, triangle }, { 3, 1, square }, { 4, 3, inverseSaw },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.voiceSlot);
        expectCycle (firstCycle<VoiceLfo> (c.voiceSlot), c.expected);
        if (c.effectSlot >= 0)
            expectCycle (firstCycle<EffectLfo> (c.effectSlot), c.expected);
    }
}

TEST (Lfo, SawEndsJustBelowPiOver314AndTriangleNeverPositive)
{
    VoiceLfo lfo;
    lfo.setParamaters ({ 48000.0, 64, 1 });
    lfo.waveIndex = 1;
    lfo.setFrequency (1.0f);

    // 60000 samples are 1.25 s: after the 50 ms ramp a full 1 Hz cycle still passes in steps of
    // about 0.00004, fine enough to come within 0.001 of the top.
    double sawMax = -10.0;
    for (int i = 0; i < 60000; ++i)
        sawMax = std::max (sawMax, lfo.processSample());
    EXPECT_LT (sawMax, pi / 3.14);
    EXPECT_GT (sawMax, pi / 3.14 - 1.0e-3);

    lfo.waveIndex = 2;
    lfo.setFrequency (3.0f);
    double triangleMin = 0.0;
    for (int i = 0; i < 60000; ++i)
    {
        const auto value = lfo.processSample();
        ASSERT_LE (value, 0.0);
        triangleMin = std::min (triangleMin, value);
    }
    EXPECT_LT (triangleMin, -0.99);
}

TEST (Lfo, ZeroRateFreezesTheOutput)
{
    EffectLfo lfo;
    lfo.setParamaters ({ 8.0, 16, 2 });
    lfo.waveIndex = 0;
    lfo.setFrequency (1.0f);
    lfo.processSample();
    lfo.processSample();
    lfo.setFrequency (0.0f);

    // Two samples moved the phase by 2 * pi / 4, and a sample is read before its own step, so this
    // one still shows -pi / 2, where the sine is -1.
    const auto frozen = lfo.processSample();
    EXPECT_NEAR (frozen, std::sin (-pi + pi / 2), 1.0e-5);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (lfo.processSample(), frozen);
}

TEST (Lfo, RateRampsLinearlyOver50msFrom440HzAfterPrepare)
{
    constexpr double sampleRate = 48000.0;
    constexpr int rampLength = 2400;

    EffectLfo lfo;
    lfo.setParamaters ({ sampleRate, 512, 2 });
    lfo.waveIndex = 2; // "SAW": the step between samples measures the rate
    lfo.setFrequency (5.0f);

    std::vector<double> rates;
    auto previous = lfo.processSample();
    for (int n = 1; n <= rampLength + 10; ++n)
    {
        const auto next = lfo.processSample();
        rates.push_back (rateFromSawStep (previous, next, sampleRate));
        previous = next;
    }

    // rates[n] is the rate used for sample n + 1 (the step into it).
    EXPECT_NEAR (rates[0], 440.0 - 435.0 / rampLength, 0.05);
    EXPECT_NEAR (rates[rampLength / 2 - 1], 440.0 - 435.0 / 2, 0.05);
    EXPECT_NEAR (rates[rampLength - 1], 5.0, 0.05);
    EXPECT_NEAR (rates[rampLength + 5], 5.0, 0.05);
}

TEST (Lfo, RateChangeAndNewSlotRampFromTheirOwnFrequency)
{
    constexpr double sampleRate = 48000.0;
    constexpr int rampLength = 2400;

    VoiceLfo lfo;
    lfo.setParamaters ({ sampleRate, 512, 1 });
    lfo.waveIndex = 1;
    lfo.setFrequency (1.0f);
    // Lets the first ramp finish, so that the next starts at 1 Hz; halfway to 5 Hz is then the 3
    // Hz expected below.
    for (int n = 0; n < rampLength + 1; ++n)
        lfo.processSample();

    lfo.setFrequency (5.0f);
    auto previous = lfo.processSample();
    double midRate = 0.0;
    for (int n = 1; n <= rampLength; ++n)
    {
        const auto next = lfo.processSample();
        if (n == rampLength / 2)
            midRate = rateFromSawStep (previous, next, sampleRate);
        previous = next;
    }
    EXPECT_NEAR (midRate, 3.0, 0.05);
    const auto next = lfo.processSample();
    EXPECT_NEAR (rateFromSawStep (previous, next, sampleRate), 5.0, 0.05);

    // The inverse saw slot has not run yet: it starts at phase 0 and 440 Hz.
    lfo.waveIndex = 4;
    lfo.setFrequency (5.0f);
    EXPECT_NEAR (lfo.processSample(), pi / 3.14, 1.0e-5);
    const auto second = lfo.processSample();
    // The inverse saw falls, hence the sign; its first step already has one ramp step taken off
    // 440 Hz, about 439.82 Hz.
    EXPECT_NEAR (-(second - pi / 3.14) * 3.14 * sampleRate / (2.0 * pi), 440.0 - 435.0 / rampLength, 0.05);
}

TEST (Lfo, SyncedRateIsOneCyclePerNoteValue)
{
    struct Case { double bpm; int syncIndex; double hz; };
    const Case cases[] = { { 120.0, 6, 2.0 }, { 60.0, 4, 2.0 }, { 120.0, 11, 0.5 }, { 90.0, 0, 12.0 } };

    // The first argument is a quarter of the beats per second: 120 BPM gives 0.5, which index 6
    // turns into 2 Hz and index 11 leaves at 0.5 Hz.
    for (const auto& c : cases)
        EXPECT_NEAR (syncedLfoRate (c.bpm / 60.0 * 0.25, c.syncIndex), c.hz, 1.0e-9) << c.bpm << " BPM, index " << c.syncIndex;
}
