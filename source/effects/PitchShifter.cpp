/*
 * Shifts pitch by writing each block into the history and rebuilding the output from delayed reads
 * of it. process takes either the dry path or two taps whose phases carry over from block to
 * block. skip advances the same write index and phases without producing audio, so the shifter
 * resumes where a running one would be.
 */
#include "PitchShifter.h"

#include <algorithm>
#include <cmath>

void PitchShifter::prepare (double newSampleRate)
{
    history.prepare ((int) (historySeconds * newSampleRate));
    tapPhases = { 0.0, 0.5 };
    sampleRate = (float) newSampleRate;
}

bool PitchShifter::isPassThrough (const Settings& s) noexcept
{
    if (s.slide != 0.0f)
        return false;

    const bool plainUnshifted = s.musicalSet == 0.0f && s.value == 0.0f;
    const bool musicalUnshifted = s.musicalSet == 1.0f && s.musicalOctave == 0.0f && s.musicalFine == 0.0f;
    return plainUnshifted || musicalUnshifted;
}

float PitchShifter::speedRatio (const Settings& s) noexcept
{
    if (s.musicalSet == 0.0f)
        return std::exp2 (s.value);

    // Musical mode: whole octaves times equal-tempered semitones.
    return (float) (std::exp2 ((double) s.musicalOctave) * std::pow (semitoneRatio, (double) s.musicalFine));
}

void PitchShifter::process (float* const* channels, int numChannels, int numSamples, const Settings& settings) noexcept
{
    const int channelsUsed = std::min (numChannels, SampleHistory::numChannels);
    // The input must reach the history before the output is cleared, since both paths read it back
    // from there. A block longer than the history would overwrite its own start.
    const int w0 = history.writeBlock (channels, channelsUsed, numSamples);

    for (int c = 0; c < channelsUsed; ++c)
        std::fill (channels[c], channels[c] + numSamples, 0.0f);

    if (isPassThrough (settings))
    {
        restoreInput (channels, channelsUsed, numSamples, w0);
        return;
    }

    const float increment = phaseIncrement (settings);
    for (int tap = 0; tap < (int) tapPhases.size(); ++tap)
        addTap (tap, channels, channelsUsed, numSamples, w0, increment);
}

void PitchShifter::skip (int numSamples, const Settings& settings) noexcept
{
    history.skip (numSamples, reach());

    if (isPassThrough (settings))
        return;

    const float increment = phaseIncrement (settings);
    if (increment == 0.0f)
        return;

    // Stepped sample by sample rather than by one product, so the phases round just as they do in
    // addTap.
    for (auto& phase : tapPhases)
        for (int i = 0; i < numSamples; ++i)
            stepPhase (phase, increment);
}

float PitchShifter::phaseIncrement (const Settings& settings) const noexcept
{
    // Phase advance per sample that moves the tap delay by (1 - r) samples per sample.
    const float oneMinusRatio = 1.0f - speedRatio (settings);
    // One octave up at 44.1 kHz gives -1000 / 100 / 44100, about -0.000227 per sample. Over the
    // 4410-sample window that shortens the delay by one sample per sample, so reading runs at
    // double speed.
    return (float) ((double) (oneMinusRatio * 1000.0f) / (double) windowMs) / sampleRate;
}

void PitchShifter::stepPhase (double& phase, float increment) noexcept
{
    phase += increment;
    if (phase > 1.0)
        phase -= 1.0;
    if (phase < 0.0)
        phase += 1.0;
}

void PitchShifter::restoreInput (float* const* channels, int numChannels, int numSamples, int w0) const noexcept
{
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < numChannels; ++c)
            channels[c][i] += history.sample (c, history.wrapIndex (w0 + i));
}

void PitchShifter::addTap (int tap, float* const* channels, int numChannels, int numSamples, int w0,
                           float increment) noexcept
{
    auto& phase = tapPhases[(std::size_t) tap];
    const double windowSamples = (double) windowMs * sampleRate / 1000.0;

    for (int i = 0; i < numSamples; ++i)
    {
        // With slide set but no shift the increment is 0, and both taps hold a fixed delay.
        if (increment != 0.0f)
            stepPhase (phase, increment);

        // The gain is zero at phases 0 and 1, which hides the jump of a whole window when the
        // phase wraps. At phase 0.25 it is 0.5.
        const auto gain = (float) (phase < 0.5 ? 2.0 * phase : 2.0 * (1.0 - phase));
        const double position = history.wrapReadPosition ((double) (w0 + i) - phase * windowSamples);

        for (int c = 0; c < numChannels; ++c)
            channels[c][i] += history.readLinear (c, position) * gain;
    }
}
