/*
 * Plays a constant level through the synth's effect network and reads the node buffers to check
 * routing, connection volumes and the averaging of inputs. The fixture swaps each effect function
 * for a pass-through, so a node's expected value follows from the gains on the way to it. A test
 * sets connections or volumes, renders blocks, then compares a buffer sample with the product of
 * those gains, halved where two inputs meet. A change takes effect at the next block and ramps
 * across it, so settled values are read one block later.
 */
#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

    // Reads the last sample of the left channel by default. At sample i a ramp has covered i / n
    // of its way, so in the block of a change even this sample is 1/128 short of the target.
    float node (int index, int sample = n - 1, int channel = 0) const
    {
        return processor->effectBuffers[(size_t) index].getSample (channel, sample);
    }

    // Two blocks by default: the first takes up a change and ramps, the second plays at the
    // settled gains that the 1e-6 tolerances need.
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
    // One block at the default wiring gives the network an old gain to fade from; without it the
    // new wiring would start at full gain, as in the test above.
    run (1);
    // Reverb joins: its new input connection ramps up from 0, and Out, now with two inputs, starts
    // from the direct connection's old gain.
    setMatrix (*processor, { { 0, 11 }, { 0, 1 }, { 1, 11 } });
    renderBlock (*processor, n);
    // At sample 0 node 1 is still silent, so Out carries just the direct 0.5 * 0.95 = 0.475, not
    // yet halved. Halfway through, node 1 stands at 0.2375. One block later Out is the mean of
    // 0.475 and 0.45125, which is 0.463125.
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
    // A volume id names the source node, then the destination. With these gains node 1 holds 0.5
    // and node 2 holds 0.25, so Out averages to 0.375.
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
    // The path through node 3 brings 0.45125 and the direct one 0.475, averaging 0.463125. Running
    // node 5 before node 3 had delivered would lose the first share.
    EXPECT_NEAR (node (5), level * 0.95f * 0.95f / 2.0f + level * 0.95f / 2.0f, 1e-6f);
}

TEST_F (EffectNetwork, UnreachedNodeContributesNothingAndIsNotCounted)
{
    // Nothing leads from In to node 4, so neither 4 nor 3 is reached. Out must divide by the one
    // input that arrives: 0.475, where dividing by both wired inputs would give 0.2375.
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
    // Settles the gain at 0.5 first, so the next change has a known starting point.
    run();
    setParam (*processor, "PAREFFECTCONNVOL0-11", 1.0f);
    renderBlock (*processor, n);
    // The expected gain climbs linearly from 0.5: at sample 63 it is 0.5 + 0.5 * 63 / 128, about
    // 0.746. The full 1.0 is first met at sample 0 of the following block, checked below.
    for (int i = 0; i < n; i += 9)
        EXPECT_NEAR (node (11, i), level * (0.5f + 0.5f * (float) i / (float) n), 1e-5f) << i;
    run (1);
    EXPECT_NEAR (node (11, 0), level, 1e-6f);
}

namespace
{
// One looped wiring and what should remain of it. The left-out connection must also be listed in
// the edges, since the test expects the others to stay at 1.
struct LoopCase
{
    const char* name;
    std::vector<std::pair<int, int>> edges;
    std::pair<int, int> leftOut; // the connection that closes the loop, walking from In in node order
    float output;                // what Out then holds, as a multiple of the input level
};

const float v = 0.95f; // default connection volume

// Each output is the product of the volumes along the surviving path. In the case beside a direct
// path, 0 to 4 to 6 to 11 gives v cubed and 0 to 11 gives v, so Out holds their mean, about 0.904.
const LoopCase loopCases[] = {
    { "TwoEffectsFeedingEachOther", { { 0, 1 }, { 1, 2 }, { 2, 1 }, { 2, 11 } }, { 2, 1 }, v * v * v },
    { "InputFeedingItself", { { 0, 0 }, { 0, 5 }, { 5, 11 } }, { 0, 0 }, v * v },
    { "EffectFeedingItself", { { 0, 3 }, { 3, 3 }, { 3, 11 } }, { 3, 3 }, v * v },
    { "LoopBesideADirectPath", { { 0, 4 }, { 0, 11 }, { 4, 6 }, { 6, 4 }, { 6, 11 } }, { 6, 4 }, (v + v * v * v) / 2.0f },
    { "OutputFeedingTheInput", { { 0, 11 }, { 11, 0 } }, { 11, 0 }, v },
    { "LongLoopBackToTheFirstEffect", { { 0, 2 }, { 2, 7 }, { 7, 9 }, { 9, 2 }, { 9, 11 } }, { 9, 2 }, v * v * v * v },
};

// How the loop reaches the processor: the editor's hand-over, host automation, or a restored state.
enum class LoopRoute { handOver, automation, state };

void applyEdges (VornaSynthAudioProcessor& processor, const std::vector<std::pair<int, int>>& edges, LoopRoute route)
{
    if (route == LoopRoute::handOver)
    {
        // Row is the source and column the destination. The matrix is complete, so connections
        // from an earlier case are cleared by its zeros.
        std::vector<std::vector<int>> matrix (numEffectNodes, std::vector<int> (numEffectNodes, 0));
        for (const auto& [from, to] : edges)
            matrix[(size_t) from][(size_t) to] = 1;
        processor.seyEffectmatrixProcessor (matrix);
        return;
    }

    // For the state route the parameters are set on a second processor, whose saved state is then
    // loaded into the one under test. For automation there is no second processor and the target
    // is the one under test.
    const auto source = route == LoopRoute::state ? makePreparedProcessor (48000.0, n) : nullptr;
    auto& target = source != nullptr ? *source : processor;
    // Each pair is written, the zeros too, because the caller reuses one processor and old
    // connections would otherwise survive.
    for (int i = 0; i < numEffectNodes; ++i)
        for (int j = 0; j < numEffectNodes; ++j)
            setParam (target, connectionId (i, j), std::find (edges.begin(), edges.end(), std::make_pair (i, j)) != edges.end() ? 1.0f : 0.0f);

    if (route == LoopRoute::state)
    {
        const auto state = saveState (target);
        processor.setStateInformation (state.getData(), (int) state.getSize());
    }
}
} // namespace

// A connection that would close a loop is left out, whoever made it; the rest of the network sounds.
TEST_F (EffectNetwork, AConnectionThatClosesALoopIsLeftOutAndTheRestSounds)
{
    // One processor goes through all 18 combinations, so each case also starts from the wiring the
    // previous one left behind.
    for (const auto route : { LoopRoute::handOver, LoopRoute::automation, LoopRoute::state })
    {
        for (const auto& loop : loopCases)
        {
            applyEdges (*processor, loop.edges, route);
            run();
            const auto label = std::string (loop.name) + " route " + std::to_string ((int) route);

            EXPECT_NEAR (node (11), level * loop.output, 1e-5f) << label;
            EXPECT_EQ (processor->effectMatrix[(size_t) loop.leftOut.first][(size_t) loop.leftOut.second], 0) << label;
            for (const auto& edge : loop.edges)
            {
                if (edge != loop.leftOut)
                {
                    EXPECT_EQ (processor->effectMatrix[(size_t) edge.first][(size_t) edge.second], 1) << label;
                }
            }
            for (const auto& count : processor->effectCounts)
                EXPECT_EQ (count.pendingCount, 0) << label << ": every reached node ran";

            run(); // the same connection stays out at every later block
            EXPECT_NEAR (node (11), level * loop.output, 1e-5f) << label;
        }
    }
}

TEST_F (EffectNetwork, EveryHandOverIsStoredEvenWithinOneBlockPeriod)
{
    setMatrix (*processor, { { 0, 1 }, { 1, 11 } });
    setMatrix (*processor, { { 0, 2 }, { 2, 11 } });
    // Read before a block is rendered: the parameters must already hold the second matrix, with
    // the first one's connection cleared.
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
    // Parameter changes do not raise this flag, so the new route has to be picked up from the
    // parameters themselves.
    EXPECT_FALSE (processor->matrixChanged.load());
    run();
    EXPECT_EQ (processor->effectMatrix[0][11], 0);
    EXPECT_EQ (processor->effectCounts[7].inputCount, 1);
    EXPECT_NEAR (node (11), level * 0.95f * 0.95f, 1e-6f);
}
