#include "PluginProcessor.h"
#include "EffectPreparing.h"

// The delay, vibrato, pitch shifter and comb filter hold seconds of audio each: their memory is
// made when they are first wired, off the audio thread.

namespace
{
using EffectPreparing::at;

constexpr int timerIntervalMs = 30;
} // namespace

void VornaSynthAudioProcessor::prepareDelay (double sampleRate, int samplesPerBlock)
{
    delay.prepare (nodesWiredFromInput()[(size_t) effectNode::delay], at (sampleRate, samplesPerBlock));
}

void VornaSynthAudioProcessor::prepareVibrato (double sampleRate, int samplesPerBlock)
{
    vibrato.prepare (nodesWiredFromInput()[(size_t) effectNode::vibrato], at (sampleRate, samplesPerBlock));
}

void VornaSynthAudioProcessor::preparePitchShifter (double sampleRate, int samplesPerBlock)
{
    pitchShifter.prepare (nodesWiredFromInput()[(size_t) effectNode::pitchShifter], at (sampleRate, samplesPerBlock));
}

void VornaSynthAudioProcessor::prepareCombFilter (double sampleRate, int samplesPerBlock)
{
    combFilter.prepare (nodesWiredFromInput()[(size_t) effectNode::combFilter], at (sampleRate, samplesPerBlock));
}

void VornaSynthAudioProcessor::makeMemoryForWiredEffects()
{
    // A new effect prepared now is exactly the one a prepare would have left untouched: an effect
    // the input node does not reach never runs.
    const auto wired = nodesWiredFromInput();
    const auto setUp = at (preparedSampleRate, maxBlockSize);
    delay.makeIfMissing (wired[(size_t) effectNode::delay], setUp);
    vibrato.makeIfMissing (wired[(size_t) effectNode::vibrato], setUp);
    pitchShifter.makeIfMissing (wired[(size_t) effectNode::pitchShifter], setUp);
    combFilter.makeIfMissing (wired[(size_t) effectNode::combFilter], setUp);
}

bool VornaSynthAudioProcessor::effectMemoryReady (int node) const noexcept
{
    switch (node)
    {
        case effectNode::delay:        return delay.live() != nullptr;
        case effectNode::vibrato:      return vibrato.live() != nullptr;
        case effectNode::pitchShifter: return pitchShifter.live() != nullptr;
        case effectNode::combFilter:   return combFilter.live() != nullptr;
        default:                       return true;
    }
}

std::array<bool, numEffectNodes> VornaSynthAudioProcessor::nodesWiredFromInput() const noexcept
{
    // Leaving out the connections that close a loop (as the audio thread does) reaches the same nodes.
    std::array<bool, numEffectNodes> reached {};
    std::array<int, numEffectNodes> toVisit {};
    int pending = 0;
    reached[(size_t) inputNode] = true;
    toVisit[(size_t) pending++] = inputNode;

    while (pending > 0)
    {
        const int node = toVisit[(size_t) --pending];
        for (int k = 0; k < numEffectNodes; ++k)
        {
            if (! reached[(size_t) k] && (int) connectionParams[node][k]->load (std::memory_order_relaxed) == 1)
            {
                reached[(size_t) k] = true;
                toVisit[(size_t) pending++] = k;
            }
        }
    }

    return reached;
}

bool VornaSynthAudioProcessor::mayMakeEffectMemoryHere() const
{
    // A thread that renders this instance must not allocate, unless the host renders offline; never
    // inside processBlock. Tests and tools render on the message thread between their own calls.
    if (! renderThreads.includesCurrentThread())
        return true;
    if (renderingNow.load (std::memory_order_relaxed))
        return false;
    return isNonRealtime() || juce::MessageManager::existsAndIsCurrentThread();
}

void VornaSynthAudioProcessor::connectionParameterChanged()
{
    if (wiringWrites.load() == 0 && mayMakeEffectMemoryHere())
        makeMemoryForWiredEffects();
}

void VornaSynthAudioProcessor::askForMissingEffectMemory() noexcept
{
    for (int node : { effectNode::delay, effectNode::vibrato, effectNode::pitchShifter, effectNode::combFilter })
        if (isReached (node) && ! effectMemoryReady (node))
            effectMemoryWanted.store (true, std::memory_order_relaxed);
}

void VornaSynthAudioProcessor::waitForEffectMemory (int node) noexcept
{
    effectBuffers[(size_t) node].clear();
    fadingIn[(size_t) node] = true;
}

void VornaSynthAudioProcessor::fadeInIfJoining (int node) noexcept
{
    if (! fadingIn[(size_t) node])
        return;

    auto& nodeBuffer = effectBuffers[(size_t) node];
    for (int c = 0; c < nodeBuffer.getNumChannels(); ++c)
        nodeBuffer.applyGainRamp (c, 0, blockSize, 0.0f, 1.0f);
    fadingIn[(size_t) node] = false;
}

void VornaSynthAudioProcessor::startEffectMemoryMaker()
{
    // Timers run on the message thread; a processor made elsewhere has no loop to serve it.
    if (juce::MessageManager::existsAndIsCurrentThread())
        effectMemoryMaker.startTimer (timerIntervalMs);
}

void VornaSynthAudioProcessor::EffectMemoryMaker::timerCallback()
{
    if (owner.effectMemoryWanted.exchange (false))
        owner.makeMemoryForWiredEffects();
}
