// The chorus and the delay read their lines through our own copy of JUCE's linear delay line. It
// must give JUCE's samples exactly, at every delay the effects ask for: fractional, zero, the
// longest, beyond it (clamped), across the wrap of the buffer and after a reset.

#include "effects/LinearDelayLine.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

namespace
{
struct Case
{
    int maximumDelay;
    float shortest, longest; // delays drawn from this range, in samples
    // The delay given to popSample rather than set before; a set one is clamped for JUCE's line,
    // which asserts on delays beyond its ends.
    bool delayWithPop;
};

TEST (LinearDelayLine, GivesJuceDelayLineSamplesBitForBit)
{
    const Case cases[] {
        { 0, -2.0f, 5.0f, false },      // the smallest line (room for 3 samples); beyond both ends
        { 2, -1.0f, 3.0f, true },       // a negative delay keeps the one before
        { 100, 0.0f, 100.0f, false },   // every delay up to the longest
        { 2205, 1.0f, 2205.0f, true },  // a chorus-sized line
        { 999, 998.5f, 999.0f, false }, // the two read positions straddle the wrap
    };

    for (const auto& c : cases)
    {
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> juceLine { c.maximumDelay };
        juceLine.prepare ({ 48000.0, 512, 2 });
        LinearDelayLine ours;
        ours.setSize (2, c.maximumDelay);
        ASSERT_EQ (ours.getMaximumDelayInSamples(), juceLine.getMaximumDelayInSamples());

        juce::Random random (c.maximumDelay + 1);
        for (int i = 0; i < 20000; ++i)
        {
            if (i == 12345)
            {
                juceLine.reset();
                ours.reset();
            }

            // The delay moves slowly for stretches and jumps at times, as the effects' delays do.
            const auto delay = c.shortest + (c.longest - c.shortest) * (i % 700 < 350 ? random.nextFloat() : (float) (i % 350) / 350.0f);
            for (int channel = 0; channel < 2; ++channel)
            {
                const auto input = random.nextFloat() * 2.0f - 1.0f;
                juceLine.pushSample (channel, input);
                ours.pushSample (channel, input);

                float expected, actual;
                if (c.delayWithPop)
                {
                    expected = juceLine.popSample (channel, delay);
                    actual = ours.popSample (channel, delay);
                }
                else
                {
                    juceLine.setDelay (juce::jlimit (0.0f, (float) juceLine.getMaximumDelayInSamples(), delay));
                    ours.setDelay (delay);
                    expected = juceLine.popSample (channel);
                    actual = ours.popSample (channel);
                }
                ASSERT_EQ (actual, expected)
                    << "line of " << c.maximumDelay << ", sample " << i << ", channel " << channel << ", delay " << delay;
            }
        }
    }
}
} // namespace
