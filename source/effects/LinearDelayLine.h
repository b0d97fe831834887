#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// The delay line of juce::dsp::DelayLine<float, Linear> (JUCE 7.0.5), sample for sample: the same
// buffer, positions that move backwards through it, the same clamp of the delay and the same
// interpolation. Inline, and wrapping its positions without a division, as the chorus and the
// delay call it twice per sample.
class LinearDelayLine
{
public:
    static constexpr int maxChannels = 2;

    // Room for delays up to maximumDelayInSamples (at least 3) on numChannels channels, all
    // zeros; allocates.
    void setSize (int numChannels, int maximumDelayInSamples)
    {
        jassert (numChannels > 0 && numChannels <= maxChannels && maximumDelayInSamples >= 0);
        totalSize = juce::jmax (4, maximumDelayInSamples + 1);
        buffer.setSize (juce::jlimit (1, maxChannels, numChannels), totalSize, false, true, true);
        reset();
    }

    int getMaximumDelayInSamples() const noexcept { return totalSize - 1; }

    void reset() noexcept
    {
        writePos.fill (0);
        readPos.fill (0);
        buffer.clear();
    }

    void pushSample (int channel, float sample) noexcept
    {
        auto& position = writePos[(size_t) channel];
        buffer.setSample (channel, position, sample);
        position = stepBack (position);
    }

    // Clamped to [0, maximum delay].
    void setDelay (float delayInSamples) noexcept
    {
        const auto delay = juce::jlimit (0.0f, (float) getMaximumDelayInSamples(), delayInSamples);
        delayInt = static_cast<int> (delay); // the floor, as the delay is not negative
        delayFrac = delay - (float) delayInt;
    }

    float popSample (int channel) noexcept
    {
        auto& position = readPos[(size_t) channel];
        auto index1 = position + delayInt;
        auto index2 = index1 + 1;
        if (index2 >= totalSize)
        {
            index1 = index1 >= totalSize ? index1 - totalSize : index1;
            index2 -= totalSize;
        }

        const auto value1 = buffer.getSample (channel, index1);
        const auto value2 = buffer.getSample (channel, index2);
        position = stepBack (position);
        return value1 + delayFrac * (value2 - value1);
    }

    // A negative delay (or NaN) keeps the one set before.
    float popSample (int channel, float delayInSamples) noexcept
    {
        if (delayInSamples >= 0.0f)
            setDelay (delayInSamples);
        return popSample (channel);
    }

private:
    int stepBack (int position) const noexcept { return position == 0 ? totalSize - 1 : position - 1; }

    juce::AudioBuffer<float> buffer;
    std::array<int, maxChannels> writePos {}, readPos {};
    float delayFrac = 0.0f;
    int delayInt = 0, totalSize = 4;
};
