#include "voice/VoiceLfo.h"

#include <gtest/gtest.h>

// The LFO bank must produce exactly what a bank of juce::dsp::Oscillator<float> produces, through
// rate ramps, wave switches and samples it skips, one at a time or a block at once, and whether it
// gives its values one by one or renders a block.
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
    int compared = 0, bulkSkips = 0, renderedSamples = 0;
    int wave = 0;
    float hz = 0.0f;
    for (int block = 0; block < 400; ++block)
    {
        // A new wave and rate every few blocks, so some skipped blocks find the rate settled.
        if (block % 12 == 0)
        {
            wave = random.nextInt (5);
            hz = random.nextInt (4) == 0 ? 0.0f : random.nextFloat() * 12.0f;
        }
        lfo.waveIndex = wave;
        lfo.setFrequency (hz);
        reference[(size_t) wave].setFrequency (hz);

        if (random.nextInt (3) == 0)
        {
            // A skipped block: in one go once the rate holds still, else sample by sample.
            for (int i = 0; i < 256; ++i)
                reference[(size_t) wave].processSample (0.0f);

            auto& oscillator = lfo.selectedOscillator();
            float step = 0.0f;
            if (oscillator.steadyIncrement (step))
            {
                PhaseGroup group;
                group.add (oscillator.phaseValue(), step);
                group.advance (256);
                ++bulkSkips;
            }
            else
            {
                for (int i = 0; i < 256; ++i)
                    lfo.skipSample();
            }
            continue;
        }

        // A rendered block, or one sample at a time.
        const auto rendered = random.nextBool();
        std::array<double, 256> values {};
        if (rendered)
            lfo.render (values.data(), 256);

        for (int i = 0; i < 256; ++i)
        {
            const auto expected = static_cast<double> (reference[(size_t) wave].processSample (0.0f));
            ASSERT_EQ (rendered ? values[(size_t) i] : lfo.processSample(), expected) << "block " << block << " sample " << i;
            ++compared;
            renderedSamples += rendered ? 1 : 0;
        }
    }
    EXPECT_GT (compared, 40000);
    EXPECT_GT (renderedSamples, 15000);
    EXPECT_GT (bulkSkips, 20);
}
