#pragma once

#include "PostLowPass.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Waveshaping distortion (curves in DistortionCurves) with smoothed drive, threshold and cutoff,
// a dry/wet mix and a post low-pass.
class Distortion
{
public:
    struct Settings
    {
        int mode = 0;
        float drive = 1.0f;       // 1..100
        float threshold = 1.0f;   // 0.02..1
        float mix = 1.0f;         // -1 dry .. 1 shaped
        float cutoffHz = 20000.0f;
    };

    // Gives the smoothers their 10 ms ramps and jumps them to the given values.
    void prepare (double sampleRate, const Settings& current);

    // Processes the first numChannels channels (at most 2) of buffer in place for numSamples samples.
    void process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, const Settings& settings) noexcept;

    const PostLowPass& getLowPass() const noexcept { return lowPass; }

    bool isQuiet() const noexcept { return lowPass.isQuiet(); }

private:
    void shape (juce::AudioBuffer<float>& buffer, int channels, int numSamples, int mode, float mix) noexcept;
    void filter (juce::AudioBuffer<float>& buffer, int channels, int numSamples) noexcept;

    juce::SmoothedValue<float> driveSmoother, thresholdSmoother, cutoffSmoother;
    PostLowPass lowPass;
};
