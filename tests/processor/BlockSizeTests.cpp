// A bounce must not depend on the block size the host renders in: the same notes and settings
// give the same samples in blocks of 1, 7, 64, 512 or 4096.

#include "HeaviestPatch.h"
#include "realtime/AbuseScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace vorna::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int maxBlock = 4096;

// A host play head whose transport rolls from `start`, block after block.
class RollingPlayHead : public juce::AudioPlayHead
{
public:
    explicit RollingPlayHead (juce::int64 start) : position (start) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setTimeInSamples (position);
        info.setBpm (120.0);
        return info;
    }

    juce::int64 position;
};

struct Scene
{
    const char* name;
    std::function<void (VornaSynthAudioProcessor&)> patch;
    double seconds;
};

// Notes of different lengths and overlaps, released well before the end.
juce::MidiBuffer notes()
{
    juce::MidiBuffer midi;
    const int n[] = { 48, 55, 60, 64, 67, 72, 52, 59 };
    for (int k = 0; k < 8; ++k)
    {
        const auto on = 17 + k * 5003;
        midi.addEvent (juce::MidiMessage::noteOn (1, n[k], 0.6f + 0.05f * (float) k), on);
        midi.addEvent (juce::MidiMessage::noteOff (1, n[k]), on + 9000 + 1111 * k);
    }
    return midi;
}

std::vector<float> renderInBlocks (const Scene& scene, int block, RollingPlayHead* playHead, bool resting)
{
    auto processor = makePreparedProcessor (rate, maxBlock);
    processor->restingAllowed = resting;
    processor->seedRandomSources (11);
    scene.patch (*processor);
    processor->setPlayHead (playHead);

    const auto events = notes();
    const auto total = (int) (scene.seconds * rate);
    std::vector<float> out;
    out.reserve ((size_t) total * 2);

    for (int position = 0; position < total; position += block)
    {
        const auto length = std::min (block, total - position);
        juce::AudioBuffer<float> buffer (2, length);
        juce::MidiBuffer midi;
        midi.addEvents (events, position, length, -position);
        processor->processBlock (buffer, midi);
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 2; ++c)
                out.push_back (buffer.getSample (c, i));
        if (playHead != nullptr)
            playHead->position += length;
    }

    processor->setPlayHead (nullptr);
    return out;
}

void patchWith (VornaSynthAudioProcessor& p, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [id, value] : values)
        setParam (p, id, value);
}

const Scene scenes[] = {
    // The mono glide steps on its own grid; the decimator holds groups of 7 samples.
    { "glide through the decimator", [] (VornaSynthAudioProcessor& p)
      {
          patchWith (p, { { "syhthMono", 1.0f }, { "gliss", 0.4f }, { "RATEDECIMATOR", 7.0f }, { "BITDECIMATOR", 6.0f } });
          setMatrix (p, { { 0, 6 }, { 6, 11 } });
      }, 2.0 },
    // Past five seconds, where the comb's and the pitch shifter's histories wrap.
    { "heaviest patch through all ten effects", [] (VornaSynthAudioProcessor& p)
      {
          applyHeaviestPatch (p);
          patchWith (p, { { "RATEDECIMATOR", 5.0f }, { "COMBFILTERDELAY", 3.0f }, { "COMBFILTERDEPTH", 0.5f } });
          auto matrix = chainOfAllEffects();
          p.seyEffectmatrixProcessor (matrix);
      }, 5.5 },
};

double maxDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    double worst = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max (worst, (double) std::abs (a[i] - b[i]));
    return worst;
}

float peakOf (const std::vector<float>& x)
{
    float peak = 0.0f;
    for (const auto v : x)
        peak = std::max (peak, std::abs (v));
    return peak;
}
} // namespace

// Every block size gives the 512-sample render's samples bit for bit. Resting is off here: it
// may end tails below -140 dBFS at a block boundary (the test below), which would hide any
// other difference.
TEST (BlockSize, EveryBlockSizeRendersTheSameSamples)
{
    for (const auto& scene : scenes)
    {
        const auto reference = renderInBlocks (scene, 512, nullptr, false);
        ASSERT_GT (peakOf (reference), 0.05f) << scene.name;

        for (const int block : { 1, 7, 64, 4096 })
        {
            const auto out = renderInBlocks (scene, block, nullptr, false);
            ASSERT_EQ (out.size(), reference.size());
            const auto first = std::mismatch (out.begin(), out.end(), reference.begin());
            EXPECT_TRUE (first.first == out.end())
                << scene.name << ", blocks of " << block << ": first difference at sample "
                << (first.first - out.begin()) / 2 << ", up to " << maxDifference (out, reference);
        }
    }
}

// With resting on, what differs is only where a tail below -140 dBFS ends.
TEST (BlockSize, RestingEndsOnlyInaudibleTailsAtBlockBoundaries)
{
    const auto& scene = scenes[1];
    const auto reference = renderInBlocks (scene, 512, nullptr, true);
    for (const int block : { 7, 4096 })
        EXPECT_LT (maxDifference (renderInBlocks (scene, block, nullptr, true), reference), 1.0e-6) << "blocks of " << block;
}

// While the host's transport rolls, the decimator's hold groups sit on its timeline, so a bounce
// from the same song position gives the same samples at any block size.
TEST (BlockSize, GroupsFollowTheHostTimelineAtAnyBlockSize)
{
    const auto& scene = scenes[0];
    RollingPlayHead reference (123457);
    const auto expected = renderInBlocks (scene, 512, &reference, false);

    for (const int block : { 7, 4096 })
    {
        RollingPlayHead playHead (123457);
        EXPECT_EQ (maxDifference (renderInBlocks (scene, block, &playHead, false), expected), 0.0) << "blocks of " << block;
    }
}
