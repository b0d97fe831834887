#pragma once

#include "voice/LfoBank.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

// A sine LFO with the arithmetic of juce::dsp::Oscillator<float>::process filling one channel
// (its block form, whose increment is (2 pi / rate) * frequency): same frequency smoother, same
// phase accumulator, same float operations. Its phase can be moved on without evaluating the wave,
// landing exactly where filling would leave it.
class BlockSineLfo
{
public:
    void prepare (double newSampleRate) noexcept
    {
        sampleRate = static_cast<float> (newSampleRate);
        reset();
    }

    // Phase 0; a frequency changed from now on glides over 50 ms.
    void reset() noexcept
    {
        phase.reset();
        if (sampleRate > 0)
            frequency.reset (sampleRate, 0.05);
    }

    void setFrequency (float hz) noexcept { frequency.setTargetValue (hz); }

    // Writes the next numSamples values of sin (phase - pi).
    void fill (float* out, int numSamples) noexcept
    {
        const auto baseIncrement = juce::MathConstants<float>::twoPi / sampleRate;
        constexpr auto pi = juce::MathConstants<float>::pi;

        if (frequency.isSmoothing())
        {
            for (int i = 0; i < numSamples; ++i)
                out[i] = std::sin (phase.advance (baseIncrement * frequency.getNextValue()) - pi);
            return;
        }

        const auto step = baseIncrement * frequency.getNextValue();
        for (int i = 0; i < numSamples; ++i)
            out[i] = std::sin (phase.advance (step) - pi);
    }

    // Moves on as fill (numSamples) would: at once while the frequency glides, else when the group
    // advances (by numSamples or more; the phase takes numSamples steps of it).
    void skip (int numSamples, PhaseGroup& group) noexcept
    {
        const auto baseIncrement = juce::MathConstants<float>::twoPi / sampleRate;
        if (frequency.isSmoothing())
        {
            for (int i = 0; i < numSamples; ++i)
                phase.advance (baseIncrement * frequency.getNextValue());
            return;
        }

        group.add (phase.phase, baseIncrement * frequency.getNextValue(), numSamples);
    }

private:
    juce::SmoothedValue<float> frequency { 440.0f };
    float sampleRate = 48000.0f;
    juce::dsp::Phase<float> phase;
};
