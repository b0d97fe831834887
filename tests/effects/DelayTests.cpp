/*
 * Checks a feedback delay at 48 kHz by feeding it known signals and comparing its samples, or the
 * smoothed time it reports, with values worked out by hand. Longer signals go through runDelay,
 * which cuts them into blocks and returns the left channel. The delay time glides towards its
 * target, so tests that look at echo positions call settle on the same object after prepare and
 * before the impulse. The glide carries on from one process call to the next, and a new prepare
 * takes it back to zero.
 */
#include "effects/FeedbackDelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // Runs the delay over a whole signal block by block, both channels carrying the same input.
    std::vector<float> runDelay (FeedbackDelay& delay, const std::vector<float>& input, float seconds,
                                 float feedback, float mix, int channels = 2)
    {
        std::vector<float> output;
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (size_t start = 0; start < input.size(); start += blockSize)
        {
            // The last block may be short: 20000 samples make 39 blocks of 512 and one of 32. Only
            // n samples are filled, processed and read back, so what the previous block left
            // beyond n never reaches the output.
            const int n = (int) std::min<size_t> (blockSize, input.size() - start);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, input[start + (size_t) i]);

            delay.process (buffer, channels, n, seconds, feedback, mix);

            for (int i = 0; i < n; ++i)
                output.push_back (buffer.getSample (0, i));
        }

        return output;
    }

    // Lets the time glide settle on the target (60 time constants) with silence in the loop.
    void settle (FeedbackDelay& delay, float seconds)
    {
        runDelay (delay, std::vector<float> (60000, 0.0f), seconds, 0.0f, 1.0f);
    }

    TEST (FeedbackDelay, ZeroFeedbackGivesOnlyTheScaledDryInput)
    {
        FeedbackDelay delay;
        delay.prepare (sampleRate, blockSize);

        std::vector<float> input (20000);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = (float) std::sin (0.01 * (double) i);

        // The time is still gliding up from zero here, which makes no difference: echoes reach the
        // output scaled by the feedback, so at zero feedback only the dry share of 1 - 0.3 = 0.7
        // remains.
        const auto output = runDelay (delay, input, 0.1f, 0.0f, 0.3f);

        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_FLOAT_EQ (output[i], 0.7f * input[i]) << "sample " << i;
    }

    TEST (FeedbackDelay, FullMixGivesEchoesAtTheSetTimeScaledByFeedback)
    {
        FeedbackDelay delay;
        delay.prepare (sampleRate, blockSize);
        constexpr float seconds = 0.25f;
        constexpr float feedback = 0.6f;
        settle (delay, seconds);

        // 0.25 s is 12000 samples, so the echoes fall near 12000, 24000 and 36000; the extra 100
        // samples leave room for the window around the third.
        std::vector<float> impulse (3 * 12000 + 100, 0.0f);
        impulse[0] = 1.0f;
        const auto output = runDelay (delay, impulse, seconds, feedback, 1.0f);

        // The dry path is gone: nothing before the first echo.
        for (size_t i = 0; i < 11990; ++i)
            ASSERT_EQ (output[i], 0.0f) << "sample " << i;

        // Each echo sits within a sample of n · 12000 (the glide settles a fraction of a sample short) and
        // carries fb^n, spread by the linear interpolation over two neighbouring samples.
        float expectedAmplitude = 1.0f;
        for (int echo = 1; echo <= 3; ++echo)
        {
            expectedAmplitude *= feedback;
            // The energy is the plain sum of the samples, not of their squares, and centre /
            // energy is their weighted mean position. An echo split into 0.15 at 11999 and 0.45 at
            // 12000 gives 0.6 and 11999.75.
            double energy = 0.0, centre = 0.0;
            for (size_t i = (size_t) echo * 12000 - 5; i <= (size_t) echo * 12000 + 5; ++i)
            {
                energy += output[i];
                centre += output[i] * (double) i;
            }
            EXPECT_NEAR (energy, expectedAmplitude, 1.0e-4) << "echo " << echo;
            // The tolerance grows with the echo number because every pass through the loop adds
            // the same small shortfall of the glide.
            EXPECT_NEAR (centre / energy, echo * 12000.0, 1.0 * echo) << "echo " << echo;
        }
    }

    TEST (FeedbackDelay, SyncedTimeIsTheNoteLengthAtTheTempo)
    {
        // A quarter note lasts 60 / tempo seconds, a whole note four times and an eighth half of
        // that: at tempo 90 the eighth is 0.5 · 60 / 90 = 1/3 s.
        EXPECT_DOUBLE_EQ (FeedbackDelay::syncedTime (120.0, 6), 0.5);   // "1/4"
        EXPECT_DOUBLE_EQ (FeedbackDelay::syncedTime (120.0, 11), 2.0);  // "1"
        EXPECT_DOUBLE_EQ (FeedbackDelay::syncedTime (30.0, 11), 8.0);
        EXPECT_DOUBLE_EQ (FeedbackDelay::syncedTime (90.0, 4), 1.0 / 3.0);  // "1/8"
    }

    TEST (FeedbackDelay, TimesLongerThanTheLineReadItsLastEntry)
    {
        FeedbackDelay delay;
        delay.prepare (sampleRate, blockSize);
        constexpr float seconds = 8.0f;
        settle (delay, seconds);
        ASSERT_GT (delay.getSmoothedTime(), 5.0f);

        // 8 s would be 384000 samples, more than the 250000 rendered, so an echo read at the
        // requested time would not show up in this output at all.
        std::vector<float> impulse (250000, 0.0f);
        impulse[0] = 1.0f;
        const auto output = runDelay (delay, impulse, seconds, 0.5f, 1.0f);

        // The read position is held on a whole entry, so interpolation spreads nothing and the
        // echo is exactly 0.5 on a single sample, which allows exact comparison.
        const int lineEnd = (int) (FeedbackDelay::maximumSeconds * sampleRate);
        for (size_t i = 0; i < output.size(); ++i)
            ASSERT_EQ (output[i], i == (size_t) lineEnd ? 0.5f : 0.0f) << "sample " << i;
    }

    TEST (FeedbackDelay, TimeGlidesUpFromZeroWithA1000SampleTimeConstant)
    {
        FeedbackDelay delay;
        delay.prepare (sampleRate, blockSize);
        // Moves the time well away from zero first, so that the zero read after the second prepare
        // proves a reset and not just an initial value.
        settle (delay, 0.8f);

        delay.prepare (sampleRate, blockSize);
        EXPECT_EQ (delay.getSmoothedTime(), 0.0f);

        // After n samples the time is 0.5 · (1 - 0.999^n): about 0.316 s after these 1000 and
        // 0.475 s after 3000. The second run continues the first, so the glide must not restart at
        // a block or call boundary.
        runDelay (delay, std::vector<float> (1000, 0.0f), 0.5f, 0.0f, 1.0f);
        EXPECT_NEAR (delay.getSmoothedTime(), 0.5 * (1.0 - std::pow (0.999, 1000.0)), 1.0e-5);

        runDelay (delay, std::vector<float> (2000, 0.0f), 0.5f, 0.0f, 1.0f);
        EXPECT_NEAR (delay.getSmoothedTime(), 0.5 * (1.0 - std::pow (0.999, 3000.0)), 1.0e-5);
    }

    TEST (FeedbackDelay, OneChannelLeavesTheSecondUntouched)
    {
        FeedbackDelay delay;
        delay.prepare (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, 64);
        for (int i = 0; i < 64; ++i)
        {
            buffer.setSample (0, i, 1.0f);
            buffer.setSample (1, i, 0.25f);
        }

        // With zero feedback and mix 0.5 a processed channel is halved. The second channel would
        // drop from 0.25 to 0.125 if it were processed too.
        delay.process (buffer, 1, 64, 0.0f, 0.0f, 0.5f);

        for (int i = 0; i < 64; ++i)
        {
            EXPECT_FLOAT_EQ (buffer.getSample (0, i), 0.5f);
            EXPECT_FLOAT_EQ (buffer.getSample (1, i), 0.25f);
        }
    }
}
