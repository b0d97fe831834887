#pragma once

// Building blocks for driving a processor the way a careless host and a busy user would:
// random MIDI, random automation of every parameter, random network wirings, all from the
// threads a host would use.

#include "TestProcessor.h"

#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace vorna::test
{
/** Random host MIDI for one block: note-ons (held notes again too), note-offs in any order,
    all-notes-off, sustain, pitch bend, controllers, pressure. Remembers which notes it holds. */
class RandomMidi
{
public:
    explicit RandomMidi (juce::int64 seed) : random (seed) {}

    void fill (juce::MidiBuffer& midi, int numSamples, int maxEvents)
    {
        midi.clear();
        const int events = random.nextInt (maxEvents + 1);
        for (int e = 0; e < events; ++e)
            midi.addEvent (nextMessage(), numSamples > 0 ? random.nextInt (numSamples) : 0);
    }

    /** Note-ons only, for the given notes, at the start of the block. */
    static void addChord (juce::MidiBuffer& midi, std::initializer_list<int> notes)
    {
        for (int note : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
    }

private:
    juce::MidiMessage nextMessage()
    {
        const int channel = random.nextInt (3) == 0 ? 1 + random.nextInt (16) : 1;
        const int kind = random.nextInt (100);

        if (kind < 40)
        {
            const int note = random.nextInt (128);
            held[(size_t) note] = true;
            // Velocity 0 is a note-off in disguise.
            return juce::MidiMessage::noteOn (channel, note, (juce::uint8) random.nextInt (128));
        }
        if (kind < 72)
        {
            const int note = pickHeldNote();
            held[(size_t) note] = false;
            return juce::MidiMessage::noteOff (channel, note, (juce::uint8) random.nextInt (128));
        }
        if (kind < 76)
        {
            held.fill (false);
            return juce::MidiMessage::allNotesOff (channel);
        }
        if (kind < 78)
            return juce::MidiMessage::allSoundOff (channel);
        if (kind < 84)
            return juce::MidiMessage::controllerEvent (channel, 64, random.nextBool() ? 127 : 0);
        if (kind < 92)
            return juce::MidiMessage::pitchWheel (channel, random.nextInt (16384));
        if (kind < 97)
            return juce::MidiMessage::controllerEvent (channel, random.nextInt (120), random.nextInt (128));
        return juce::MidiMessage::channelPressureChange (channel, random.nextInt (128));
    }

    int pickHeldNote()
    {
        const int start = random.nextInt (128);
        for (int k = 0; k < 128; ++k)
            if (held[(size_t) ((start + k) % 128)])
                return (start + k) % 128;
        return start; // a note-off for a note that is not held
    }

    juce::Random random;
    std::array<bool, 128> held {};
};

/** Sets every parameter of the processor to a random legal value, extremes often. */
inline void randomiseAllParameters (VornaSynthAudioProcessor& processor, juce::Random& random)
{
    for (auto* parameter : processor.getParameters())
    {
        const int pick = random.nextInt (8);
        const float normalised = pick == 0 ? 0.0f : pick == 1 ? 1.0f : random.nextFloat();
        parameter->setValueNotifyingHost (normalised);
    }
}

/** A random wiring of the network, dense or sparse, cycles and self-loops included. */
inline std::vector<std::vector<int>> randomMatrix (juce::Random& random)
{
    std::vector<std::vector<int>> matrix (numEffectNodes, std::vector<int> (numEffectNodes, 0));
    const float density = random.nextFloat() * 0.4f;
    for (auto& row : matrix)
        for (auto& cell : row)
            cell = random.nextFloat() < density ? 1 : 0;
    return matrix;
}

/** All ten effects in one chain: In -> 1 -> 2 -> ... -> 10 -> Out. */
inline std::vector<std::vector<int>> chainOfAllEffects()
{
    std::vector<std::vector<int>> matrix (numEffectNodes, std::vector<int> (numEffectNodes, 0));
    for (int node = inputNode; node < outputNode; ++node)
        matrix[(size_t) node][(size_t) node + 1] = 1;
    return matrix;
}

/** All ten effects side by side: In -> each effect -> Out. */
inline std::vector<std::vector<int>> fanOfAllEffects()
{
    std::vector<std::vector<int>> matrix (numEffectNodes, std::vector<int> (numEffectNodes, 0));
    for (int node = inputNode + 1; node < outputNode; ++node)
        matrix[inputNode][(size_t) node] = matrix[(size_t) node][outputNode] = 1;
    return matrix;
}

/** Runs a task over and over on its own thread (the host's message thread, say) until destroyed. */
class BackgroundLoop
{
public:
    explicit BackgroundLoop (std::function<void()> taskToRepeat)
        : task (std::move (taskToRepeat)), thread ([this] {
              while (! stop.load())
              {
                  task();
                  std::this_thread::yield();
              }
          })
    {
    }

    ~BackgroundLoop()
    {
        stop = true;
        thread.join();
    }

private:
    std::atomic<bool> stop { false };
    std::function<void()> task;
    std::thread thread;
};

/** A block of the prepared size, viewed shorter without reallocating. */
class BlockStorage
{
public:
    BlockStorage (int numChannels, int maxSamples) : storage (numChannels, maxSamples) {}

    juce::AudioBuffer<float> view (int numSamples)
    {
        return { storage.getArrayOfWritePointers(), storage.getNumChannels(), numSamples };
    }

private:
    juce::AudioBuffer<float> storage;
};

inline bool allSamplesFinite (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return false;
    return true;
}

inline float peakLevel (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < numSamples; ++i)
            peak = std::max (peak, std::abs (buffer.getSample (c, i)));
    return peak;
}

/** The first node whose buffer holds a non-finite sample after a block, or -1. A NaN trapped in
    an effect's state is hidden by the output clipper, so the nodes are checked themselves. */
inline int firstNonFiniteNode (const VornaSynthAudioProcessor& processor)
{
    for (size_t node = 0; node < processor.effectBuffers.size(); ++node)
    {
        const auto& buffer = processor.effectBuffers[node];
        if (! allSamplesFinite (buffer, std::min (processor.blockSize, buffer.getNumSamples())))
            return (int) node;
    }
    return -1;
}
} // namespace vorna::test
