/*
 * Reduces each channel to coarse, held steps, then low-passes the result in place. The cutoff is
 * set once per call, so a change applies to the whole block without a ramp.
 */
#include "Decimator.h"

#include "DecimatorSteps.h"

void Decimator::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                         int bits, int rate, float cutoffHz) noexcept
{
    lowPass.setCutoff (PostLowPass::normalise (cutoffHz));

    // Keeps channel indices within both the buffer and the two-channel limit.
    const int channels = juce::jmin (numChannels, 2, buffer.getNumChannels());

    for (int c = 0; c < channels; ++c)
        DecimatorSteps::reduce (buffer.getWritePointer (c), numSamples, bits, rate);

    // Both channels in one pass, so the two filters' sample-to-sample chains overlap.
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < channels; ++c)
        {
            auto* data = buffer.getWritePointer (c);
            data[i] = lowPass.process (c, data[i]);
        }
}
