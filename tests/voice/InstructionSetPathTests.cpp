/*
 * Renders fixed scenes through the whole synth once per instruction set path and demands that the
 * samples agree to the last bit. The path is shared state set by isa::choose, so renderScene sets
 * it before it builds a processor, and the fixture puts the earlier choice back. A first test
 * checks the choice itself, which may fall back to a lower path than the one asked for.
 */
#include "HeaviestPatch.h"
#include "shared/InstructionSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

using namespace vorna::test;

namespace
{
const std::initializer_list<std::pair<int, int>> dryRouting { { 0, 11 } };
const std::initializer_list<std::pair<int, int>> allEffectsInOneChain {
    { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 8 }, { 8, 9 }, { 9, 10 }, { 10, 11 }
};

// The routing member refers to an array it does not own, so it is given lists at namespace scope,
// which last as long as the program.
struct Scene
{
    const char* name;
    std::function<void (VornaSynthAudioProcessor&)> patch;
    std::initializer_list<std::pair<int, int>> routing;
};

// Six notes held for 30 blocks and released for 10, both channels, made with `path` chosen.
std::vector<float> renderScene (const Scene& scene, isa::Path path)
{
    isa::choose (path);
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    scene.patch (*processor);
    processor->setPlayConfigDetails (0, 2, 48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    setMatrix (*processor, scene.routing);

    std::vector<float> out;
    for (int b = 0; b < 40; ++b)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int note : { 48, 55, 60, 64, 67, 72 })
        {
            // Offsets within the block differ per note, so voices start off the block edge: 7 * 48
            // % 512 is 336 and 7 * 72 % 512 is 504.
            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 7 * note % 512);
            if (b == 30)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), 3 * note % 512);
        }
        processor->processBlock (buffer, midi);
        // Each block adds 512 left samples, then 512 right ones. Index 1500 in a failure is thus
        // block 1, left, sample 476.
        for (int ch = 0; ch < 2; ++ch)
            out.insert (out.end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + 512);
    }
    return out;
}

float peakOf (const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (auto s : samples)
        peak = std::max (peak, std::abs (s));
    return peak;
}

class InstructionSetPaths : public ::testing::Test
{
protected:
    void TearDown() override { isa::choose (pathBefore); }

    const isa::Path pathBefore = isa::chosen();
};
} // namespace

TEST_F (InstructionSetPaths, AreOnlyChosenWhenTheCpuRunsThem)
{
    for (auto wanted : { isa::Path::sse2, isa::Path::avx2 })
    {
        const auto path = isa::choose (wanted);
        EXPECT_TRUE (isa::supported (path)) << isa::name (wanted);
        EXPECT_LE (static_cast<int> (path), static_cast<int> (wanted));
        EXPECT_EQ (isa::chosen(), path);
        if (isa::supported (wanted))
        {
            EXPECT_EQ (path, wanted);
        }
    }
}

TEST_F (InstructionSetPaths, RenderTheSameSamplesBitForBit)
{
    const auto paths = isa::supportedPaths();
    if (paths.size() < 2)
        GTEST_SKIP() << "this CPU runs only the baseline path";

    const Scene scenes[] = {
        { "default patch, six voices", [] (VornaSynthAudioProcessor&) {}, dryRouting },
        { "heaviest patch, ten effects", applyHeaviestPatch, allEffectsInOneChain },
        { "default patch, ten effects", [] (VornaSynthAudioProcessor&) {}, allEffectsInOneChain },
    };

    for (const auto& scene : scenes)
    {
        const auto baseline = renderScene (scene, isa::Path::sse2);
        // Two silent renders would match and prove nothing.
        ASSERT_GT (peakOf (baseline), 0.01f) << scene.name;

        for (auto path : paths)
        {
            const auto rendered = renderScene (scene, path);
            ASSERT_EQ (rendered.size(), baseline.size());
            size_t differing = 0, first = rendered.size();
            // Comparing bytes tells 0.0 from -0.0 and lets identical NaNs match. The count rises
            // only on a difference, and first is taken when it was still 0.
            for (size_t i = 0; i < rendered.size(); ++i)
                if (std::memcmp (&rendered[i], &baseline[i], sizeof (float)) != 0 && differing++ == 0)
                    first = i;
            EXPECT_EQ (differing, 0u) << scene.name << ", " << isa::name (path) << " path, first at sample " << first;
        }
    }
}
