/*
 * Delays a stereo block by a time that a sine sweeps, feeds part of the result back, and blends it
 * with the dry signal in place. The setters store a value and hand it through update() to
 * smoothers, which process() then glides along. prepare() must run before process(), since it
 * sizes the delay line and the buffer of delay times for the largest block. isQuiet() reads what
 * process() and reset() record about the samples pushed.
 */
#include "Chorus.h"

#include <cmath>

Chorus::Chorus() { dryWet.setMixingRule (juce::dsp::DryWetMixingRule::linear); }

void Chorus::setRate (float hz) noexcept
{
    rate = hz;
    update();
}

void Chorus::setDepth (float newDepth) noexcept
{
    depth = newDepth;
    update();
}

// Needs no update(): process() reads the centre directly, so a change applies unsmoothed from the
// next block.
void Chorus::setCentreDelay (float milliseconds) noexcept { centreDelay = juce::jlimit (1.0f, maxCentreDelayMs, milliseconds); }

void Chorus::setFeedback (float newFeedback) noexcept
{
    feedback = newFeedback;
    update();
}

void Chorus::setMix (float newMix) noexcept
{
    mix = newMix;
    update();
}

void Chorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    // Longest sweep plus longest centre: 20 * 0.5 + 100 = 110 ms, or 5280 samples at 48 kHz.
    const auto longestDelay = std::ceil ((maximumDelayModulation * oscVolumeMultiplier + maxCentreDelayMs) * sampleRate / 1000.0);
    delay.setSize (numChannels, static_cast<int> (longestDelay));
    const juce::dsp::ProcessSpec stereo { spec.sampleRate, spec.maximumBlockSize, (juce::uint32) numChannels };
    dryWet.prepare (stereo);
    lfo.prepare (sampleRate);
    delayTimes.setSize (1, (int) spec.maximumBlockSize, false, false, true);

    // Targets go in before reset(), which makes the smoothers jump to them; the other way round
    // they would glide from old values.
    update();
    reset();
}

void Chorus::reset() noexcept
{
    lastOutput.fill (0.0f);
    delay.reset();
    lfo.reset();
    dryWet.reset();
    oscVolume.reset (sampleRate, 0.05);
    for (auto& volume : feedbackVolume)
        volume.reset (sampleRate, 0.05);
    // Credits each channel with a full line of zeros, the length isQuiet() asks about.
    for (auto& run : written)
    {
        run = {};
        run.noteQuietSamples (delay.getMaximumDelayInSamples() + 1);
    }
}

void Chorus::update() noexcept
{
    lfo.setFrequency (rate);
    oscVolume.setTargetValue (depth * oscVolumeMultiplier);
    dryWet.setWetMixProportion (mix);
    for (auto& volume : feedbackVolume)
        volume.setTargetValue (feedback);
}

void Chorus::process (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numSamples = block.getNumSamples();
    auto* delaySamples = delayTimes.getWritePointer (0);

    lfo.fill (delaySamples, (int) numSamples);
    juce::dsp::AudioBlock<float> (delayTimes).getSubBlock (0, numSamples).multiplyBy (oscVolume);
    for (size_t i = 0; i < numSamples; ++i)
    {
        // At depth 1 and a 7 ms centre the sweep would reach -3 ms; it is held at 1 ms.
        const auto milliseconds = juce::jmax (1.0f, maximumDelayModulation * delaySamples[i] + centreDelay);
        delaySamples[i] = static_cast<float> (milliseconds * sampleRate / 1000.0);
    }

    // The dry signal is kept first because the loop overwrites the block.
    dryWet.pushDrySamples (block);

    for (size_t channel = 0; channel < (size_t) numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto& run = written[channel];

        for (size_t i = 0; i < numSamples; ++i)
        {
            // The feedback is subtracted, so a positive setting returns inverted.
            const auto pushed = samples[i] - lastOutput[channel];
            delay.pushSample ((int) channel, pushed);
            run.noteFrame (pushed != 0.0f);
            delay.setDelay (delaySamples[i]);
            const auto output = delay.popSample ((int) channel);

            samples[i] = output;
            lastOutput[channel] = output * feedbackVolume[channel].getNextValue();
        }
    }

    dryWet.mixWetSamples (block);
}

bool Chorus::isQuiet() const noexcept
{
    // The line holds the last getMaximumDelayInSamples() + 1 samples pushed.
    const auto held = (std::int64_t) delay.getMaximumDelayInSamples() + 1;
    for (int c = 0; c < numChannels; ++c)
        if (lastOutput[(size_t) c] != 0.0f || ! written[(size_t) c].covers (held))
            return false;
    return true;
}
