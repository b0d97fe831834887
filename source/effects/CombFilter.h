#pragma once

#include "SampleHistory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

// Feed-forward comb filter whose delay, in samples, is 10 * delay * (1 + depth * lfo), independent of the
// sample rate. The output is the delayed input plus twice the current input.
// The LFO is supplied by the caller, one value per sample, so any modulation source (or a constant) can drive it.
class CombFilter
{
public:
    static constexpr double historySeconds = 5.0;
    static constexpr double delayRampSeconds = 0.5;
    static constexpr float samplesPerDelayUnit = 10.0f;

    void prepare (double sampleRate);

    // Processes up to two channels in place; nextLfoSample() is called once per sample.
    template <typename LfoSource>
    void process (float* const* channels, int numChannels, int numSamples, float delay, float depth,
                  LfoSource&& nextLfoSample) noexcept
    {
        const int channelsUsed = std::min (numChannels, SampleHistory::numChannels);
        const int w0 = history.writeBlock (channels, channelsUsed, numSamples);
        delaySmoother.setTargetValue (delay);

        for (int i = 0; i < numSamples; ++i)
        {
            const float d = delaySmoother.getNextValue();
            const auto lfo = (float) nextLfoSample();
            const float delaySamples = std::max (0.0f, (lfo * (depth * d) + d) * samplesPerDelayUnit);
            const double position = history.wrapReadPosition ((double) (w0 + i) - delaySamples);
            const int current = history.wrapIndex (w0 + i);

            for (int c = 0; c < channelsUsed; ++c)
                channels[c][i] += history.readLinear (c, position) + history.sample (c, current);
        }
    }

    // The longest delay setting (10) at full depth reads about 201 samples back.
    static constexpr int reach = 256;
    bool isQuiet() const noexcept { return history.isQuiet (reach); }
    // Moves on as processing numSamples silent samples would, for a quiet comb filter.
    void skip (int numSamples) noexcept { history.skip (numSamples, reach); }

private:
    SampleHistory history;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> delaySmoother;
};
