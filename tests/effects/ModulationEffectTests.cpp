// Phaser, comb filter, pitch shifter, tremolo and vibrato as the processor runs them: parameters in, node buffer
// processed in place through the network's dispatch table, with the processor's own LFOs.
#include "EffectTestSignals.h"
#include "TestProcessor.h"
#include "shared/EffectNodes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorna::test;
using namespace effect_test;

namespace
{
// These numbers index the processor's effectBuffers and effectProcessData tables, and name the
// same nodes in the routing matrix, where 0 is the input and 11 the output. A wrong number would
// run another effect under this one's parameter names.
constexpr int phaserNode = 4, vibratoNode = 7, tremoloNode = 8, pitchNode = 9, combNode = 10;
constexpr int lfoSquare = 1;

// One effect node on a processor of its own. Effect state lives in that processor, so a second
// call to run continues where the first one stopped, while a new EffectNode starts afresh.
struct EffectNode
{
    explicit EffectNode (int nodeIndex, double rate = 44100.0, int block = 512)
        : processor (makePreparedProcessor (rate, block)), node (nodeIndex), blockSize (block), sampleRate (rate)
    {
    }

    void set (const char* id, float value) { setParam (*processor, id, value); }

    // Runs a signal (the same on both channels) through the node's processing step; returns channel 0.
    std::vector<float> run (const std::vector<float>& input)
    {
        std::vector<float> out (input.size());
        auto& buffer = processor->effectBuffers[(size_t) node];
        juce::AudioBuffer<float> hostBuffer (2, blockSize);
        juce::MidiBuffer midi;

        // The last block may be short: 20000 samples at a block size of 512 give 39 full blocks
        // and one of 32.
        for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
        {
            const int n = (int) std::min ((size_t) blockSize, input.size() - start);
            // The step works in place, so the input goes into the node's own buffer and the result
            // is read back from there. The host buffer and the MIDI buffer just complete the call.
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, input.data() + start, n);

            // hostBuffer keeps its full size, so the number of valid samples is given through the
            // processor. Left at 512, a last block of 32 would also take in 480 stale samples.
            processor->blockSize = n;
            processor->processChannels = 2;
            (processor.get()->*effectProcessData[(size_t) node].process) (hostBuffer, midi);

            for (int i = 0; i < n; ++i)
            {
                // Equal inputs have to give exactly equal channels, which is what lets the tests
                // judge an effect by channel 0 alone.
                EXPECT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));
                out[start + (size_t) i] = buffer.getSample (0, i);
            }
        }
        return out;
    }

    std::unique_ptr<VornaSynthAudioProcessor> processor;
    int node, blockSize;
    double sampleRate;
};

// On a ramp, a delay of D samples lowers the output by slope * D, so a delay can be read from
// levels. With a slope of 1e-5, 50 samples show as 0.0005.
std::vector<float> ramp (int numSamples, float slope)
{
    std::vector<float> out ((size_t) numSamples);
    for (int n = 0; n < numSamples; ++n)
        out[(size_t) n] = slope * (float) n;
    return out;
}

// Rate at which a signal switches between two levels around a threshold, measured from its rising edges.
double switchingRate (const std::vector<float>& signal, float threshold, size_t start, double sampleRate)
{
    // The crossing counter works around zero, so the threshold is moved there first: levels 0 and
    // 1 with a threshold of 0.5 become -0.5 and 0.5.
    std::vector<float> centred (signal.size());
    for (size_t n = 0; n < signal.size(); ++n)
        centred[n] = signal[n] - threshold;
    return zeroCrossingFrequency (centred, start, centred.size(), sampleRate);
}

// With sync at 0 the rate is freeRate; with sync at 1 it follows from tempo and syncChoice. Each
// case gives the unused source a different rate, so that reading the wrong one fails: at 120 BPM
// an eighth lasts 0.25 s, which is 4 Hz and neither 5 nor 13. A quarter at 90 BPM lasts 0.667 s,
// hence 1.5 Hz.
struct LfoRateCase
{
    const char* name;
    float sync, freeRate, syncChoice;
    double tempo, expectedHz;
};

const auto lfoRateCases = testing::Values (LfoRateCase { "Free5Hz", 0, 5.0f, 4, 120.0, 5.0 },
                                           LfoRateCase { "SyncedEighthAt120", 1, 13.0f, 4, 120.0, 4.0 },
                                           LfoRateCase { "SyncedQuarterAt90", 1, 13.0f, 6, 90.0, 1.5 });

std::string lfoRateName (const testing::TestParamInfo<LfoRateCase>& p) { return p.param.name; }
} // namespace

// ---------------------------------------------------------------------------------------------------------------
TEST (TremoloNode, DepthZeroPassesTheInputUnchanged)
{
    // The LFO is given a wave and a rate of its own, so an unchanged output shows that depth alone
    // takes it out of the signal. The comparison is exact, without a tolerance.
    EffectNode tremolo (tremoloNode);
    tremolo.set ("TREMOLODEPTH", 0.0f);
    tremolo.set ("TREMOLOFWAVE", 2.0f);
    tremolo.set ("TREMOLOFREQ", 7.0f);
    const auto input = noise (20000);
    EXPECT_EQ (tremolo.run (input), input);
}

class TremoloRate : public testing::TestWithParam<LfoRateCase> {};

TEST_P (TremoloRate, SquareAtHalfDepthSwitchesBetweenOneAndZeroAtTheLfoRate)
{
    const auto& c = GetParam();
    EffectNode tremolo (tremoloNode);
    tremolo.processor->hostTempo = c.tempo;
    tremolo.set ("TREMOLOFWAVE", (float) lfoSquare);
    tremolo.set ("TREMOLODEPTH", 0.5f);
    tremolo.set ("TREMOLOSYNC", c.sync);
    tremolo.set ("TREMOLOFREQ", c.freeRate);
    tremolo.set ("TREMOLOFREQSYNC", c.syncChoice);

    // A constant input of 1 makes the output equal to the gain. Three seconds hold at least four
    // full periods even at the slowest rate, 1.5 Hz.
    const auto out = tremolo.run (std::vector<float> ((size_t) (3 * tremolo.sampleRate), 1.0f));

    const auto settled = (size_t) (0.1 * tremolo.sampleRate);
    // The comparison is exact, so a single sample on its way between the two levels fails the
    // test.
    for (size_t n = settled; n < out.size(); ++n)
        ASSERT_TRUE (out[n] == 1.0f || out[n] == 0.0f) << out[n] << " at " << n;
    EXPECT_NEAR (switchingRate (out, 0.5f, settled, tremolo.sampleRate), c.expectedHz, 0.01 * c.expectedHz);
}

INSTANTIATE_TEST_SUITE_P (Rates, TremoloRate, lfoRateCases, lfoRateName);

// ---------------------------------------------------------------------------------------------------------------
TEST (VibratoNode, WidthZeroDelaysBy101SamplesFromSilence)
{
    EffectNode vibrato (vibratoNode);
    vibrato.set ("VIBRATOWIDTH", 0.0f);
    const auto input = noise (4000);
    const auto out = vibrato.run (input);

    // The history starts out silent, so the first 101 outputs are exactly zero. After that the
    // samples come back unaltered, which needs a whole-sample delay with no interpolation error,
    // also across the block boundaries at 512, 1024 and so on.
    for (size_t n = 0; n < 101; ++n)
        ASSERT_EQ (out[n], 0.0f) << n;
    for (size_t n = 101; n < out.size(); ++n)
        ASSERT_EQ (out[n], input[n - 101]) << n;
}

// The swing is 100 samples to either side of the 101 that width zero gives, so even the shortest
// delay stays one sample behind the input.
TEST (VibratoNode, FullWidthSquareLfoSwingsTheDelayBetweenOneAnd201SamplesAtItsRate)
{
    EffectNode vibrato (vibratoNode);
    vibrato.set ("VIBRATOWIDTH", 1.0f);
    vibrato.set ("VIBRATOLFOWAVE", (float) lfoSquare);
    vibrato.set ("VIBRATOLFOFREQ", 10.0f);

    const float slope = 1.0e-5f;
    const auto input = ramp ((int) vibrato.sampleRate, slope);
    const auto out = vibrato.run (input);

    // On a ramp the output tells the delay of every sample.
    std::vector<float> delay (out.size());
    // With out[n] = slope * (n - D), the difference divided by the slope is D. This holds once n
    // has reached D; before that the history still returns silence, which the settling time below
    // skips.
    for (size_t n = 0; n < out.size(); ++n)
        delay[n] = (input[n] - out[n]) / slope;

    const auto settled = (size_t) (0.1 * vibrato.sampleRate);
    // The input stays below 0.45, where neighbouring floats lie about 3e-8 apart, or 0.003 samples
    // at this slope. A tolerance of 0.05 therefore leaves room for rounding but not for a delay in
    // between.
    for (size_t n = settled; n < out.size(); ++n)
        ASSERT_TRUE (std::abs (delay[n] - 1.0f) < 0.05f || std::abs (delay[n] - 201.0f) < 0.05f) << delay[n] << " at " << n;
    // 101 lies midway between the two delays, so each swing crosses it once in either direction.
    EXPECT_NEAR (switchingRate (delay, 101.0f, settled, vibrato.sampleRate), 10.0, 0.1);
}

// ---------------------------------------------------------------------------------------------------------------
TEST (CombFilterNode, ZeroDelayTriplesAndDepthZeroAddsTheInputFiftySamplesEarlier)
{
    // The filter gives 2 x[n] + x[n - D]. At a delay of zero both terms see the same sample, which
    // makes 3 x[n].
    EffectNode comb (combNode);
    comb.set ("COMBFILTERDELAY", 0.0f);
    const auto input = noise ((int) comb.sampleRate);
    const auto tripled = comb.run (input);
    for (size_t n = 1; n < tripled.size(); ++n)
        ASSERT_FLOAT_EQ (tripled[n], 3.0f * input[n]) << n;

    // The delay glides to its new value over half a second; measure after it.
    comb.set ("COMBFILTERDELAY", 5.0f);
    // Depth zero keeps the LFO from moving the delay, so the 50 samples that belong to a setting
    // of 5 at 44.1 kHz stay fixed and can be compared sample by sample.
    comb.set ("COMBFILTERDEPTH", 0.0f);
    // The same node runs on, so this block begins with the history of the first run. The check
    // starts at sample 22051, where input[n - 50] is well inside the new run.
    const auto out = comb.run (input);
    for (auto n = (size_t) (0.5 * comb.sampleRate) + 1; n < out.size(); ++n)
        ASSERT_NEAR (out[n], 2.0f * input[n] + input[n - 50], 1e-6f) << n;
}

class CombFilterLfoRate : public testing::TestWithParam<LfoRateCase> {};

// The delay setting is left at its default of 5, so the centre is 50 samples and full depth swings
// it by 50 to either side.
TEST_P (CombFilterLfoRate, SquareLfoAtFullDepthSwitchesTheDelayBetweenZeroAnd100Samples)
{
    const auto& c = GetParam();
    EffectNode comb (combNode);
    comb.processor->hostTempo = c.tempo;
    comb.set ("COMBFILTERDEPTH", 1.0f);
    comb.set ("COMBFILTERLFOWAVE", (float) lfoSquare);
    comb.set ("COMBFILTERSYNC", c.sync);
    comb.set ("COMBFILTERLFOFREQ", c.freeRate);
    comb.set ("COMBFILTERLFOFREQSYNC", c.syncChoice);

    const float slope = 1.0e-5f;
    const auto input = ramp ((int) (2.5 * comb.sampleRate), slope);
    const auto out = comb.run (input);

    // out = 2 x[n] + x[n - D] on a ramp gives D directly.
    std::vector<float> delay (out.size());
    // 3 x[n] - (2 x[n] + x[n - D]) leaves x[n] - x[n - D], which on the ramp is slope * D.
    for (size_t n = 0; n < out.size(); ++n)
        delay[n] = (3.0f * input[n] - out[n]) / slope;

    const auto settled = (size_t) (0.6 * comb.sampleRate); // after the 0.5 s glide of the delay from 0 to 5
    // The tolerance is wider than for the vibrato because the output climbs to about 3.3, where
    // neighbouring floats lie 2.4e-7 apart, or 0.024 samples at this slope.
    for (size_t n = settled; n < out.size(); ++n)
        ASSERT_TRUE (std::abs (delay[n]) < 0.2f || std::abs (delay[n] - 100.0f) < 0.2f) << delay[n] << " at " << n;
    EXPECT_NEAR (switchingRate (delay, 50.0f, settled, comb.sampleRate), c.expectedHz, 0.01 * c.expectedHz);
}

INSTANTIATE_TEST_SUITE_P (Rates, CombFilterLfoRate, lfoRateCases, lfoRateName);

// ---------------------------------------------------------------------------------------------------------------
TEST (PitchShifterNode, DefaultSettingsPassTheInputThroughExactly)
{
    // No parameter is set, so this pins the defaults as a true bypass: one rounded or delayed
    // sample would break the equality.
    EffectNode pitch (pitchNode);
    const auto input = noise (10000);
    EXPECT_EQ (pitch.run (input), input);
}

TEST (PitchShifterNode, PlainAndMusicalShiftsScaleTheMeasuredFrequency)
{
    // With musicalSet at 0 the ratio is 2^value; at 1 it is 2^(octave + fine / 12). Seven fine
    // steps give 2^(7/12) = 1.4983, so 440 Hz becomes about 659.3 Hz.
    struct Case { const char* name; float value, musicalSet, octave, fine; double ratio; };
    for (const auto& c : { Case { "octave up", 1.0f, 0, 0, 0, 2.0 },
                           Case { "musical fine 12", 0, 1.0f, 0, 12.0f, 2.0 },
                           Case { "musical fifth", 0, 1.0f, 0, 7.0f, 1.4983070768766815 },
                           Case { "musical octave down", 0, 1.0f, -1.0f, 0, 0.5 } })
    {
        // A new node for each case keeps the history and settings of the previous shift out of the
        // measurement.
        EffectNode pitch (pitchNode);
        pitch.set ("PITCHVALUE", c.value);
        pitch.set ("PITCHMUSICALSET", c.musicalSet);
        pitch.set ("PITCHMUSICALOCTAVE", c.octave);
        pitch.set ("PITCHMUSICALFINE", c.fine);

        const auto out = pitch.run (sine (440.0, pitch.sampleRate, (int) pitch.sampleRate));
        // The first 0.2 s are left out, and the remaining 0.8 s are enough to hold the mean
        // frequency within 1 Hz.
        EXPECT_NEAR (zeroCrossingFrequency (out, (size_t) (0.2 * pitch.sampleRate), out.size(), pitch.sampleRate),
                     440.0 * c.ratio, 1.0) << c.name;
    }
}

TEST (PitchShifterNode, SlideWithoutShiftDelaysByHalfTheWindow)
{
    EffectNode pitch (pitchNode, 48000.0);
    pitch.set ("PITCHSLIDEVALUE", -1.0f);
    const auto input = noise (12000);
    const auto out = pitch.run (input);
    // 2400 samples are 50 ms at 48 kHz, so the number belongs to the rate chosen above and has to
    // change with it.
    const size_t delay = 2400;
    for (size_t n = delay + 1; n < out.size(); ++n)
        ASSERT_EQ (out[n], input[n - delay]) << n;
}

// ---------------------------------------------------------------------------------------------------------------
TEST (PhaserNode, MixMinusOneIsDryAndMixOneIsNot)
{
    const auto input = noise (20000);
    // The two ends need opposite checks. Dry has to match at its worst sample, while wet has to
    // differ clearly at one sample or more, so that a phaser stuck on dry cannot pass.
    for (const float mix : { -1.0f, 1.0f })
    {
        EffectNode phaser (phaserNode, 48000.0);
        phaser.set ("PHASERMIX", mix);
        phaser.set ("PHASERDEPTH", 0.9f);
        const auto out = phaser.run (input);

        // The mix glides for 50 ms after a change.
        double difference = 0.0;
        for (auto n = (size_t) (0.05 * phaser.sampleRate); n < out.size(); ++n)
            difference = std::max (difference, (double) std::abs (out[n] - input[n]));

        if (mix < 0.0f)
            EXPECT_LT (difference, 1e-6) << "fully dry";
        else
            EXPECT_GT (difference, 0.1) << "fully wet";
    }
}

// ---------------------------------------------------------------------------------------------------------------
// All five nodes at each common rate, with settings at the edges of their ranges: output stays finite and bounded.
class ModulationSampleRateSweep : public testing::TestWithParam<double> {};

TEST_P (ModulationSampleRateSweep, EveryNodeStaysFiniteAndBounded)
{
    const double rate = GetParam();
    const auto input = noise ((int) rate, 3);

    // Settings not listed stay at their defaults. The bound is on the absolute peak: for input
    // within 1 the comb can reach 2 + 1 = 3, and the vibrato and pitch shifter may not exceed the
    // input range. The phaser's 50 is far above its input, so it catches a runaway and not a small
    // change in gain.
    struct NodeCase { int node; std::vector<std::pair<const char*, float>> settings; float bound; };
    const std::vector<NodeCase> cases {
        { phaserNode, { { "PHASERDECAY", 0.0f }, { "PHASERPEEDBAC", 0.99f }, { "PHASERDEPTH", 0.99f }, { "PHASERRATE", 5.0f } }, 50.0f },
        { phaserNode, { { "PHASERDECAY", 100.0f }, { "PHASERPEEDBAC", -0.99f } }, 50.0f },
        { vibratoNode, { { "VIBRATOWIDTH", 1.0f }, { "VIBRATOLFOFREQ", 40.0f }, { "VIBRATOLFOWAVE", 2.0f } }, 1.0f },
        { tremoloNode, { { "TREMOLODEPTH", 1.0f }, { "TREMOLOFREQ", 50.0f }, { "TREMOLOFWAVE", 3.0f } }, 1.01f },
        { pitchNode, { { "PITCHVALUE", -3.0f } }, 1.0f },
        { pitchNode, { { "PITCHMUSICALSET", 1.0f }, { "PITCHMUSICALOCTAVE", 3.0f }, { "PITCHMUSICALFINE", 12.0f } }, 1.0f },
        { combNode, { { "COMBFILTERDELAY", 10.0f }, { "COMBFILTERDEPTH", 1.0f }, { "COMBFILTERLFOFREQ", 50.0f }, { "COMBFILTERLFOWAVE", 3.0f } }, 3.0f },
    };

    for (const auto& c : cases)
    {
        EffectNode node (c.node, rate, 480);
        for (const auto& [id, value] : c.settings)
            node.set (id, value);

        const auto out = node.run (input);
        float peak = 0.0f;
        for (const float x : out)
        {
            // This check has to come before the maximum: std::max (peak, NaN) returns peak, so a
            // NaN would otherwise vanish from the result.
            ASSERT_TRUE (std::isfinite (x)) << "node " << c.node;
            peak = std::max (peak, std::abs (x));
        }
        EXPECT_LE (peak, c.bound) << "node " << c.node;
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, ModulationSampleRateSweep, testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                          [] (const auto& p) { return std::to_string ((int) p.param); });

// ---------------------------------------------------------------------------------------------------------------
TEST (ModulationNetwork, PitchTremoloAndVibratoInSeriesRunInOrderAndDelayTheChainBy101Samples)
{
    auto processor = makePreparedProcessor (48000.0, 512);
    setParam (*processor, "TREMOLODEPTH", 0.0f);
    setParam (*processor, "VIBRATOWIDTH", 0.0f);
    // The indices fall along the chain (9, 8, 7), so a network that ran its nodes in index order
    // could not pass the signal through within one block.
    setMatrix (*processor, { { 0, pitchNode }, { pitchNode, tremoloNode }, { tremoloNode, vibratoNode }, { vibratoNode, 11 } });
    playConstant (*processor, 0.5f);

    const auto first = renderBlock (*processor, 512);
    for (int i = 0; i < 101; ++i)
        ASSERT_EQ (first.getSample (0, i), 0.0f) << i;
    // The level is still settling in the first block, so just the arrival is checked here and the
    // exact gain three blocks later.
    EXPECT_GT (first.getSample (0, 101), 0.0f);

    juce::AudioBuffer<float> last;
    for (int b = 0; b < 3; ++b)
        last = renderBlock (*processor, 512);

    // Four connections of 0.95 and the master volume of 0.5.
    const float expected = 0.5f * std::pow (0.95f, 4.0f) * 0.5f;
    // The expected level is 0.5 * 0.8145 * 0.5, about 0.2036. With depth and width at zero the
    // effects add no gain of their own, so a missing or doubled connection shows at once.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (last.getSample (c, i), expected, 1e-5f) << c << ", " << i;
}
