#include "AbuseScenario.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
constexpr double sampleRates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
constexpr int blockSizes[] = { 1, 7, 64, 512, 4096 };

struct SoakConfig
{
    double rate;
    int maxBlock;
    int channels;
};

std::vector<SoakConfig> everyConfig()
{
    std::vector<SoakConfig> configs;
    for (double rate : sampleRates)
        for (int maxBlock : blockSizes)
            for (int channels : { 1, 2 })
                configs.push_back ({ rate, maxBlock, channels });
    return configs;
}

/** What went wrong first during a run, if anything. */
struct Findings
{
    juce::String first;
    float loudestVoices = 0.0f; // proves the run reached the voices and the network

    void note (const juce::String& what)
    {
        if (first.isEmpty())
            first = what;
    }
};

/** Renders blocks of random length up to the prepared maximum with random MIDI, checking every
    output sample and every node buffer. */
class AudioThread
{
public:
    AudioThread (VornaSynthAudioProcessor& p, int maxChannels, int maxSamples, juce::int64 seed)
        : processor (p), storage (maxChannels, maxSamples), midiSource (seed), random (seed + 1)
    {
        midi.ensureSize (8192);
    }

    void renderBlock (int maxBlock, Findings& findings)
    {
        const int pick = random.nextInt (16);
        const int numSamples = pick == 0 ? 0 : pick < 9 ? maxBlock : 1 + random.nextInt (maxBlock);
        midiSource.fill (midi, numSamples, 6);
        auto block = storage.view (numSamples);
        processor.processBlock (block, midi);

        if (! allSamplesFinite (block, numSamples))
            findings.note ("non-finite output sample");
        else if (peakLevel (block, numSamples) > 1.0f)
            findings.note ("output beyond +-1: " + juce::String (peakLevel (block, numSamples)));
        if (const int node = firstNonFiniteNode (processor); node >= 0)
            findings.note ("non-finite samples in node " + juce::String (node));
        else
            findings.loudestVoices = juce::jmax (findings.loudestVoices, peakLevel (processor.effectBuffers[inputNode], numSamples));
    }

private:
    VornaSynthAudioProcessor& processor;
    BlockStorage storage;
    RandomMidi midiSource;
    juce::Random random;
    juce::MidiBuffer midi;
};

/** The host's message thread: random values for all parameters, random wirings, program switches. */
BackgroundLoop abusiveUser (VornaSynthAudioProcessor& processor, juce::int64 seed)
{
    return BackgroundLoop ([&processor, random = juce::Random (seed)]() mutable {
        randomiseAllParameters (processor, random);
        auto matrix = randomMatrix (random);
        processor.seyEffectmatrixProcessor (matrix);
        if (random.nextInt (8) == 0)
            processor.setCurrentProgram (random.nextInt (processor.getNumPrograms() + 2) - 1);
        std::this_thread::sleep_for (std::chrono::microseconds (300));
    });
}

// Samples rendered per configuration: enough for every wiring and parameter change to reach the
// audio, small enough that the sixty configurations take seconds.
int blocksFor (const SoakConfig& config) { return juce::jlimit (40, 6000, 24000 / config.maxBlock); }

class Soak : public ::testing::TestWithParam<SoakConfig>
{
};
} // namespace

TEST_P (Soak, RandomMidiAutomationAndWiringKeepEverySampleFiniteAndWithinRange)
{
    const auto config = GetParam();
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    processor->setPlayConfigDetails (0, config.channels, config.rate, config.maxBlock);
    processor->prepareToPlay (config.rate, config.maxBlock);

    Findings findings;
    AudioThread audio (*processor, config.channels, config.maxBlock, (juce::int64) config.rate + config.maxBlock);
    {
        auto user = abusiveUser (*processor, config.maxBlock * 7 + config.channels);
        const int blocks = blocksFor (config);
        for (int b = 0; b < blocks && findings.first.isEmpty(); ++b)
        {
            if (b == blocks / 2)
                processor->prepareToPlay (config.rate, config.maxBlock);
            audio.renderBlock (config.maxBlock, findings);
        }
    }

    EXPECT_TRUE (findings.first.isEmpty()) << findings.first;
    EXPECT_GT (findings.loudestVoices, 0.0f);
}

INSTANTIATE_TEST_SUITE_P (RatesBlocksChannels, Soak, ::testing::ValuesIn (everyConfig()), [] (const auto& instance) {
    const auto& c = instance.param;
    return std::to_string ((int) c.rate) + "Hz_" + std::to_string (c.maxBlock) + "_" + (c.channels == 1 ? "mono" : "stereo");
});

// A host may re-prepare one instance at any rate and block size, up or down, while notes hang and
// every effect holds state from the previous rate.
TEST (SoakReprepare, EveryRateAndBlockSizeInTurnOnOneInstance)
{
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    processor->setPlayConfigDetails (0, 2, 44100.0, 4096);
    Findings findings;
    AudioThread audio (*processor, 2, 4096, 99);
    auto fan = fanOfAllEffects();

    juce::Random random (17);
    for (int round = 0; round < 2 * (int) std::size (sampleRates); ++round)
    {
        const double rate = sampleRates[(size_t) random.nextInt ((int) std::size (sampleRates))];
        const int maxBlock = blockSizes[(size_t) random.nextInt ((int) std::size (blockSizes))];
        processor->prepareToPlay (rate, maxBlock);
        processor->seyEffectmatrixProcessor (fan);
        randomiseAllParameters (*processor, random);

        for (int b = 0; b < juce::jmax (8, 8192 / maxBlock); ++b)
            audio.renderBlock (maxBlock, findings);
        ASSERT_TRUE (findings.first.isEmpty()) << findings.first << " at " << rate << " Hz, block " << maxBlock;
    }
    EXPECT_GT (findings.loudestVoices, 0.0f);
}
