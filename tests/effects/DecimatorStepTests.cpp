/*
 * Checks the bit and rate reduction steps directly on plain arrays, with no filter involved.
 * Single values go through reduceBits first; reduce, which overwrites its block, is then tested
 * for where hold groups begin and for how holding and bit reduction combine. Position and carried
 * sample come in with the call, so a test can start anywhere in a signal.
 */
#include "effects/DecimatorSteps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{
    TEST (DecimatorSteps, BitReductionTruncatesTowardZeroOntoTheGrid)
    {
        struct Case { int bits; float input, expected; };
        // The step is 1 / 2^bits and the remainder is dropped toward zero: at 2 bits, -0.74 is
        // -2.96 steps, keeps -2 and gives -0.5.
        const std::array cases {
            Case { 1, 0.49f, 0.0f },   Case { 1, -0.49f, 0.0f },  Case { 1, 0.5f, 0.5f },
            Case { 1, 0.99f, 0.5f },   Case { 1, -0.99f, -0.5f }, Case { 1, 1.3f, 1.0f },
            Case { 2, 0.3f, 0.25f },   Case { 2, -0.74f, -0.5f }, Case { 3, 0.3f, 0.25f },
            Case { 4, 0.3f, 0.25f },   Case { 4, 0.32f, 0.3125f },
        };

        for (const auto& c : cases)
            EXPECT_FLOAT_EQ (DecimatorSteps::reduceBits (c.input, c.bits), c.expected)
                << "bits " << c.bits << " input " << c.input;

        // At 16 bits the grid is fine: every sample moves by less than one step.
        for (float x : { 0.123456f, -0.987654f, 0.5f })
            EXPECT_NEAR (DecimatorSteps::reduceBits (x, 16), x, 1.0 / 65536.0);
    }

    // Groups start at whole multiples of the rate on the position axis, whatever the block's start.
    TEST (DecimatorSteps, RateHoldsGroupsAtMultiplesOfThePosition)
    {
        struct Case { const char* what; std::int64_t position; bool carry; std::vector<int> heldIndex; };
        // A heldIndex of -1 means the carried sample. From position 6, samples 0 and 1 still
        // belong to group 4..7 and index 2 (position 8) opens the next; from -3 the group is
        // -4..-1, so index 3 opens the next.
        const std::vector<Case> cases {
            { "on a group's start", 8, true, { 0, 0, 0, 0, 4, 4, 4, 4, 8, 8 } },
            { "inside a group, carried", 6, true, { -1, -1, 2, 2, 2, 2, 6, 6, 6, 6 } },
            { "inside a group, nothing carried", 6, false, { 0, 0, 2, 2, 2, 2, 6, 6, 6, 6 } },
            { "before zero", -3, true, { -1, -1, -1, 3, 3, 3, 3, 7, 7, 7 } },
        };
        constexpr float carried = 0.75f;

        for (const auto& c : cases)
        {
            std::vector<float> block (10);
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = 0.1f * (float) (i + 1);

            // 16 bits keep the truncation within the tolerance below, so a mismatch points to the
            // holding.
            const auto last = DecimatorSteps::reduce (block.data(), (int) block.size(), 16, 4, c.position, c.carry ? &carried : nullptr);

            for (size_t i = 0; i < block.size(); ++i)
            {
                const auto expected = c.heldIndex[i] < 0 ? carried : 0.1f * (float) (c.heldIndex[i] + 1);
                EXPECT_NEAR (block[i], expected, 1.0 / 65536.0) << c.what << ", sample " << i;
            }
            EXPECT_EQ (last, block.back()) << c.what;
        }
    }

    TEST (DecimatorSteps, HeldSamplesAreTheReducedOnes)
    {
        std::vector<float> block { 0.7f, 0.2f, -0.6f, 0.9f, -0.3f };
        DecimatorSteps::reduce (block.data(), (int) block.size(), 1, 2, 0, nullptr);
        EXPECT_EQ (block, (std::vector<float> { 0.5f, 0.5f, -0.5f, -0.5f, 0.0f }));
    }

    TEST (DecimatorSteps, RateOneLeavesEverySampleItsOwn)
    {
        // These are whole quarters, which 2 bits leave unchanged.
        std::vector<float> block { 0.75f, -0.25f, 0.5f };
        DecimatorSteps::reduce (block.data(), (int) block.size(), 2, 1, 0, nullptr);
        EXPECT_EQ (block, (std::vector<float> { 0.75f, -0.25f, 0.5f }));
    }
}
