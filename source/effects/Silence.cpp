/*
 * Tests blocks for silence and keeps the count of quiet samples that tells when a memory of known
 * length has run empty. A NaN or infinity counts as loud in both.
 */
#include "Silence.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace silence
{
bool isQuiet (const float* const* channels, int numChannels, int numSamples, bool exact) noexcept
{
    // With no channels the result is true.
    const float limit = exact ? 0.0f : level;
    for (int c = 0; c < numChannels; ++c)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (channels[c], numSamples);
        if (-range.getStart() > limit || range.getEnd() > limit)
            return false;

        // The range skips NaNs; a sum does not.
        float sum = 0.0f;
        for (int i = 0; i < numSamples; ++i)
            sum += channels[c][i];
        if (! std::isfinite (sum))
            return false;
    }
    return true;
}

void QuietRun::noteBlock (const float* const* channels, int numChannels, int numSamples) noexcept
{
    if (isQuiet (channels, numChannels, numSamples))
    {
        run += numSamples;
        return;
    }

    // Only the last loud frame matters: search from the end.
    for (int i = numSamples; --i >= 0;)
        for (int c = 0; c < numChannels; ++c)
            if (! isQuiet (channels[c][i]))
            {
                // Replaces the count, since a loud frame ends the earlier run: with frame 60 of 64
                // the last loud one, 3 remain.
                run = numSamples - 1 - i;
                return;
            }
}
} // namespace silence
