#include "SampleHistory.h"

#include <cstddef>
#include <cstdint>

#include <algorithm>

void SampleHistory::prepare (int newLength)
{
    length = std::max (1, newLength);

    // Cleared completely, not just grown: audio from before a re-prepare must not come back.
    for (auto& buffer : buffers)
        buffer.assign ((std::size_t) length, 0.0f);

    writeIndex = 0;
    quietRun = {};
    quietRun.noteQuietSamples (length);
}

int SampleHistory::writeBlock (const float* const* channels, int numChannelsToWrite, int numSamples) noexcept
{
    const int start = writeIndex;
    const int channelsUsed = std::min (numChannelsToWrite, numChannels);

    for (int i = 0; i < numSamples; ++i)
    {
        for (int c = 0; c < channelsUsed; ++c)
            buffers[(std::size_t) c][(std::size_t) writeIndex] = channels[c][i];

        writeIndex = wrapIndex (writeIndex + 1);
    }

    // Channels not written keep what they held; they are not read either.
    if (channelsUsed > 0)
        quietRun.noteBlock (channels, channelsUsed, numSamples);

    return start;
}

void SampleHistory::writeFrame (float left, float right) noexcept
{
    buffers[0][(std::size_t) writeIndex] = left;
    buffers[1][(std::size_t) writeIndex] = right;
    quietRun.noteFrame (! silence::isQuiet (left) || ! silence::isQuiet (right));
    writeIndex = wrapIndex (writeIndex + 1);
}

double SampleHistory::wrapReadPosition (double position) const noexcept
{
    if (position >= length)
        position -= length;

    if (position < 0.0)
        position += length;

    return position;
}

void SampleHistory::skip (int numSamples, int reach) noexcept
{
    // Readers find their place from the write index (and round by its size), so it moves on as if
    // the silence had been written.
    writeIndex = (int) (((std::int64_t) writeIndex + numSamples) % length);
    quietRun.noteQuietSamples (numSamples);

    // The `zeros` samples behind the write index, in at most two runs.
    const int zeros = std::min ({ numSamples, reach, length });
    const int start = writeIndex - zeros;
    for (auto& buffer : buffers)
    {
        const auto begin = buffer.begin();
        if (start >= 0)
        {
            std::fill (begin + start, begin + writeIndex, 0.0f);
        }
        else
        {
            std::fill (begin + (start + length), begin + length, 0.0f);
            std::fill (begin, begin + writeIndex, 0.0f);
        }
    }
}
