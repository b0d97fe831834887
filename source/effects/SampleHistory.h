#pragma once

#include "Silence.h"

#include <array>
#include <cstddef>
#include <vector>

// Circular history of a stereo signal, used by the delay-line effects (comb filter, pitch shifter, vibrato).
// Sized and cleared only in prepare; writing and reading never allocate.
class SampleHistory
{
public:
    static constexpr int numChannels = 2;

    // Sizes both channels to the given length, all zeros, and rewinds the write index.
    void prepare (int newLength);

    int getLength() const noexcept { return length; }
    int getWriteIndex() const noexcept { return writeIndex; }

    // Appends a block (up to two channels) and returns the index at which it starts.
    // The index advances by numSamples even when there are no channels.
    int writeBlock (const float* const* channels, int numChannelsToWrite, int numSamples) noexcept;

    // Moves the write index on by numSamples as writing silence would, zeroing only what lies within
    // `reach` samples behind it; for a history whose reach is quiet already.
    void skip (int numSamples, int reach) noexcept;

    // Appends one stereo frame.
    void writeFrame (float left, float right) noexcept;

    // True once every sample within `reach` samples behind the write index is quiet (silence::level).
    // A reader that never looks farther back hears nothing else: what lies beyond stays out of reach.
    bool isQuiet (int reach) const noexcept { return quietRun.covers (reach < length ? reach : length); }

    float sample (int channel, int index) const noexcept { return buffers[(std::size_t) channel][(std::size_t) index]; }

    // index modulo the length for a non-negative index; the usual cases without a division.
    int wrapIndex (int index) const noexcept
    {
        if (index < length)
            return index;
        return index < 2 * length ? index - length : index % length;
    }

    // Linear interpolation at a position in [0, length).
    float readLinear (int channel, double position) const noexcept
    {
        const auto& buffer = buffers[(std::size_t) channel];
        const int j = (int) position;
        const int j2 = wrapIndex (j + 1);
        const auto f = (float) (position - j);
        return buffer[(std::size_t) j2] * f + buffer[(std::size_t) j] * (1.0f - f);
    }

    // Brings a read position that trails an unwrapped write position back into the buffer: by a
    // whole turn, so that a read just after the history wraps finds the same sample as one just
    // before (wherever the block that reads it started).
    double wrapReadPosition (double position) const noexcept;

private:
    std::array<std::vector<float>, numChannels> buffers;
    int length = 0;
    int writeIndex = 0;
    silence::QuietRun quietRun;
};
