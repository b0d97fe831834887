/*
 * Checks the distortion stage against a plain sample-by-sample model: shape the input with the
 * curve under test elsewhere, blend it with the dry signal, then run the result through a
 * CascadeFilter. Distortion::prepare takes the starting settings, and process takes the current
 * ones; when the two differ, drive and cutoff glide over 480 samples. Tests of the steady sound
 * therefore pass the same settings to both, while the glide tests change one value in between.
 * Channels are filtered separately, so the model starts a new filter for each.
 */
#include "effects/Distortion.h"
#include "effects/DistortionCurves.h"
#include "shared/SharedConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int rampSamples = 480;  // 10 ms at 48 kHz

    juce::AudioBuffer<float> makeSine (int numSamples, float amplitude)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        // The second channel is shifted by one radian, so mixing up the channels or sharing filter
        // state between them would show.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, amplitude * (float) std::sin (0.05 * i + c));
        return buffer;
    }

    // The expected channel: each sample shaped with the drive of its index, mixed, then low-passed.
    std::vector<float> reference (const juce::AudioBuffer<float>& input, int channel, int mode,
                                  const std::function<float (int)>& driveAt, float threshold, float mix)
    {
        // The coefficient 1.0 stands for the 20000 Hz that the compared settings use; the filter
        // takes a fraction of that frequency, as the cutoff test shows with 100 Hz giving 0.005.
        CascadeFilter filter;
        filter.setCutoff (1.0);
        std::vector<float> out;

        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const float x = input.getSample (channel, i);
            const float y = DistortionCurves::shape (mode, x, driveAt (i), threshold);
            // Mix runs from -1 (dry) to 1 (shaped), and the two weights add up to 1 after halving:
            // 0.4 gives 0.7 · y + 0.3 · x, and 0 gives equal parts.
            out.push_back ((float) filter.process (0.5f * ((1.0f + mix) * y + (1.0f - mix) * x)));
        }

        return out;
    }

    // A failed ASSERT leaves only this helper, so the calling test goes on with its next
    // combination and reports that as well.
    void expectMatchesReference (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                                 int mode, const std::function<float (int)>& driveAt, float threshold, float mix)
    {
        for (int c = 0; c < 2; ++c)
        {
            const auto expected = reference (input, c, mode, driveAt, threshold, mix);
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_NEAR (output.getSample (c, i), expected[(size_t) i], 1.0e-6)
                    << distChoicesStr[mode] << " mix " << mix << " channel " << c << " sample " << i;
        }
    }

    TEST (Distortion, MixesShapedAndDrySignalsThenLowPasses)
    {
        for (int mode = 0; mode < DistortionCurves::modeCount; ++mode)
        {
            for (float mix : { 1.0f, 0.0f, -1.0f, 0.4f })
            {
                const Distortion::Settings settings { mode, 40.0f, 0.6f, mix, 20000.0f };
                // A new object for each combination starts with empty filters, as the model does;
                // preparing it with the final settings leaves no glide, so the drive is 40 from
                // the first sample.
                Distortion distortion;
                distortion.prepare (sampleRate, settings);

                const auto input = makeSine (300, 0.9f);
                auto output = input;
                distortion.process (output, 2, 300, settings);

                expectMatchesReference (input, output, mode, [] (int) { return 40.0f; }, 0.6f, mix);
            }
        }
    }

    TEST (Distortion, MixMinusOneIsTheDrySignalThroughTheLowPassOnly)
    {
        const auto input = makeSine (200, 0.9f);
        CascadeFilter filter;
        filter.setCutoff (1.0);

        // These settings clip hard, to ±0.1 against an input of up to 0.9, so even a small share
        // of the shaped signal in the output would break the comparison.
        Distortion::Settings settings { 3, 100.0f, 0.02f, -1.0f, 20000.0f };
        Distortion distortion;
        distortion.prepare (sampleRate, settings);
        auto output = input;
        distortion.process (output, 2, 200, settings);

        for (int i = 0; i < 200; ++i)
            ASSERT_FLOAT_EQ (output.getSample (0, i), (float) filter.process (input.getSample (0, i))) << "sample " << i;
    }

    TEST (Distortion, DriveGlidesToANewValueOver10Milliseconds)
    {
        Distortion::Settings settings { 3, 1.0f, 0.02f, 1.0f, 20000.0f };
        Distortion distortion;
        distortion.prepare (sampleRate, settings);

        // Changing the drive after prepare is what starts the glide at the first processed sample.
        // The input is two ramps long, so the second half checks that the drive stays at its
        // target.
        settings.drive = 100.0f;
        const auto input = makeSine (2 * rampSamples, 0.5f);
        auto output = input;
        distortion.process (output, 2, input.getNumSamples(), settings);

        std::vector<float> drives;
        float drive = 1.0f;
        const float step = 99.0f / (float) rampSamples;
        // The step is 99 / 480 = 0.20625 and is applied before the sample is shaped: sample 0
        // already has 1.20625 and sample 478 about 99.794. Sample 479 is set to exactly 100
        // instead of adding once more, so rounding in the sum does not remain.
        for (int i = 0; i < input.getNumSamples(); ++i)
            drives.push_back (drive = i + 1 < rampSamples ? drive + step : 100.0f);

        expectMatchesReference (input, output, 3, [&] (int i) { return drives[(size_t) i]; }, 0.02f, 1.0f);
    }

    TEST (Distortion, CutoffGlidesToANewValueOver10Milliseconds)
    {
        Distortion::Settings settings { 0, 1.0f, 1.0f, 1.0f, 20000.0f };
        Distortion distortion;
        distortion.prepare (sampleRate, settings);
        settings.cutoffHz = 100.0f;

        juce::AudioBuffer<float> buffer (2, 100);
        buffer.clear();
        distortion.process (buffer, 2, 100, settings);
        // The glide is linear in the coefficient, from 20000 Hz = 1.0 to 100 Hz = 0.005. After 100
        // of 480 samples it stands at 1 - 100 · 0.995 / 480, about 0.793.
        EXPECT_NEAR (distortion.getLowPass().getFilter (1).cutoff, 1.0 - 100.0 * (1.0 - 0.005) / rampSamples, 1.0e-5);

        // Four more blocks bring the total to 500 samples, just past the end of the 480-sample
        // ramp.
        distortion.process (buffer, 2, 100, settings);
        distortion.process (buffer, 2, 100, settings);
        distortion.process (buffer, 2, 100, settings);
        distortion.process (buffer, 2, 100, settings);
        for (int c = 0; c < 2; ++c)
        {
            // The stored cutoff keeps the requested 0.005, while the feedback below is derived
            // from the limited value: 0.3 + 0.3 / (1 - 0.01), about 0.6030, where 0.005 would give
            // 0.6015.
            EXPECT_NEAR (distortion.getLowPass().getFilter (c).cutoff, 0.005, 1.0e-7);
            // The filter limits its coefficient to 0.01.
            EXPECT_NEAR (distortion.getLowPass().getFilter (c).feedback, 0.3 + 0.3 / 0.99, 1.0e-6);
        }
    }

    TEST (Distortion, OneChannelLeavesTheSecondUntouched)
    {
        const Distortion::Settings settings { 1, 100.0f, 1.0f, 1.0f, 20000.0f };
        Distortion distortion;
        distortion.prepare (sampleRate, settings);

        const auto input = makeSine (64, 0.5f);
        auto output = input;
        distortion.process (output, 1, 64, settings);

        float change = 0.0f;
        for (int i = 0; i < 64; ++i)
        {
            change = std::max (change, std::abs (output.getSample (0, i) - input.getSample (0, i)));
            EXPECT_EQ (output.getSample (1, i), input.getSample (1, i));
        }
        // Without this check the test would also pass if process changed neither channel.
        EXPECT_GT (change, 0.1f);
    }
}
