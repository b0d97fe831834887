/*
 * Runs whole buffers through Decimator and compares them with results built from its parts:
 * DecimatorSteps for the reduction and a CascadeFilter for the low-pass. The order matters, since
 * the filter works on samples that are already reduced and held. Decimator keeps the held sample
 * and the filter state between calls, so blocks of one signal must go through the same object in
 * order. The last test holds reduceBits to its mathematical definition.
 */
#include "effects/Decimator.h"
#include "effects/DecimatorSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    TEST (Decimator, CutoffSetsBothFiltersWithoutSmoothing)
    {
        struct Case { float hz; double cutoff, feedback; };
        // The cutoff is hz / 20000 and the feedback 0.3 + 0.3 / (1 - cutoff): 1000 Hz gives 0.05
        // and 0.3 + 0.3 / 0.95. At 20000 Hz that divisor would be zero; the expected 30.3
        // corresponds to a divisor of 0.01.
        for (const auto& c : { Case { 20000.0f, 1.0, 30.3 }, Case { 1000.0f, 0.05, 0.3 + 0.3 / 0.95 },
                               Case { 100.0f, 0.005, 0.3 + 0.3 / 0.99 } })
        {
            Decimator decimator;
            juce::AudioBuffer<float> buffer (2, 8);
            buffer.clear();
            decimator.process (buffer, 2, 8, 16, 1, c.hz, 0);

            for (int channel = 0; channel < 2; ++channel)
            {
                EXPECT_NEAR (decimator.getLowPass().getFilter (channel).cutoff, c.cutoff, 1.0e-7) << c.hz;
                EXPECT_NEAR (decimator.getLowPass().getFilter (channel).feedback, c.feedback, 1.0e-4) << c.hz;
            }
        }
    }

    // Blocks that follow each other are reduced as one signal (a hold group goes on across the
    // boundary), then low-passed continuously; a block that jumps elsewhere starts a group of its own.
    TEST (Decimator, ReducesFollowingBlocksAsOneSignalThenLowPasses)
    {
        constexpr int bits = 3, rate = 4, blockLength = 10, blocks = 3;
        // Block two starts at 110, inside group 108..111, so its first two samples repeat the one
        // at 108. Position 501 also lies inside a group, but does not follow 119, so sample 501
        // itself is held until 504.
        const juce::int64 positions[blocks] { 100, 110, 501 }; // the third block jumps
        const auto input = [] (int n, int c) { return 0.8f * (float) std::sin (0.7 * n + c); };

        std::vector<float> expected[2];
        for (int c = 0; c < 2; ++c)
        {
            // One reference filter per channel runs over all three blocks: the jump restarts the
            // hold group but does not reset the filter. Its 0.25 is 5000 / 20000.
            CascadeFilter reference;
            reference.setCutoff (0.25);
            std::vector<float> followed, jumped;
            for (int n = 0; n < blockLength * blocks; ++n)
                (n < 2 * blockLength ? followed : jumped).push_back (input (n, c));
            DecimatorSteps::reduce (followed.data(), (int) followed.size(), bits, rate, positions[0], nullptr);
            DecimatorSteps::reduce (jumped.data(), (int) jumped.size(), bits, rate, positions[2], nullptr);
            expected[c] = followed;
            expected[c].insert (expected[c].end(), jumped.begin(), jumped.end());
            for (auto& x : expected[c])
                x = (float) reference.process (x);
        }

        Decimator decimator;
        for (int block = 0; block < blocks; ++block)
        {
            juce::AudioBuffer<float> buffer (2, blockLength);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockLength; ++i)
                    buffer.setSample (c, i, input (block * blockLength + i, c));

            decimator.process (buffer, 2, blockLength, bits, rate, 5000.0f, positions[block]);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockLength; ++i)
                    ASSERT_FLOAT_EQ (buffer.getSample (c, i), expected[c][(size_t) (block * blockLength + i)])
                        << "block " << block << " channel " << c << " sample " << i;
        }
    }

    TEST (Decimator, OneBitSilencesSmallSignals)
    {
        Decimator decimator;
        juce::AudioBuffer<float> buffer (2, 256);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (c, i, 0.49f * (float) std::sin (0.1 * i));

        // The peak of 0.49 is below the 1-bit step of 0.5, so the filter receives only zeros and,
        // starting at rest, returns exact zeros.
        decimator.process (buffer, 2, 256, 1, 1, 20000.0f, 0);
        EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    }

    // The bit reduction is defined as x - fmod (x, 1 / 2^bits); the fast form must give the same
    // float, sign of zero included, over ordinary, tiny, huge and exactly-on-grid values.
    TEST (Decimator, BitReductionEqualsTheRemainderDefinition)
    {
        // The awkward values sit just beside a grid point, beyond the range where floats have
        // fractions, or so high that scaling by 2^bits overflows: -3.0e38 does so already at 1
        // bit.
        std::vector<float> values { 0.0f, -0.0f, 1.0f, -1.0f, 0.3f, -0.3f, 1.0e-30f, -1.0e-30f, 1.0e30f, -3.0e38f,
                                    0.99999994f, -0.50000006f, 8388608.5f, 123.456f };
        for (int k = 0; k < 2000; ++k)
            values.push_back ((float) std::sin (k * 0.37) * (float) std::exp2 ((k % 40) - 20));

        for (int bits = 1; bits <= 16; ++bits)
            for (const float x : values)
            {
                const float step = 1.0f / std::exp2 ((float) bits);
                const float expected = x - std::fmod (x, step);
                const float reduced = DecimatorSteps::reduceBits (x, bits);
                ASSERT_EQ (reduced, expected) << "x " << x << " bits " << bits;
                // ASSERT_EQ treats 0 and -0 as equal, so the sign needs its own check. For a small
                // negative x the definition is x - x, which is +0, whereas truncating a scaled
                // value would leave -0.
                ASSERT_EQ (std::signbit (reduced), std::signbit (expected)) << "x " << x << " bits " << bits;
            }

        EXPECT_TRUE (std::isnan (DecimatorSteps::reduceBits (std::numeric_limits<float>::infinity(), 8)));
    }
}
