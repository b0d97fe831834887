/*
 * Reduces and holds each channel's samples, then low-passes them; the held values and the expected
 * next position carry a hold group from one block to the next.
 */
#include "Decimator.h"

#include "DecimatorSteps.h"

void Decimator::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                         int bits, int rate, float cutoffHz, juce::int64 position) noexcept
{
    lowPass.setCutoff (PostLowPass::normalise (cutoffHz));

    const int channels = juce::jmin (numChannels, 2, buffer.getNumChannels());
    // After 512 samples from position 0, only a block starting at 512 goes on with the held
    // values.
    const bool continues = position == nextPosition;

    for (int c = 0; c < channels; ++c)
        held[(size_t) c] = DecimatorSteps::reduce (buffer.getWritePointer (c), numSamples, bits, rate, position,
                                                   continues ? &held[(size_t) c] : nullptr);
    nextPosition = position + numSamples;

    // Both channels in one pass, so the two filters' sample-to-sample chains overlap.
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < channels; ++c)
        {
            auto* data = buffer.getWritePointer (c);
            data[i] = lowPass.process (c, data[i]);
        }
}

void Decimator::rest (juce::int64 position, int numSamples) noexcept
{
    // A following block that starts mid-group then continues with zero.
    held = {};
    nextPosition = position + numSamples;
}
