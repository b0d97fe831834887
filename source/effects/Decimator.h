#pragma once

#include "PostLowPass.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Bit-depth and sample-rate reducer with a post low-pass.
class Decimator
{
public:
    // Processes the first numChannels channels (at most 2) of buffer in place for numSamples samples.
    // bits 1..16 sets the grid 1 / 2^bits; each rate-th sample is held for the next rate - 1 samples.
    void process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                  int bits, int rate, float cutoffHz) noexcept;

    const PostLowPass& getLowPass() const noexcept { return lowPass; }

    bool isQuiet() const noexcept { return lowPass.isQuiet(); }

private:
    PostLowPass lowPass;
};
