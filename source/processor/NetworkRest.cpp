/*
 * Skips effect processing when it would add nothing, for one node or for the whole network. A node
 * rests when its input is quiet and canRest agrees, or passes only its dry signal once its wet
 * part has been off for long enough. noteEffectSettingChanges restarts that wait through
 * samplesSinceSettingChange. restNetwork checks nothing itself, so it relies on networkCanRest
 * having agreed for the same block.
 */
#include "PluginProcessor.h"
#include "effects/EffectSettle.h"

#include "effects/Silence.h"

namespace
{
bool isEffectNode (int node) noexcept { return node != inputNode && node != outputNode; }
} // namespace

void VornaSynthAudioProcessor::noteEffectSettingChanges() noexcept
{
    bool changed = hostTempo != lastTempo;
    lastTempo = hostTempo;

    // The loop does not stop at the first difference: a second changed value left unrecorded would
    // look like a new change in the next block.
    for (size_t i = 0; i < lastEffectValues.size(); ++i)
    {
        const float value = effectParams[i]->load (std::memory_order_relaxed);
        changed = changed || value != lastEffectValues[i];
        lastEffectValues[i] = value;
    }

    // One change restarts the wait of every node, whichever effect it belongs to.
    if (changed)
        samplesSinceSettingChange.fill (0);
}

void VornaSynthAudioProcessor::runOrRestEffect (int node, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (! isEffectNode (node))
        return;

    // Without its memory the effect is not run, and the fade-in is not reached until a block finds
    // the memory ready.
    if (! effectMemoryReady (node))
    {
        waitForEffectMemory (node);
        return;
    }

    runOrRestReadyEffect (node, buffer, midi);
    fadeInIfJoining (node);
}

void VornaSynthAudioProcessor::runOrRestReadyEffect (int node, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    auto& nodeBuffer = effectBuffers[(size_t) node];
    // The distortion's curves lift the smallest inputs (the square-root curve makes -140 dBFS about
    // -70 dBFS), so only an input of exact zeros lets it rest.
    const bool exact = node == effectNode::distortion;

    if (restingAllowed && silence::isQuiet (nodeBuffer.getArrayOfReadPointers(), nodeBuffer.getNumChannels(), blockSize, exact)
        && canRest (node))
    {
        // A quiet input need not be exact zeros, so what is left of it is removed.
        nodeBuffer.clear();
        PhaseGroup lfoPhases;
        restEffect (node, lfoPhases);
        finishResting (lfoPhases);
        return;
    }

    // At 48000 Hz and a settling time of 0.5 s, for example, the effect would run for 24000 more
    // samples after a change.
    const bool wetOffHeld = (double) samplesSinceSettingChange[(size_t) node] >= effectSettleSeconds * preparedSampleRate;
    if (restingAllowed && wetIsOff (node) && wetOffHeld)
    {
        passDryOnly (node);
        return;
    }

    memoryEmptiedWhileWetOff[(size_t) node] = false;
    (this->*effectFunctions[(size_t) node]) (buffer, midi);
    // Only samples the effect really processed count towards settling; resting and dry-only blocks
    // do not.
    samplesSinceSettingChange[(size_t) node] += blockSize;
}

bool VornaSynthAudioProcessor::networkCanRest (const juce::AudioBuffer<float>& dry) const noexcept
{
    if (! restingAllowed || ! silence::isQuiet (dry.getArrayOfReadPointers(), processChannels, blockSize, true))
        return false;

    // Nodes that are not reached cannot keep the network awake.
    for (int node = 0; node < numEffectNodes; ++node)
        if (isEffectNode (node) && isReached (node) && ! canRest (node))
            return false;

    return true;
}

void VornaSynthAudioProcessor::restNetwork (juce::AudioBuffer<float>& buffer) noexcept
{
    // The connections end the block at the gains a full evaluation would have left them at.
    for (int row = 0; row < numEffectNodes; ++row)
    {
        if (row != inputNode && ! isReached (row))
            continue;

        // A volume of 0.8 into a node with two inputs ends at a gain of 0.4.
        for (int k = 0; k < numEffectNodes; ++k)
            if (effectMatrix[(size_t) row][(size_t) k] == 1)
                lastConnectionGain[row][k] = connectionVolumeParams[row][k]->load (std::memory_order_relaxed)
                                             / (float) effectCounts[(size_t) k].inputCount;
    }

    // Every resting LFO moves on in one loop.
    PhaseGroup lfoPhases;
    for (int node = 0; node < numEffectNodes; ++node)
    {
        if (isEffectNode (node) && isReached (node))
        {
            restEffect (node, lfoPhases);
            effectsHaveRun = true;
        }
    }
    finishResting (lfoPhases);

    buffer.clear();
    ++blocksRested;
}

bool VornaSynthAudioProcessor::networkHoldsSound() const noexcept
{
    // Looks at the effects' memories alone, not at the input or at whether resting is allowed.
    for (int node = 0; node < numEffectNodes; ++node)
        if (isEffectNode (node) && isReached (node) && ! effectMemoryQuiet (node))
            return true;

    return false;
}
