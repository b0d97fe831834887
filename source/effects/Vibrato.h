#pragma once

#include "SampleHistory.h"

#include <cmath>

// Fully wet modulated delay: the read point trails the write point by 1 + 100 * (1 + width * lfo) samples,
// 1 to 201 samples whatever the sample rate, read with linear interpolation.
// The LFO is supplied by the caller, one value per sample.
class Vibrato
{
public:
    static constexpr double historySeconds = 5.0;
    static constexpr float centreDelaySamples = 100.0f;

    void prepare (double sampleRate);

    // Processes a stereo pair in place; nextLfoSample() is called once per sample.
    template <typename LfoSource>
    void process (float* left, float* right, int numSamples, float width, LfoSource&& nextLfoSample) noexcept
    {
        const auto length = (float) history.getLength();

        for (int i = 0; i < numSamples; ++i)
        {
            const auto w = (float) history.getWriteIndex();
            history.writeFrame (left[i], right[i]);

            const auto lfo = (float) nextLfoSample();
            const float position = wrapOnce (w - centreDelaySamples * (1.0f + width * lfo) + length - 1.0f, length);

            left[i] = readLinear (0, position);
            right[i] = readLinear (1, position);
        }
    }

    // At full width the read point trails the write point by at most about 202 samples.
    static constexpr int reach = 256;
    bool isQuiet() const noexcept { return history.isQuiet (reach); }
    // Moves on as processing numSamples silent samples would, for a quiet vibrato.
    void skip (int numSamples) noexcept { history.skip (numSamples, reach); }

private:
    // fmod (position, length). Positions here lie in [0, 2 * length), where subtracting the length
    // once is exact and gives the same value without the library call.
    static float wrapOnce (float position, float length) noexcept
    {
        if (position >= 0.0f && position < length)
            return position;
        if (position >= length && position < 2.0f * length)
            return position - length;
        return std::fmod (position, length);
    }

    float readLinear (int channel, float position) const noexcept
    {
        // Truncation is the floor for the positions wrapOnce gives; only fmod's can be negative.
        const auto j = position >= 0.0f ? (int) position : (int) std::floor (position);
        const int j2 = history.wrapIndex (j + 1);
        const float f = position - (float) j;
        const float a = history.sample (channel, j);
        return a + (history.sample (channel, j2) - a) * f;
    }

    SampleHistory history;
};
