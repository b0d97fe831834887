#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

// The stereo reverb of juce::Reverb (JUCE 7.0.5), sample for sample while it sounds: eight damped
// comb filters in parallel, then four all-passes in series, per channel. JUCE's guard against
// denormals (adding and subtracting 0.1) keeps its tank cycling near -128 dBFS for ever once the
// sound has died; this tank is emptied instead once its input is silent and nothing in it is
// louder than -120 dBFS, so its tail ends in true silence and it can tell that it holds nothing.
class ReverbTank
{
public:
    struct Settings
    {
        float roomSize = 0.5f, damping = 0.5f, wetLevel = 0.33f, dryLevel = 0.4f, width = 1.0f;
    };

    ReverbTank();

    void setSettings (const Settings& settings) noexcept;
    // Sizes the filters for the rate and lets the gains glide over 10 ms; allocates.
    void setSampleRate (double sampleRate);
    // Empties every filter.
    void reset() noexcept;

    void processStereo (float* left, float* right, int numSamples) noexcept;

    // The largest magnitude any comb or all-pass memory holds.
    float loudest() const noexcept;
    // Nothing above silence::level in the tank.
    bool isQuiet() const noexcept;

    // The tank is emptied below this level (-120 dBFS), where JUCE's would keep cycling.
    static constexpr float tankFloor = 1.0e-6f;

private:
    static constexpr int numCombs = 8, numAllPasses = 4, numChannels = 2;

    class CombFilter
    {
    public:
        void setSize (int size);
        void clear() noexcept;
        float process (float input, float damp, float feedbackLevel) noexcept;
        float loudest() const noexcept;

    private:
        std::vector<float> buffer;
        int index = 0;
        float last = 0.0f;
    };

    class AllPassFilter
    {
    public:
        void setSize (int size);
        void clear() noexcept;
        float process (float input) noexcept;
        float loudest() const noexcept;

    private:
        std::vector<float> buffer;
        int index = 0;
    };

    std::array<std::array<CombFilter, numCombs>, numChannels> combs;
    std::array<std::array<AllPassFilter, numAllPasses>, numChannels> allPasses;
    juce::SmoothedValue<float> damping, feedback, dryGain, wetGain1, wetGain2;
    // The tank's loudest value, measured after a block with silent input; negative when not known.
    mutable float knownLoudest = 0.0f;
};
