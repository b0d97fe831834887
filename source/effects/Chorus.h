#pragma once

#include "BlockSineLfo.h"
#include "LinearDelayLine.h"
#include "Silence.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

// The chorus of juce::dsp::Chorus<float> (JUCE 7.0.5), sample for sample, for a stereo pair: a
// linearly interpolated delay line whose delay a sine LFO sweeps around a centre, with feedback
// and a linear dry/wet mix. Unlike JUCE's it tells whether its memory still holds sound and can
// move its LFO on while resting.
class Chorus
{
public:
    Chorus();

    void setRate (float hz) noexcept;
    void setDepth (float depth) noexcept;
    // 1 to 100 ms.
    void setCentreDelay (float milliseconds) noexcept;
    void setFeedback (float feedback) noexcept;
    // 0 dry to 1 wet.
    void setMix (float mix) noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec);
    // Empties the memory and restarts the LFO; the settings take effect without gliding.
    void reset() noexcept;

    void process (juce::dsp::AudioBlock<float> block) noexcept;

    // Nothing but zeros in the delay line and the feedback path. Its tail decays into the denormals,
    // flushed to zero, soon after -140 dBFS; an effect after it that lifts the smallest signals (the
    // distortion) then hears the same zeros whether it rested or not.
    bool isQuiet() const noexcept;
    // Moves on as processing numSamples silent samples would, for a quiet chorus whose settings
    // hold, once the group has advanced by numSamples.
    void skip (int numSamples, PhaseGroup& group) noexcept { lfo.skip (numSamples, group); }

private:
    static constexpr int numChannels = 2;
    static constexpr float maxCentreDelayMs = 100.0f, oscVolumeMultiplier = 0.5f, maximumDelayModulation = 20.0f;

    void update() noexcept;

    BlockSineLfo lfo;
    LinearDelayLine delay;
    juce::SmoothedValue<float> oscVolume;
    std::array<juce::SmoothedValue<float>, numChannels> feedbackVolume;
    juce::dsp::DryWetMixer<float> dryWet;
    std::array<float, numChannels> lastOutput {};
    juce::AudioBuffer<float> delayTimes;
    std::array<silence::QuietRun, numChannels> written;

    double sampleRate = 44100.0;
    float rate = 1.0f, depth = 0.25f, feedback = 0.0f, mix = 0.5f, centreDelay = 7.0f;
};
