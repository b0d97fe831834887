#include "voice/VoiceLfo.h"

#include <gtest/gtest.h>

#include <cmath>

// An LFO whose output is not used jumps its phase on in one step; it must land where stepping sample by
// sample lands, up to the rounding of the float steps, at any rate, length and starting point, and
// step sample by sample while its rate still ramps.
TEST (LfoJump, LandsWhereSteppingLandsWithinFloatRounding)
{
    struct Case { double sampleRate; float hz; int warmUp; int length; };
    const Case cases[] {
        { 44100.0, 0.0f, 3000, 64 },      // a frozen phase stays
        { 44100.0, 0.37f, 3000, 64 },
        { 48000.0, 5.0f, 2500, 64 },
        { 48000.0, 50.0f, 2500, 64 },     // several wraps in one jump
        { 192000.0, 12.5f, 10000, 64 },
        { 8000.0, 49.0f, 401, 1 },
        { 44100.0, 3.3f, 3000, 48000 },   // a second at once
        { 96000.0, 0.01f, 5000, 7 },
    };
    const float ulp = std::nextafter (juce::MathConstants<float>::twoPi, 10.0f) - juce::MathConstants<float>::twoPi;

    for (const auto& c : cases)
    {
        LfoOscillator stepped;
        stepped.prepare (c.sampleRate);
        stepped.setFrequency (c.hz);
        for (int i = 0; i < c.warmUp; ++i) // past the 50 ms ramp, to an arbitrary phase
            stepped.skipSample();

        auto jumped = stepped;
        jumped.jumpSamples (c.length);
        for (int i = 0; i < c.length; ++i)
            stepped.skipSample();

        const float distance = std::abs (jumped.phaseValue() - stepped.phaseValue());
        const float circular = std::min (distance, juce::MathConstants<float>::twoPi - distance);
        EXPECT_LE (circular, 0.5f * ulp * (float) (c.length + 1)) << c.hz << " Hz, " << c.length << " samples";
        EXPECT_GE (jumped.phaseValue(), 0.0f);
        EXPECT_LT (jumped.phaseValue(), juce::MathConstants<float>::twoPi);
    }
}

TEST (LfoJump, StepsSampleBySampleWhileTheRateRamps)
{
    LfoOscillator stepped;
    stepped.prepare (48000.0);
    stepped.setFrequency (7.0f); // ramps from 440 Hz over 50 ms
    auto jumped = stepped;

    jumped.jumpSamples (1000);
    for (int i = 0; i < 1000; ++i)
        stepped.skipSample();

    EXPECT_EQ (jumped.phaseValue(), stepped.phaseValue());
}
