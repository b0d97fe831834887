#pragma once

#include "BlockSineLfo.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

// The phaser of juce::dsp::Phaser<float> (JUCE 7.0.5), sample for sample, for a stereo pair: six
// first-order all-pass stages whose cutoff a sine LFO, run at a quarter of the sample rate, sweeps
// around a centre on a log scale, with feedback and a linear dry/wet mix. Unlike JUCE's it tells
// whether its memory still holds sound and can move its LFO on while resting.
class Phaser
{
public:
    Phaser();

    void setRate (float hz) noexcept;
    void setDepth (float depth) noexcept;
    void setCentreFrequency (float hz) noexcept;
    void setFeedback (float feedback) noexcept;
    // 0 dry to 1 wet.
    void setMix (float mix) noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec);
    // Empties the memory and restarts the LFO; the settings take effect without gliding.
    void reset() noexcept;

    void process (juce::dsp::AudioBlock<float> block) noexcept;

    // Nothing above -400 dBFS in the all-pass stages and the feedback path (see Chorus::isQuiet).
    bool isQuiet() const noexcept;
    // Moves on as processing numSamples silent samples would, for a quiet phaser whose settings
    // hold: skip, then advance the group by numSamples, then land.
    void skip (int numSamples, PhaseGroup& group) noexcept;
    void land() noexcept;

private:
    static constexpr int numChannels = 2, numStages = 6, samplesPerCutoff = 4;
    using Stages = std::array<float, numStages>;

    void update() noexcept;
    void setCutoff (float hz) noexcept;
    int cutoffUpdatesIn (int numSamples) const noexcept;
    float cutoffFor (float lfoValue) const noexcept;
    static float allPassStages (Stages& states, float G, float input) noexcept;

    BlockSineLfo lfo;
    juce::SmoothedValue<float> oscVolume;
    std::array<juce::SmoothedValue<float>, numChannels> feedbackVolume;
    juce::dsp::DryWetMixer<float> dryWet;
    std::array<float, numChannels> lastOutput {};
    std::array<Stages, numChannels> stageStates {};
    juce::AudioBuffer<float> cutoffs;

    // The stages share one cutoff; G is the all-pass gain it gives.
    float cutoff = 1000.0f, G = 0.0f;
    float normCentreFrequency = 0.5f;
    double sampleRate = 44100.0;
    int updateCounter = 0;
    // Samples skipped and not yet landed.
    int skipping = 0;
    float rate = 1.0f, depth = 0.5f, feedback = 0.0f, mix = 0.5f;
};
