/*
 * Runs one echo loop per channel, sample by sample: the input plus the last delayed sample, scaled
 * by feedback, enters the line, and the line's output is mixed with the dry input and kept for the
 * next sample.
 */
#include "FeedbackDelay.h"

#include "shared/SharedConstants.h"

void FeedbackDelay::prepare (double newSampleRate, int)
{
    sampleRate = newSampleRate;
    line.setSize (2, (int) (maximumSeconds * sampleRate));

    smoothedTime = 0.0f;
    delayInSamples = 0.0f;
    // Comes after setSize because the quiet count uses the new line length.
    clearMemory();
}

void FeedbackDelay::clearMemory() noexcept
{
    line.reset();
    lastDelayed.fill (0.0f);
    pushes = {};
    // Counts the emptied line as full of quiet samples, so isQuiet holds at once.
    pushes.noteQuietSamples (line.getMaximumDelayInSamples() + 1);
}

bool FeedbackDelay::isQuiet() const noexcept
{
    // The line holds the last (maximum delay + 1) samples pushed into it.
    return pushes.covers (line.getMaximumDelayInSamples() + 1) && silence::isQuiet (lastDelayed[0])
           && silence::isQuiet (lastDelayed[1]);
}

void FeedbackDelay::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                             float targetSeconds, float feedback, float mix) noexcept
{
    const int channels = juce::jmin (numChannels, 2, buffer.getNumChannels());
    const auto longestDelay = (float) line.getMaximumDelayInSamples();

    for (int i = 0; i < numSamples; ++i)
    {
        // Closes 0.001 of the gap per sample: from 0 towards 0.5 s, the first step gives 0.0005 s.
        smoothedTime = nextTime (targetSeconds);
        delayInSamples = juce::jlimit (0.0f, longestDelay, (float) (smoothedTime * sampleRate));
        bool loud = false;

        for (int c = 0; c < channels; ++c)
        {
            auto* data = buffer.getWritePointer (c);
            const float x = data[i];

            const float pushed = (x + lastDelayed[(size_t) c]) * feedback;
            loud = loud || ! silence::isQuiet (pushed);
            line.pushSample (c, pushed);
            const float y = line.popSample (c, delayInSamples);
            lastDelayed[(size_t) c] = y;

            data[i] = y * mix + x * (1.0f - mix);
        }

        // Without channels nothing was pushed, so the quiet run must not grow.
        if (channels > 0)
            pushes.noteFrame (loud);
    }
}

double FeedbackDelay::syncedTime (double beatsPerMinute, int divisionIndex) noexcept
{
    const auto index = (size_t) juce::jlimit (0, (int) syncValues.size() - 1, divisionIndex);
    // At 120 BPM a table value of 0.25 gives 4 * 0.25 / 2 = 0.5 s.
    return 4.0 * syncValues[index] / (beatsPerMinute / 60.0);
}
