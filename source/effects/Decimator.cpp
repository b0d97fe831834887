#include "Decimator.h"

#include "DecimatorSteps.h"

void Decimator::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                         int bits, int rate, float cutoffHz) noexcept
{
    lowPass.setCutoff (PostLowPass::normalise (cutoffHz));

    const int channels = juce::jmin (numChannels, 2, buffer.getNumChannels());

    for (int c = 0; c < channels; ++c)
    {
        auto* data = buffer.getWritePointer (c);
        DecimatorSteps::reduce (data, numSamples, bits, rate);

        for (int i = 0; i < numSamples; ++i)
            data[i] = lowPass.process (c, data[i]);
    }
}
