#include "TestProcessor.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
constexpr int n = 128;
constexpr float level = 0.5f;

// The network under test with every effect neutralised, so only routing and gains are measured.
struct EffectNetwork : ::testing::Test
{
    std::unique_ptr<VornaSynthAudioProcessor> processor = makePreparedProcessor (48000.0, n);

    void SetUp() override
    {
        for (auto& function : processor->effectFunctions)
            function = &VornaSynthAudioProcessor::processBlockIn;
        playConstant (*processor, level);
    }

    float node (int index, int sample = n - 1, int channel = 0) const
    {
        return processor->effectBuffers[(size_t) index].getSample (channel, sample);
    }

    void run (int blocks = 2)
    {
        for (int b = 0; b < blocks; ++b)
            renderBlock (*processor, n);
    }
};
} // namespace

TEST_F (EffectNetwork, FreshInstancePlaysInputToOutputAtFullGainFromTheFirstSample)
{
    // Nothing played before the first block after preparing, so there is nothing to fade from.
    renderBlock (*processor, n);
    EXPECT_NEAR (node (11, 0), level * 0.95f, 1e-6f);
    EXPECT_NEAR (node (11, 0, 1), level * 0.95f, 1e-6f);
    EXPECT_NEAR (node (11, n - 1), level * 0.95f, 1e-6f);
}

TEST_F (EffectNetwork, WiringChangeAfterTheFirstBlockStillRamps)
{
    run (1);
    // Reverb joins: its new input connection ramps up from 0, and Out, now with two inputs, starts
    // from the direct connection's old gain.
    setMatrix (*processor, { { 0, 11 }, { 0, 1 }, { 1, 11 } });
    renderBlock (*processor, n);
    EXPECT_NEAR (node (1, 0), 0.0f, 1e-6f);
    EXPECT_NEAR (node (1, n / 2), level * 0.95f * 0.5f, 1e-5f);
    EXPECT_NEAR (node (11, 0), level * 0.95f, 1e-6f);
    run (1);
    EXPECT_NEAR (node (1, 0), level * 0.95f, 1e-6f);
    EXPECT_NEAR (node (11, 0), level * 0.95f / 2.0f + level * 0.95f * 0.95f / 2.0f, 1e-6f);
}

TEST_F (EffectNetwork, TwoInputsAreAveragedEachWithItsVolume)
{
    setMatrix (*processor, { { 0, 1 }, { 0, 2 }, { 1, 11 }, { 2, 11 } });
    setParam (*processor, "PAREFFECTCONNVOL0-1", 1.0f);
    setParam (*processor, "PAREFFECTCONNVOL0-2", 0.5f);
    setParam (*processor, "PAREFFECTCONNVOL1-11", 1.0f);
    setParam (*processor, "PAREFFECTCONNVOL2-11", 1.0f);
    run();

    EXPECT_EQ (processor->effectCounts[11].inputCount, 2);
    EXPECT_NEAR (node (1), level, 1e-6f);
    EXPECT_NEAR (node (2), level * 0.5f, 1e-6f);
    EXPECT_NEAR (node (11), (level + level * 0.5f) / 2.0f, 1e-6f);
}

TEST_F (EffectNetwork, EffectRunsOnlyAfterItsLastInputArrived)
{
    // Chorus feeds Distortion, which also hears the input directly: Distortion must see both.
    setMatrix (*processor, { { 0, 3 }, { 3, 5 }, { 0, 5 }, { 5, 11 } });
    run();
    EXPECT_EQ (processor->effectCounts[5].inputCount, 2);
    EXPECT_NEAR (node (5), level * 0.95f * 0.95f / 2.0f + level * 0.95f / 2.0f, 1e-6f);
}

TEST_F (EffectNetwork, UnreachedNodeContributesNothingAndIsNotCounted)
{
    setMatrix (*processor, { { 0, 11 }, { 3, 11 }, { 4, 3 } });
    run();
    EXPECT_EQ (processor->effectCounts[11].inputCount, 1);
    EXPECT_EQ (processor->effectCounts[3].inputCount, 0);
    EXPECT_NEAR (node (11), level * 0.95f, 1e-6f);
    EXPECT_EQ (node (3), 0.0f);
}

TEST_F (EffectNetwork, VolumeChangeRampsOverOneBlock)
{
    setParam (*processor, "PAREFFECTCONNVOL0-11", 0.5f);
    run();
    setParam (*processor, "PAREFFECTCONNVOL0-11", 1.0f);
    renderBlock (*processor, n);
    for (int i = 0; i < n; i += 9)
        EXPECT_NEAR (node (11, i), level * (0.5f + 0.5f * (float) i / (float) n), 1e-5f) << i;
    run (1);
    EXPECT_NEAR (node (11, 0), level, 1e-6f);
}

TEST_F (EffectNetwork, CyclesSilenceTheirDownstreamWithoutError)
{
    setMatrix (*processor, { { 0, 1 }, { 1, 2 }, { 2, 1 }, { 2, 11 } });
    run();
    EXPECT_EQ (processor->effectCounts[1].inputCount, 2);
    EXPECT_EQ (processor->effectCounts[1].pendingCount, 1) << "node 1 waits for its own loop and is never run";
    EXPECT_EQ (node (2), 0.0f);
    EXPECT_EQ (node (11), 0.0f);

    // A loop through the input node makes every node it feeds wait for one input too many.
    setMatrix (*processor, { { 0, 0 }, { 0, 5 }, { 5, 11 } });
    run();
    EXPECT_EQ (processor->effectCounts[5].inputCount, 2);
    EXPECT_EQ (processor->effectCounts[5].pendingCount, 1);
    EXPECT_EQ (node (11), 0.0f);
}

TEST_F (EffectNetwork, EveryHandOverIsStoredEvenWithinOneBlockPeriod)
{
    setMatrix (*processor, { { 0, 1 }, { 1, 11 } });
    setMatrix (*processor, { { 0, 2 }, { 2, 11 } });
    EXPECT_EQ (rawValue (*processor, "EFFECTCONN0-1"), 0.0f);
    EXPECT_EQ (rawValue (*processor, "EFFECTCONN0-2"), 1.0f);
    run();
    EXPECT_EQ (processor->effectMatrix[0][2], 1);
    EXPECT_EQ (processor->effectMatrix[0][1], 0);
    EXPECT_NEAR (node (2), level * 0.95f, 1e-6f);
}

TEST_F (EffectNetwork, AutomatedConnectionParameterReroutesAtTheNextBlock)
{
    run();
    setParam (*processor, "EFFECTCONN0-11", 0.0f);
    setParam (*processor, "EFFECTCONN0-7", 1.0f);
    setParam (*processor, "EFFECTCONN7-11", 1.0f);
    EXPECT_FALSE (processor->matrixChanged.load());
    run();
    EXPECT_EQ (processor->effectMatrix[0][11], 0);
    EXPECT_EQ (processor->effectCounts[7].inputCount, 1);
    EXPECT_NEAR (node (11), level * 0.95f * 0.95f, 1e-6f);
}
