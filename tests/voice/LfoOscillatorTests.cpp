#include "voice/VoiceLfo.h"

#include <gtest/gtest.h>

// The LFO bank must produce exactly what a bank of juce::dsp::Oscillator<float> produces, through
// rate ramps, wave switches and samples it skips.
TEST (LfoBank, MatchesJuceOscillatorsSampleForSample)
{
    const std::array<lfowaves::Function, 5> waves { lfowaves::sine, lfowaves::saw, lfowaves::triangle, lfowaves::square,
                                                    lfowaves::inverseSaw };
    std::array<juce::dsp::Oscillator<float>, 5> reference;
    const juce::dsp::ProcessSpec spec { 44100.0, 256, 1 };
    for (size_t w = 0; w < waves.size(); ++w)
    {
        reference[w].initialise (waves[w]);
        reference[w].prepare (spec);
    }

    VoiceLfo lfo;
    lfo.setParamaters (spec);

    juce::Random random (42);
    int compared = 0;
    for (int block = 0; block < 400; ++block)
    {
        const int wave = random.nextInt (5);
        const float hz = random.nextInt (4) == 0 ? 0.0f : random.nextFloat() * 12.0f;
        lfo.waveIndex = wave;
        lfo.setFrequency (hz);
        reference[(size_t) wave].setFrequency (hz);

        const bool skipping = random.nextInt (3) == 0;
        for (int i = 0; i < 256; ++i)
        {
            const auto expected = static_cast<double> (reference[(size_t) wave].processSample (0.0f));
            if (skipping)
            {
                lfo.skipSample();
                continue;
            }
            ASSERT_EQ (lfo.processSample(), expected) << "block " << block << " sample " << i;
            ++compared;
        }
    }
    EXPECT_GT (compared, 40000);
}
