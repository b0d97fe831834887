#pragma once

#include "SampleHistory.h"

#include <array>
#include <cstddef>

// Two-tap delay-line pitch shifter. Each tap sweeps its delay over a 100 ms window at a speed that makes it read
// the history r times faster than it is written; the taps run half a cycle apart under triangular windows that
// sum to one, so the output is a seamless cross-fade of the two.
class PitchShifter
{
public:
    static constexpr double historySeconds = 5.0;
    static constexpr float windowMs = 100.0f;
    static constexpr double semitoneRatio = 1.0594630943592953;

    // Raw values of the pitch parameters.
    struct Settings
    {
        float value = 0.0f;          // shift in octaves, plain mode
        float slide = 0.0f;          // any value but 0 keeps the two-tap path running even with no shift
        float musicalSet = 0.0f;     // 0 plain mode, 1 musical mode
        float musicalOctave = 0.0f;  // whole octaves, musical mode
        float musicalFine = 0.0f;    // semitones, musical mode
    };

    void prepare (double sampleRate);

    // Processes up to two channels in place.
    void process (float* const* channels, int numChannels, int numSamples, const Settings& settings) noexcept;

    // True when the settings ask for no shift at all; the input then passes unchanged.
    static bool isPassThrough (const Settings& settings) noexcept;

    // Ratio of read speed to write speed: 2 is one octave up, 0.5 one octave down.
    static float speedRatio (const Settings& settings) noexcept;

    double getTapPhase (int tap) const noexcept { return tapPhases[(std::size_t) tap]; }

    // The taps read at most one window back.
    bool isQuiet() const noexcept { return history.isQuiet (reach()); }

    // Moves the taps on as processing numSamples samples would, without touching any audio: for a
    // pitch shifter whose input and history are silent.
    void skip (int numSamples, const Settings& settings) noexcept;

private:
    void restoreInput (float* const* channels, int numChannels, int numSamples, int w0) const noexcept;
    int reach() const noexcept { return (int) (windowMs * sampleRate / 1000.0f) + 2; }
    float phaseIncrement (const Settings& settings) const noexcept;
    static void stepPhase (double& phase, float increment) noexcept;
    void addTap (int tap, float* const* channels, int numChannels, int numSamples, int w0, float increment) noexcept;

    SampleHistory history;
    std::array<double, 2> tapPhases { 0.0, 0.5 };
    float sampleRate = 44100.0f;
};
