/*
 * Runs single effects inside the complete processor and compares the rendered output with values
 * worked out by hand, or for the reverb with a separate juce::Reverb. A test wires its node
 * between input 0 and output 11, sets the parameters, renders silence until they settle, and then
 * starts a constant level whose first sample is the first one recorded. That order matters: a
 * parameter still gliding when the level starts would blur the expected steps. Expected values
 * carry the gains of the two connections and the master volume.
 */
#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

using namespace vorna::test;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockLength = 256;
    constexpr float level = 0.5f;
    // Input connection 0.95, output connection 0.95, master volume 0.5.
    constexpr float pathGain = 0.95f * 0.95f * 0.5f;

    // One effect wired In -> effect -> Out, fed a constant level that starts at a block boundary.
    struct WiredEffect : ::testing::Test
    {
        // GoogleTest builds the fixture anew for each test, so no echo, tail or parameter carries
        // over to the next one.
        std::unique_ptr<VornaSynthAudioProcessor> processor = makePreparedProcessor (sampleRate, blockLength);

        void wire (int node) { setMatrix (*processor, { { 0, node }, { node, 11 } }); }

        void set (const juce::String& id, float value) { setParam (*processor, id, value); }

        // Silent blocks: connection ramps, smoothers and glides settle before the signal starts.
        void warmUp (int blocks = 100)
        {
            // The default of 100 blocks is 25600 samples, a little over half a second at 48 kHz.
            // The output is dropped.
            for (int b = 0; b < blocks; ++b)
                renderBlock (*processor, blockLength);
        }

        std::vector<float> record (int numSamples, int channel = 0)
        {
            std::vector<float> out;
            // Whole blocks are rendered, so the result can be longer than asked for: 992 samples
            // come back as 1024. Tests that loop to out.size() cover the extra ones too.
            for (int done = 0; done < numSamples; done += blockLength)
            {
                const auto block = renderBlock (*processor, blockLength);
                for (int i = 0; i < blockLength; ++i)
                    out.push_back (block.getSample (channel, i));
            }
            return out;
        }

        std::vector<float> playAndRecord (int numSamples)
        {
            // Playing starts between two blocks, so index 0 of the recording is the first sample
            // of the step and indices can be read as delays.
            playConstant (*processor, level);
            return record (numSamples);
        }
    };

    // The synced case keeps 0.01 seconds as its free time, so a delay that ignored the sync switch
    // would answer after 480 samples and not after 3000.
    struct DelayCase { bool synced; float seconds; int syncIndex; int delaySamples; };

    // GoogleTest finds this operator when it prints a parameter; without it a failure would show
    // the raw bytes of the struct.
    std::ostream& operator<< (std::ostream& os, const DelayCase& c)
    {
        return os << (c.synced ? "synced" : "free") << ", " << c.delaySamples << " samples";
    }

    class WiredDelay : public WiredEffect, public ::testing::WithParamInterface<DelayCase> {};

    TEST_P (WiredDelay, EchoesArriveAtTheSetTimeScaledByFeedback)
    {
        const auto c = GetParam();
        wire (2);
        set ("DELAYSYNC", c.synced ? 1.0f : 0.0f);
        set ("DELAYTIMEDELAY", c.seconds);
        set ("DELAYTIMEDELAYSYNC", (float) c.syncIndex);
        set ("DELAYFEEDBACKDELAY", 0.5f);
        // Fully wet, so the dry step does not cover the silence before the first echo.
        set ("DELAYDREYWETDELAY", 1.0f);
        warmUp();

        const int d = c.delaySamples;
        const auto out = playAndRecord (3 * d + blockLength);

        // A step delayed by d: nothing before it, then fb, then fb + fb² (one sample of interpolation at each edge).
        for (int i = 0; i < d - 1; ++i)
            ASSERT_EQ (out[(size_t) i], 0.0f) << "sample " << i;
        // For d = 480 this covers samples 481 to 958 at 0.45125 * 0.5 * 0.5 = 0.1128. In the next
        // stretch the second echo adds its quarter to the half, which gives 0.1692.
        for (int i = d + 1; i < 2 * d - 1; ++i)
            ASSERT_NEAR (out[(size_t) i], pathGain * level * 0.5f, 1.0e-6) << "sample " << i;
        for (int i = 2 * d + 1; i < 3 * d - 1; ++i)
            ASSERT_NEAR (out[(size_t) i], pathGain * level * 0.75f, 1.0e-6) << "sample " << i;
    }

    INSTANTIATE_TEST_SUITE_P (FreeAndSynced, WiredDelay, ::testing::Values (
        DelayCase { false, 0.01f, 0, 480 },
        DelayCase { true, 0.01f, 0, 3000 }));  // "1/32" at the default 120 BPM: 62.5 ms

    TEST_F (WiredEffect, DelayWithoutFeedbackGivesTheScaledDryInput)
    {
        wire (2);
        // The echoes are scaled by the feedback, so at zero the wet part is silent and the dry
        // share of 1 - 0.3 = 0.7 remains, from the first sample on.
        set ("DELAYFEEDBACKDELAY", 0.0f);
        set ("DELAYDREYWETDELAY", 0.3f);
        warmUp();

        const auto out = playAndRecord (4 * blockLength);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR (out[i], pathGain * level * 0.7f, 1.0e-6) << "sample " << i;
    }

    TEST_F (WiredEffect, ReverbRunsWithTheParametersAndLeavesATail)
    {
        wire (1);
        set ("REVERBROOMSIZE", 0.8f);
        set ("REVERBDAMPING", 0.1f);
        set ("REVERBWETLEVEL", 0.7f);
        set ("REVERBDRYLEVEL", 0.2f);
        set ("REVERBWIDTH", 0.6f);
        // The reference below has to run the same number of silent blocks, so that the smoothing
        // inside both reverbs stands at the same point when the level starts.
        constexpr int warmUpBlocks = 20;
        warmUp (warmUpBlocks);

        juce::Reverb reference;
        reference.setSampleRate (sampleRate);
        juce::Reverb::Parameters settings;
        settings.roomSize = 0.8f;
        settings.damping = 0.1f;
        settings.wetLevel = 0.7f;
        settings.dryLevel = 0.2f;
        settings.width = 0.6f;

        juce::AudioBuffer<float> expected (2, blockLength);
        auto runReference = [&] (float input)
        {
            // processStereo overwrites the buffer with its output, so the input has to be filled
            // in again for each block.
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (expected.getWritePointer (c), input, blockLength);
            reference.setParameters (settings);
            reference.processStereo (expected.getWritePointer (0), expected.getWritePointer (1), blockLength);
        };

        for (int b = 0; b < warmUpBlocks; ++b)
            runReference (0.0f);

        // Returns the RMS level of the processor's output over the blocks.
        auto compareBlocks = [&] (int blocks, float input)
        {
            double energy = 0.0;
            float largestDeviation = 0.0f;
            for (int b = 0; b < blocks; ++b)
            {
                const auto out = renderBlock (*processor, blockLength);
                // The input connection acts before the reverb and belongs in the reference's
                // input; the output connection and the master volume act after it and are applied
                // to its result.
                runReference (0.95f * input);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < blockLength; ++i)
                    {
                        const float wanted = 0.95f * 0.5f * expected.getSample (c, i);
                        largestDeviation = std::max (largestDeviation, std::abs (out.getSample (c, i) - wanted));
                        energy += (double) out.getSample (c, i) * out.getSample (c, i);
                    }
            }
            EXPECT_LT (largestDeviation, 1.0e-5f) << "input " << input;
            return std::sqrt (energy / (2.0 * blocks * blockLength));
        };

        playConstant (*processor, level);
        compareBlocks (20, level);

        // Channel 0 addresses all channels, and false stops the notes without a release. The input
        // therefore drops to zero at the block boundary, just as it does for the reference.
        processor->synth.allNotesOff (0, false);
        const double tailLevel = compareBlocks (20, 0.0f);
        // The comparison alone would also pass if both outputs were silent, so the tail needs a
        // level of its own.
        EXPECT_GT (tailLevel, 0.005) << "the room keeps ringing after the input stops";
    }

    class WiredChorus : public WiredEffect, public ::testing::WithParamInterface<float> {};

    TEST_P (WiredChorus, CentreDelayFollowsTheDelayKnob)
    {
        const float milliseconds = GetParam();
        wire (3);
        // Without modulation or feedback the chorus is one fixed delay, and at full mix the step
        // arrives once and complete.
        set ("CHORUSDEPTH", 0.0f);
        set ("CHORUSFEEDBACK", 0.0f);
        set ("CHORUSMIX", 1.0f);
        set ("CHORUSDELAY", milliseconds);
        warmUp();

        // 1, 5, 25 and 50 ms become 48, 240, 1200 and 2400 samples, all whole numbers, so the step
        // has no interpolated edge and sample d already has the full level.
        const int d = juce::roundToInt (milliseconds * sampleRate / 1000.0);
        const auto out = playAndRecord (d + 2 * blockLength);

        for (int i = 0; i < d; ++i)
            ASSERT_EQ (out[(size_t) i], 0.0f) << "sample " << i;
        for (size_t i = (size_t) d; i < out.size(); ++i)
            ASSERT_NEAR (out[i], pathGain * level, 1.0e-6) << "sample " << i;
    }

    INSTANTIATE_TEST_SUITE_P (Delays, WiredChorus, ::testing::Values (1.0f, 5.0f, 25.0f, 50.0f));

    TEST_F (WiredEffect, ChorusMixHalfBlendsDryAndDelayed)
    {
        wire (3);
        set ("CHORUSDEPTH", 0.0f);
        set ("CHORUSFEEDBACK", 0.0f);
        set ("CHORUSMIX", 0.5f);
        set ("CHORUSDELAY", 10.0f);
        warmUp();

        const auto out = playAndRecord (480 + 2 * blockLength);
        // At 48 kHz 10 ms are 480 samples: sample 100 holds the dry half alone, about 0.1128, and
        // by sample 600 the delayed half has joined it to give 0.2256.
        EXPECT_NEAR (out[100], pathGain * level * 0.5f, 1.0e-6);
        EXPECT_NEAR (out[600], pathGain * level, 1.0e-6);
    }

    // shaped is the level leaving the node, before the output connection and the master volume.
    struct SteadyCase { const char* what; std::vector<std::pair<const char*, float>> settings; float shaped; };

    class WiredShaper : public WiredEffect, public ::testing::WithParamInterface<std::pair<int, SteadyCase>> {};

    // A constant input settles, through the post low-pass (unity at DC), on the shaped constant.
    TEST_P (WiredShaper, ConstantInputSettlesOnTheShapedValue)
    {
        const auto& [node, c] = GetParam();
        wire (node);
        for (const auto& [id, value] : c.settings)
            set (id, value);
        warmUp();

        const auto out = playAndRecord (20 * blockLength);
        // Just the last of 5120 samples is read, after the low-pass has settled. pathGain would be
        // wrong here: the input connection is already part of the shaped value, and shaping is not
        // linear, so it cannot be factored out.
        EXPECT_NEAR (out.back(), 0.95f * 0.5f * c.shaped, 1.0e-5) << c.what;
    }

    constexpr float nodeInput = 0.95f * level;

    // nodeInput is 0.475. The decimator rounds down to steps of 2^-bits: one bit has a step of 0.5
    // and gives 0, two bits give 0.25, and at sixteen bits 0.475 * 65536 = 31129.6 becomes 31129.
    // The half mix is the mean of clipped and dry, (0.1 + 0.475) / 2 = 0.2875.
    INSTANTIATE_TEST_SUITE_P (DistortionAndDecimator, WiredShaper, ::testing::Values (
        std::pair { 5, SteadyCase { "hard clip", { { "DISTMODE", 3.0f }, { "DISTDRIVE", 100.0f }, { "DISTTRESHOLD", 0.02f }, { "DISTMIX", 1.0f } }, 0.1f } },
        std::pair { 5, SteadyCase { "dry through mix -1", { { "DISTMODE", 3.0f }, { "DISTDRIVE", 100.0f }, { "DISTTRESHOLD", 0.02f }, { "DISTMIX", -1.0f } }, nodeInput } },
        std::pair { 5, SteadyCase { "non linear 2 at drive 1", { { "DISTMODE", 9.0f }, { "DISTDRIVE", 1.0f }, { "DISTTRESHOLD", 0.7f }, { "DISTMIX", 1.0f } }, 0.7f * nodeInput } },
        std::pair { 5, SteadyCase { "half mix at low cutoff", { { "DISTMODE", 3.0f }, { "DISTDRIVE", 100.0f }, { "DISTTRESHOLD", 0.02f }, { "DISTMIX", 0.0f }, { "DISTCUTOFF", 500.0f } }, 0.5f * (0.1f + nodeInput) } },
        std::pair { 6, SteadyCase { "one bit", { { "BITDECIMATOR", 1.0f }, { "RATEDECIMATOR", 4.0f } }, 0.0f } },
        std::pair { 6, SteadyCase { "two bits", { { "BITDECIMATOR", 2.0f }, { "RATEDECIMATOR", 4.0f } }, 0.25f } },
        std::pair { 6, SteadyCase { "sixteen bits", { { "BITDECIMATOR", 16.0f }, { "RATEDECIMATOR", 1.0f }, { "CUTOFFDECIMATOR", 2000.0f } }, 31129.0f / 65536.0f } }));
}
