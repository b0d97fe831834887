#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "LinearDelayLine.h"
#include "Silence.h"

#include <array>

// Feedback delay: the input enters the loop scaled by the feedback gain, so the first echo has amplitude fb · x
// and each later one is multiplied by fb again. The delay time glides towards its target with a one-pole
// smoother (coefficient 0.001 per sample), starting from 0 after every prepare.
class FeedbackDelay
{
public:
    static constexpr double maximumSeconds = 5.0;
    static constexpr double glideCoefficient = 0.001;

    // Re-creates the line with room for five seconds and clears the loop and the glide. The line
    // works a sample at a time, so the block size is not needed.
    void prepare (double sampleRate, int maximumBlockSize);

    // Processes the first numChannels channels (at most 2) of buffer in place for numSamples samples.
    void process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                  float targetSeconds, float feedback, float mix) noexcept;

    // Length in seconds of the note value syncValues[divisionIndex] at the given tempo.
    static double syncedTime (double beatsPerMinute, int divisionIndex) noexcept;

    float getSmoothedTime() const noexcept { return smoothedTime; }

    // Empties the line and the loop; the delay time keeps its glide.
    void clearMemory() noexcept;

    // True when the line and the loop hold nothing above silence::level.
    bool isQuiet() const noexcept;
    // True when the delay time has come to rest at what the glide makes of this target.
    bool glideSettled (float targetSeconds) const noexcept { return nextTime (targetSeconds) == smoothedTime; }

private:
    float nextTime (float targetSeconds) const noexcept
    {
        return (float) ((double) smoothedTime + ((double) smoothedTime - (double) targetSeconds) * -glideCoefficient);
    }

    LinearDelayLine line;
    double sampleRate = 44100.0;
    float smoothedTime = 0.0f;
    float delayInSamples = 0.0f;
    std::array<float, 2> lastDelayed {};
    silence::QuietRun pushes;
};
