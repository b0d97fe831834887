/*
 * Runs a stereo block through two chains of all-pass stages with feedback and blends the result
 * with the dry input. The cutoffs of a block are worked out first, from the LFO, the smoothed
 * depth and the centre; the sample loop then takes the next one whenever its counter stands at 0.
 * The counter carries over between blocks, so their sizes do not shift the updates. prepare must
 * come before process, as it sizes the cutoff buffer for the largest block.
 */
#include "Phaser.h"

#include <cmath>

namespace
{
// Rounding keeps the all-pass stages cycling at tiny levels instead of reaching zero; this far down
// (-400 dBFS) even the distortion's lift of the smallest inputs leaves them below -190 dBFS.
constexpr float residue = 1.0e-20f;

// Staying under half the sample rate keeps the tangent in setCutoff finite and positive: 32 kHz
// gives 15680 Hz, 44.1 kHz the full 20000.
float highestCutoff (double sampleRate) noexcept { return static_cast<float> (juce::jmin (20000.0, 0.49 * sampleRate)); }
} // namespace

Phaser::Phaser()
{
    setCutoff (cutoff);
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

void Phaser::setRate (float hz) noexcept
{
    rate = hz;
    update();
}

void Phaser::setDepth (float newDepth) noexcept
{
    depth = newDepth;
    update();
}

void Phaser::setCentreFrequency (float hz) noexcept
{
    // Kept as a position on the log scale, so about 632 Hz is 0.5 at 44.1 kHz. It is not smoothed:
    // cutoffFor reads it directly, so no update() is needed.
    normCentreFrequency = juce::mapFromLog10 (hz, 20.0f, highestCutoff (sampleRate));
}

void Phaser::setFeedback (float newFeedback) noexcept
{
    feedback = newFeedback;
    update();
}

void Phaser::setMix (float newMix) noexcept
{
    mix = newMix;
    update();
}

void Phaser::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    setCutoff (cutoff);
    dryWet.prepare ({ spec.sampleRate, spec.maximumBlockSize, (juce::uint32) numChannels });

    // The LFO and its depth move once every samplesPerCutoff samples.
    lfo.prepare (sampleRate / (double) samplesPerCutoff);
    cutoffs.setSize (1, (int) spec.maximumBlockSize / samplesPerCutoff + 1, false, false, true);

    // The targets must be set before reset, which snaps each smoother to its target.
    update();
    reset();
}

void Phaser::reset() noexcept
{
    lastOutput.fill (0.0f);
    for (auto& channel : stageStates)
        channel.fill (0.0f);
    lfo.reset();
    dryWet.reset();
    // Steps once per cutoff update, so its 50 ms ramp is counted at a quarter of the sample rate.
    oscVolume.reset (sampleRate / (double) samplesPerCutoff, 0.05);
    for (auto& volume : feedbackVolume)
        volume.reset (sampleRate, 0.05);
    updateCounter = 0;
    skipping = 0;
}

void Phaser::update() noexcept
{
    lfo.setFrequency (rate);
    oscVolume.setTargetValue (depth * 0.5f);
    dryWet.setWetMixProportion (mix);
    for (auto& volume : feedbackVolume)
        volume.setTargetValue (feedback);
}

void Phaser::setCutoff (float hz) noexcept
{
    cutoff = hz;
    const auto g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate));
    // Dividing by 1 + g solves each stage's loop without a delay in it. At a quarter of the sample
    // rate g is 1 and G is 0.5.
    G = g / (1 + g);
}

int Phaser::cutoffUpdatesIn (int numSamples) const noexcept
{
    // The samples at which the counter stands at 0.
    const int first = (samplesPerCutoff - updateCounter) % samplesPerCutoff;
    // Rounds up: with the counter at 3 and 10 samples, first is 1 and (9 + 3) / 4 gives 3 updates,
    // at samples 1, 5 and 9.
    return numSamples > first ? (numSamples - first + samplesPerCutoff - 1) / samplesPerCutoff : 0;
}

float Phaser::cutoffFor (float lfoValue) const noexcept
{
    // The clamp holds the sweep at the ends of the scale. A centre of 0.5 and an lfoValue of 0.25
    // give 0.75, about 3557 Hz at 44.1 kHz.
    const auto position = juce::jlimit (0.0f, 1.0f, lfoValue + normCentreFrequency);
    return juce::mapToLog10 (position, 20.0f, highestCutoff (sampleRate));
}

float Phaser::allPassStages (Stages& states, float G, float input) noexcept
{
    auto output = input;
    for (auto& s : states)
    {
        const auto v = G * (output - s);
        const auto y = v + s;
        s = y + v;
        // y is the stage's low-pass output; twice that less the stage's input is its all-pass
        // output, which feeds the next stage.
        output = 2 * y - output;
    }
    return output;
}

void Phaser::process (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    const int numUpdates = cutoffUpdatesIn (numSamples);
    auto* cutoffSamples = cutoffs.getWritePointer (0);

    if (numUpdates > 0)
    {
        lfo.fill (cutoffSamples, numUpdates);
        juce::dsp::AudioBlock<float> (cutoffs).getSubBlock (0, (size_t) numUpdates).multiplyBy (oscVolume);
    }
    for (int i = 0; i < numUpdates; ++i)
        cutoffSamples[i] = cutoffFor (cutoffSamples[i]);

    // The dry copy must be taken before the loop overwrites the block.
    dryWet.pushDrySamples (block);

    // Both channels in one pass from local states: their two chains of stages overlap in the CPU.
    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    auto statesLeft = stageStates[0], statesRight = stageStates[1];
    auto lastLeft = lastOutput[0], lastRight = lastOutput[1];
    int k = 0;

    for (int i = 0, counter = updateCounter; i < numSamples; ++i)
    {
        if (counter == 0)
            setCutoff (cutoffSamples[k++]);

        const auto outLeft = allPassStages (statesLeft, G, left[i] - lastLeft);
        const auto outRight = allPassStages (statesRight, G, right[i] - lastRight);
        left[i] = outLeft;
        right[i] = outRight;
        lastLeft = outLeft * feedbackVolume[0].getNextValue();
        lastRight = outRight * feedbackVolume[1].getNextValue();

        if (++counter == samplesPerCutoff)
            counter = 0;
    }

    stageStates = { statesLeft, statesRight };
    lastOutput = { lastLeft, lastRight };
    dryWet.mixWetSamples (block);
    updateCounter = (updateCounter + numSamples) % samplesPerCutoff;
}

bool Phaser::isQuiet() const noexcept
{
    for (int c = 0; c < numChannels; ++c)
    {
        if (std::abs (lastOutput[(size_t) c]) > residue)
            return false;
        for (const auto s : stageStates[(size_t) c])
            if (std::abs (s) > residue)
                return false;
    }
    return true;
}

void Phaser::skip (int numSamples, PhaseGroup& group) noexcept
{
    // Only the last cutoff of the skipped samples outlives them (the next block starts from it until
    // its own first update): the LFO stops one step short of it, and landing takes that step.
    const int numUpdates = cutoffUpdatesIn (numSamples);
    if (numUpdates > 1)
        lfo.skip (numUpdates - 1, group);
    // Assigned, not added, so land must run before the next skip. updateCounter stays as it is
    // until then, because land counts the same updates from it.
    skipping = numSamples;
}

void Phaser::land() noexcept
{
    if (skipping == 0)
        return;

    // For 10 samples from counter 3, skip moved the LFO 2 steps; the third is taken here and the
    // counter ends at 1.
    if (cutoffUpdatesIn (skipping) > 0)
    {
        float last = 0.0f;
        lfo.fill (&last, 1);
        setCutoff (cutoffFor (last * oscVolume.getTargetValue()));
    }
    updateCounter = (updateCounter + skipping) % samplesPerCutoff;
    skipping = 0;
}
