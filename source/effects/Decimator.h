#pragma once

#include "PostLowPass.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// Bit-depth and sample-rate reducer with a post low-pass.
class Decimator
{
public:
    // Processes the first numChannels channels (at most 2) of buffer in place for numSamples samples.
    // bits 1..16 sets the grid 1 / 2^bits; each sample at a multiple of rate on the position axis
    // (the block's first sample at `position`) is held for the next rate - 1 samples. A group goes on
    // across blocks that follow each other; after a jump the block starts a group of its own.
    void process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                  int bits, int rate, float cutoffHz, juce::int64 position) noexcept;

    // A block of silence that was not processed: the group it ends in holds zero, as processing
    // the silence would have left it.
    void rest (juce::int64 position, int numSamples) noexcept;

    const PostLowPass& getLowPass() const noexcept { return lowPass; }

    bool isQuiet() const noexcept { return lowPass.isQuiet(); }

private:
    PostLowPass lowPass;
    std::array<float, 2> held {};
    juce::int64 nextPosition = -1; // where a block must start to go on with `held`; -1: nowhere yet
};
