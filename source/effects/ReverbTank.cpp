/*
 * Feeds the summed input to parallel combs and then to all-passes in series, separately for left
 * and right, and mixes the two results back over the input. Settings only set targets, which
 * processStereo approaches sample by sample. The loudest value in the tank is cached in
 * knownLoudest: processing makes it unknown, clearing makes it 0, and loudest() scans the filters
 * only when it is unknown. Code that changes a filter's memory must keep that cache in step.
 */
#include "ReverbTank.h"

#include "Silence.h"

#include <algorithm>

namespace
{
float loudestIn (const std::vector<float>& samples) noexcept
{
    if (samples.empty())
        return 0.0f;
    // The larger of the negated minimum and the maximum is the peak magnitude: a range of -0.5 to
    // 0.2 gives 0.5.
    const auto range = juce::FloatVectorOperations::findMinAndMax (samples.data(), (int) samples.size());
    return std::max (-range.getStart(), range.getEnd());
}

// A wrap instead of a remainder: a division per filter per sample was most of the tank's cost.
void advance (int& index, std::size_t size) noexcept
{
    if (++index == (int) size)
        index = 0;
}

// The input reaches the combs at this gain.
constexpr float inputGain = 0.015f;
} // namespace

void ReverbTank::CombFilter::setSize (int size)
{
    if (size != (int) buffer.size())
    {
        // The old index could lie beyond a shorter buffer. When the size stays the same the index
        // may stand anywhere, as the buffer is zeroed below.
        index = 0;
        buffer.assign ((size_t) size, 0.0f);
    }
    clear();
}

void ReverbTank::CombFilter::clear() noexcept
{
    last = 0.0f;
    std::fill (buffer.begin(), buffer.end(), 0.0f);
}

float ReverbTank::CombFilter::process (float input, float damp, float feedbackLevel) noexcept
{
    const float output = buffer[(size_t) index];
    // One-pole low-pass in the feedback path, so high frequencies die away faster as damp rises.
    // With last at 0, an output of 1, damp 0.2 and feedback 0.84, last becomes 0.8 and 0.672 is
    // added to the input.
    last = (output * (1.0f - damp)) + (last * damp);
    JUCE_UNDENORMALISE (last);
    float temp = input + (last * feedbackLevel);
    JUCE_UNDENORMALISE (temp);
    buffer[(size_t) index] = temp;
    advance (index, buffer.size());
    return output;
}

float ReverbTank::CombFilter::loudest() const noexcept { return std::max (std::abs (last), loudestIn (buffer)); }

void ReverbTank::AllPassFilter::setSize (int size)
{
    if (size != (int) buffer.size())
    {
        index = 0;
        buffer.assign ((size_t) size, 0.0f);
    }
    clear();
}

void ReverbTank::AllPassFilter::clear() noexcept { std::fill (buffer.begin(), buffer.end(), 0.0f); }

float ReverbTank::AllPassFilter::process (float input) noexcept
{
    // The value written one buffer length ago. An impulse of 1 into an empty filter returns -1 at
    // once, then 1 after one length and 0.5 after two.
    const float bufferedValue = buffer[(size_t) index];
    float temp = input + (bufferedValue * 0.5f);
    JUCE_UNDENORMALISE (temp);
    buffer[(size_t) index] = temp;
    advance (index, buffer.size());
    return bufferedValue - input;
}

float ReverbTank::AllPassFilter::loudest() const noexcept { return loudestIn (buffer); }

ReverbTank::ReverbTank()
{
    // Settings come first so that the smoother resets in setSampleRate start the gains at these
    // targets, not at zero.
    setSettings ({});
    setSampleRate (44100.0);
}

void ReverbTank::setSettings (const Settings& settings) noexcept
{
    const float wet = settings.wetLevel * 3.0f;
    dryGain.setTargetValue (settings.dryLevel * 2.0f);
    // Width sets how much of the opposite channel is mixed in: at 1 wetGain2 is 0 and the sides
    // stay apart, at 0 both gains are equal and the wet sound is mono.
    wetGain1.setTargetValue (0.5f * wet * (1.0f + settings.width));
    wetGain2.setTargetValue (0.5f * wet * (1.0f - settings.width));
    damping.setTargetValue (settings.damping * 0.4f);
    // A roomSize of 0 to 1 maps to 0.7 to 0.98, below 1 so that the combs decay.
    feedback.setTargetValue (settings.roomSize * 0.28f + 0.7f);
}

void ReverbTank::setSampleRate (double sampleRate)
{
    // Lengths at 44.1 kHz; the right channel's are longer by the stereo spread.
    static constexpr std::array<int, numCombs> combTunings { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
    static constexpr std::array<int, numAllPasses> allPassTunings { 556, 441, 341, 225 };
    constexpr int stereoSpread = 23;
    const int intSampleRate = (int) sampleRate;

    for (size_t i = 0; i < (size_t) numCombs; ++i)
    {
        // Integer division drops the fraction: at 48 kHz the first comb is 1214 samples long on
        // the left and 1239 on the right.
        combs[0][i].setSize ((intSampleRate * combTunings[i]) / 44100);
        combs[1][i].setSize ((intSampleRate * (combTunings[i] + stereoSpread)) / 44100);
    }
    for (size_t i = 0; i < (size_t) numAllPasses; ++i)
    {
        allPasses[0][i].setSize ((intSampleRate * allPassTunings[i]) / 44100);
        allPasses[1][i].setSize ((intSampleRate * (allPassTunings[i] + stereoSpread)) / 44100);
    }
    // Holds because setSize clears each filter even when its size is unchanged.
    knownLoudest = 0.0f;

    constexpr double smoothTime = 0.01;
    for (auto* gain : { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 })
        gain->reset (sampleRate, smoothTime);
}

void ReverbTank::reset() noexcept
{
    for (auto& channel : combs)
        for (auto& comb : channel)
            comb.clear();
    for (auto& channel : allPasses)
        for (auto& allPass : channel)
            allPass.clear();
    knownLoudest = 0.0f;
}

void ReverbTank::processStereo (float* left, float* right, int numSamples) noexcept
{
    const float* const channels[] { left, right };
    // Must be measured before the loop, which writes the output over the input.
    const bool inputSilent = silence::isQuiet (channels, numChannels, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        // Both sides get the same mono input; their different filter lengths make the tail stereo.
        const float input = (left[i] + right[i]) * inputGain;
        float outL = 0, outR = 0;
        const float damp = damping.getNextValue();
        const float feedbck = feedback.getNextValue();

        for (size_t j = 0; j < (size_t) numCombs; ++j)
        {
            outL += combs[0][j].process (input, damp, feedbck);
            outR += combs[1][j].process (input, damp, feedbck);
        }
        for (size_t j = 0; j < (size_t) numAllPasses; ++j)
        {
            outL = allPasses[0][j].process (outL);
            outR = allPasses[1][j].process (outR);
        }

        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        const float wet2 = wetGain2.getNextValue();
        left[i] = outL * wet1 + outR * wet2 + left[i] * dry;
        right[i] = outR * wet1 + outL * wet2 + right[i] * dry;
    }

    // The filters have changed, so the cached value is void. The scan below runs only after silent
    // input, which spares sounding blocks a pass over all the buffers; reset then sets the cache
    // to 0.
    knownLoudest = -1.0f;
    if (inputSilent && loudest() <= tankFloor)
        reset();
}

float ReverbTank::loudest() const noexcept
{
    if (knownLoudest >= 0.0f)
        return knownLoudest;

    float result = 0.0f;
    for (const auto& channel : combs)
        for (const auto& comb : channel)
            result = std::max (result, comb.loudest());
    for (const auto& channel : allPasses)
        for (const auto& allPass : channel)
            result = std::max (result, allPass.loudest());

    knownLoudest = result;
    return result;
}

// After a block with silent input the tank is either above tankFloor or emptied, so this turns
// true when processStereo empties it.
bool ReverbTank::isQuiet() const noexcept { return loudest() <= silence::level; }
