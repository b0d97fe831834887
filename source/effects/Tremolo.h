#pragma once

// Amplitude modulation with gain (1 - depth) + lfo * depth. With an LFO over [-1, 1] the gain swings over
// [1 - 2 * depth, 1]. The LFO is supplied by the caller, one value per sample.
struct Tremolo
{
    template <typename LfoSource>
    static void process (float* left, float* right, int numSamples, float depth, LfoSource&& nextLfoSample) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const double lfo = nextLfoSample();
            const auto gain = (float) ((1.0 - depth) + lfo * depth);
            left[i] *= gain;
            right[i] *= gain;
        }
    }
};
