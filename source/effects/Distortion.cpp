/*
 * Shapes the whole block first and then low-passes it, so the filter also acts on the dry part of
 * the mix. process only sets new targets; the smoothers move towards them sample by sample inside
 * shape and filter.
 */
#include "Distortion.h"

#include "DistortionCurves.h"

void Distortion::prepare (double sampleRate, const Settings& current)
{
    constexpr double rampSeconds = 0.01;

    driveSmoother.reset (sampleRate, rampSeconds);
    thresholdSmoother.reset (sampleRate, rampSeconds);
    cutoffSmoother.reset (sampleRate, rampSeconds);

    // Set after the ramp lengths so that the first block starts at these values instead of gliding
    // to them.
    driveSmoother.setCurrentAndTargetValue (current.drive);
    thresholdSmoother.setCurrentAndTargetValue (current.threshold);
    cutoffSmoother.setCurrentAndTargetValue (PostLowPass::normalise (current.cutoffHz));
}

void Distortion::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                          const Settings& settings) noexcept
{
    driveSmoother.setTargetValue (settings.drive);
    thresholdSmoother.setTargetValue (settings.threshold);
    cutoffSmoother.setTargetValue (PostLowPass::normalise (settings.cutoffHz));

    const int channels = juce::jmin (numChannels, 2, buffer.getNumChannels());
    shape (buffer, channels, numSamples, settings.mode, settings.mix);
    filter (buffer, channels, numSamples);
}

void Distortion::shape (juce::AudioBuffer<float>& buffer, int channels, int numSamples, int mode, float mix) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Advanced once per sample frame, outside the channel loop, so both channels get the same
        // values and the ramp keeps its length.
        const float threshold = thresholdSmoother.getNextValue();
        const float drive = driveSmoother.getNextValue();

        for (int c = 0; c < channels; ++c)
        {
            auto* data = buffer.getWritePointer (c);
            const float x = data[i];
            const float y = DistortionCurves::shape (mode, x, drive, threshold);
            // A mix of -1 leaves x, 1 gives y, and 0 gives half of each.
            data[i] = 0.5f * ((1.0f + mix) * y + (1.0f - mix) * x);
        }
    }
}

void Distortion::filter (juce::AudioBuffer<float>& buffer, int channels, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // The ramp runs over the normalised cutoff, not over Hz.
        lowPass.setCutoff (cutoffSmoother.getNextValue());

        for (int c = 0; c < channels; ++c)
        {
            auto* data = buffer.getWritePointer (c);
            data[i] = lowPass.process (c, data[i]);
        }
    }
}
