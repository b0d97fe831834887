// A network that has fallen silent rests: nothing but what moves on with time (LFO phases, pitch-shifter
// taps, connection gains) is computed until sound comes back, and what then plays is what a network that
// never rested plays, within -120 dBFS. Whether an effect still holds sound is measured on its memory.

#include "TestProcessor.h"
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace vorna::test;

namespace
{
constexpr double rate = 22050.0;
constexpr int block = 512;
constexpr float resumeBound = 1.0e-6f; // -120 dBFS

struct Scene
{
    const char* name;
    std::vector<std::pair<int, int>> wires;
    std::vector<std::pair<const char*, float>> settings;
    bool wholeNetworkRests;
};

using BlockHook = std::function<void (VornaSynthAudioProcessor&, int blockIndex)>;

struct Performance
{
    juce::AudioBuffer<float> output;
    std::int64_t blocksRested = 0;
    bool heldSoundAfterFirstNote = false;
};

int blocksOf (double seconds) { return (int) std::ceil (seconds * rate / block); }

// A short note, `silenceSeconds` of nothing, the same note again and a second to ring out.
Performance perform (const Scene& scene, bool resting, double silenceSeconds, const BlockHook& hook = {})
{
    auto processor = makePreparedProcessor (rate, block);
    processor->restingAllowed = resting;
    for (const auto& [id, value] : scene.settings)
        setParam (*processor, id, value);
    std::vector<std::pair<int, int>> wires (scene.wires.begin(), scene.wires.end());
    std::vector<std::vector<int>> matrix (numEffectNodes, std::vector<int> (numEffectNodes, 0));
    for (const auto& [from, to] : wires)
        matrix[(size_t) from][(size_t) to] = 1;
    processor->seyEffectmatrixProcessor (matrix);

    const int noteBlocks = blocksOf (0.1);
    const int secondNote = noteBlocks + blocksOf (silenceSeconds);
    const int total = secondNote + noteBlocks + blocksOf (1.0);

    Performance result;
    result.output.setSize (2, total * block);
    juce::AudioBuffer<float> buffer (2, block);

    for (int b = 0; b < total; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0 || b == secondNote)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 3);
        if (b == noteBlocks || b == secondNote + noteBlocks)
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
        if (hook)
            hook (*processor, b);

        processor->processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            result.output.copyFrom (c, b * block, buffer, c, 0, block);

        if (b == noteBlocks + blocksOf (0.5))
            result.heldSoundAfterFirstNote = processor->networkHoldsSound();
    }

    result.blocksRested = processor->blocksRested;
    return result;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return largest;
}

float peak (const juce::AudioBuffer<float>& buffer, double fromSeconds)
{
    const int start = (int) (fromSeconds * rate);
    return buffer.getMagnitude (start, buffer.getNumSamples() - start);
}

const std::vector<Scene> scenes {
    { "Delay", { { 0, 2 }, { 2, 11 } }, { { "DELAYTIMEDELAY", 0.3f }, { "DELAYFEEDBACKDELAY", 0.5f } }, true },
    { "Reverb", { { 0, 1 }, { 1, 11 } }, { { "REVERBROOMSIZE", 0.9f } }, true },
    { "ChorusWithItsLfo", { { 0, 3 }, { 3, 11 } }, { { "CHORUSFEEDBACK", 0.6f }, { "CHORUSDEPTH", 0.9f } }, true },
    { "PhaserWithItsLfo", { { 0, 4 }, { 4, 11 } }, { { "PHASERPEEDBAC", 0.7f }, { "PHASERRATE", 2.7f } }, true },
    { "CombFilterWithItsLfo", { { 0, 10 }, { 10, 11 } }, {}, true },
    { "VibratoWithItsLfo", { { 0, 7 }, { 7, 11 } }, { { "VIBRATOWIDTH", 0.8f } }, true },
    { "TremoloWithItsLfo", { { 0, 8 }, { 8, 11 } }, { { "TREMOLOFREQ", 3.3f } }, true },
    { "PitchShifterTaps", { { 0, 9 }, { 9, 11 } }, { { "PITCHVALUE", 0.5f } }, true },
    { "DistortionIntoDecimator", { { 0, 5 }, { 5, 6 }, { 6, 11 } }, { { "RATEDECIMATOR", 3.0f } }, true },
    { "SevenInOneChainAndADryPath",
      { { 0, 2 }, { 2, 5 }, { 5, 6 }, { 6, 7 }, { 7, 8 }, { 8, 9 }, { 9, 10 }, { 10, 11 }, { 0, 11 } },
      { { "DELAYFEEDBACKDELAY", 0.3f } }, true },
    { "AllTenInOneChain",
      { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 8 }, { 8, 9 }, { 9, 10 }, { 10, 11 } },
      { { "REVERBROOMSIZE", 0.3f }, { "DELAYFEEDBACKDELAY", 0.3f } }, true },
};

struct RestingNetwork : ::testing::TestWithParam<Scene>
{
};
} // namespace

TEST_P (RestingNetwork, ResumesWithTheSamplesOfANetworkThatNeverRested)
{
    const auto& scene = GetParam();
    constexpr double silence = 14.0; // the delay's tail dies away, then its five-second line empties

    const auto rested = perform (scene, true, silence);
    const auto reference = perform (scene, false, silence);

    EXPECT_EQ (reference.blocksRested, 0);
    if (scene.wholeNetworkRests)
        EXPECT_GT (rested.blocksRested, blocksOf (2.0)) << "the network should rest during the silence";
    else
        EXPECT_EQ (rested.blocksRested, 0);

    EXPECT_GT (peak (reference.output, 0.1 + silence), 1.0e-3f) << "the second note sounds";
    EXPECT_LE (largestDifference (rested.output, reference.output), resumeBound);
}

INSTANTIATE_TEST_SUITE_P (Scenes, RestingNetwork, ::testing::ValuesIn (scenes),
                          [] (const auto& scene) { return std::string (scene.param.name); });

TEST (RestingNetworkMemory, AnEchoStillInTheDelayLineIsNotTakenForSilence)
{
    // Wet only, one second: the output is silent between the note and its first echo, the line is not.
    const Scene scene { "Echo", { { 0, 2 }, { 2, 11 } },
                        { { "DELAYTIMEDELAY", 1.0f }, { "DELAYFEEDBACKDELAY", 0.5f }, { "DELAYDREYWETDELAY", 1.0f } }, true };

    const auto rested = perform (scene, true, 14.0);
    const auto reference = perform (scene, false, 14.0);

    EXPECT_LT (reference.output.getMagnitude ((int) (0.6 * rate), (int) (0.3 * rate)), 1.0e-7f) << "silent before the echo";
    EXPECT_TRUE (rested.heldSoundAfterFirstNote);
    EXPECT_GT (rested.output.getMagnitude ((int) (1.0 * rate), (int) (0.3 * rate)), 1.0e-3f) << "the echo";
    EXPECT_LE (largestDifference (rested.output, reference.output), resumeBound);
}

TEST (RestingNetworkMemory, AnEffectWithItsWetShareOffPassesItsDryPathAndStartsFromSilence)
{
    // At a wet share of 0 the reverb passes its input at its dry gain, exactly as when running; its
    // tank is emptied and left alone, so a wet share raised later starts from silence: the note played
    // while it was off leaves no tail.
    const Scene scene { "WetOff", { { 0, 1 }, { 1, 11 } }, { { "REVERBROOMSIZE", 1.0f }, { "REVERBWETLEVEL", 0.0f } }, true };
    const int raiseAt = blocksOf (3.0);
    const BlockHook raiseWetLevel = [raiseAt] (VornaSynthAudioProcessor& p, int b) {
        if (b == raiseAt)
            setParam (p, "REVERBWETLEVEL", 1.0f);
    };

    const auto rested = perform (scene, true, 5.0, raiseWetLevel);
    const auto reference = perform (scene, false, 5.0, raiseWetLevel);

    const int until = raiseAt * block;
    float difference = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < until; ++i)
            difference = std::max (difference, std::abs (rested.output.getSample (c, i) - reference.output.getSample (c, i)));
    EXPECT_EQ (difference, 0.0f) << "the dry path is the same while the wet share is off";

    const int tail = blocksOf (0.5) * block;
    EXPECT_GT (reference.output.getMagnitude (until, tail), 1.0e-4f) << "the tank fed while off rings when raised";
    EXPECT_LT (rested.output.getMagnitude (until, tail), 1.0e-7f) << "starts from silence";
}

TEST (RestingNetworkMemory, EachEffectHoldsSoundUntilItsMemoryIsQuiet)
{
    // Measured per effect: right after a note each memory still holds it, and long after it no longer does.
    struct Row { int node; std::vector<std::pair<const char*, float>> settings; };
    const std::vector<Row> rows {
        { 1, {} }, { 2, { { "DELAYDREYWETDELAY", 0.0f } } }, { 3, { { "CHORUSFEEDBACK", 0.9f } } }, { 4, {} }, { 5, {} }, { 6, {} }, { 7, {} }, { 9, {} }, { 10, {} },
    };

    for (const auto& row : rows)
    {
        auto processor = makePreparedProcessor (rate, block);
        for (const auto& [id, value] : row.settings)
            setParam (*processor, id, value);
        setMatrix (*processor, { { 0, row.node }, { row.node, 11 } });

        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer on, off, none;
        on.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        off.addEvent (juce::MidiMessage::noteOff (1, 60), 0);

        EXPECT_FALSE (processor->networkHoldsSound()) << "node " << row.node << " before any note";
        processor->processBlock (buffer, on);
        for (int b = 0; b < blocksOf (0.1); ++b)
            processor->processBlock (buffer, none);
        EXPECT_TRUE (processor->networkHoldsSound()) << "node " << row.node << " while the note plays";
        processor->processBlock (buffer, off);

        for (int b = 0; b < blocksOf (16.0); ++b) // the delay's echoes die away, then its five-second line empties
            processor->processBlock (buffer, none);
        EXPECT_FALSE (processor->networkHoldsSound()) << "node " << row.node << " long after the note; reverb tank "
                                                      << processor->reverb.loudest();
    }
}
