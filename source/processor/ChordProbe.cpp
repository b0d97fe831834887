#include "ChordProbe.h"

#include "PluginProcessor.h"
#include "processor/ProgramParameters.h"
#include "shared/SharedConstants.h"
#include "voice/LfoBank.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockLength = 512;
constexpr int loudnessBlocks = 86; // the chord's first second
constexpr int chordNotes[] = { 48, 52, 55, 60, 64, 67 };
// Folding, FM and resonance can peak far higher on other notes: after the chord, the same chord an
// octave up, struck briefly, adds its peak.
constexpr int leapSemitones = 12;
constexpr double leapSeconds = 0.4;
constexpr juce::int64 noiseSeed = 0x5eed;
// The output clips at full scale: the probe plays quietly enough for any peak to pass, the largest
// a filter's limited state allows included.
constexpr float probeVolume = 1.0f / (1 << 20);

// Long enough for the envelopes to pass their attack and decay, and for every LFO to pass its
// crest within one cycle, a synced one at the present tempo: a sound's peak can come where a filter
// or pitch sweep meets the loudest part of the amplitude's. Never shorter than the second the
// loudness is measured over.
double heldSeconds (const PluginParameters& p)
{
    constexpr size_t attack = 0, decay = 1, rate = 0, syncChoice = 1, depth = 2;
    constexpr double longest = 8.0;

    double held = 0.0;
    for (size_t c = 0; c < 2; ++c)
    {
        for (const auto* envelope : { &p.ampEnvParams[c], &p.filterEnvParams[c] })
            held = std::max (held, (double) (*envelope)[attack]->load() + (*envelope)[decay]->load());

        for (size_t kind = 0; kind < 3; ++kind)
        {
            const auto& lfo = p.lfoParams[3 * c + kind];
            if (lfo[depth]->load() <= 0.0f)
                continue;
            const auto synced = p.lfoSyncParams[c][kind]->load() != 0.0f;
            const auto hz = synced ? syncedLfoRate (p.wholeNotesPerSecond, (int) lfo[syncChoice]->load())
                                   : (double) lfo[rate]->load();
            held = std::max (held, hz <= 0.0 ? longest : 1.0 / hz);
        }
    }
    return std::max (std::min (held, longest) + 0.3, 1.0);
}

struct LevelMeter
{
    void add (const juce::AudioBuffer<float>& block)
    {
        for (int c = 0; c < block.getNumChannels(); ++c)
        {
            const auto* samples = block.getReadPointer (c);
            for (int i = 0; i < block.getNumSamples(); ++i)
            {
                peak = std::max (peak, std::abs (samples[i]) / volume);
                if (blocks < loudnessBlocks)
                    sumOfSquares += (double) samples[i] * samples[i];
            }
        }
        ++blocks;
    }

    float loudness() const
    {
        return (float) std::sqrt (sumOfSquares / ((double) loudnessBlocks * blockLength * channels)) / volume;
    }

    static constexpr int channels = 2;
    float volume = 1.0f; // the master volume the probe plays at

    float peak = 0.0f;
    double sumOfSquares = 0.0;
    int blocks = 0;
};

// An instance that plays what `live` sounds like now: the same values, at the same tempo.
void copySound (VornaSynthAudioProcessor& live, VornaSynthAudioProcessor& probe)
{
    juce::MemoryBlock state;
    live.getStateInformation (state);
    probe.setStateInformation (state.getData(), (int) state.getSize());
    setParameterValue (probe.treeState, monoSynth_str, 0.0f);
    setParameterValue (probe.treeState, "volumegen", probeVolume);

    probe.prepareToPlay (sampleRate, blockLength);
    probe.seedRandomSources (noiseSeed);
    probe.parameters.wholeNotesPerSecond = live.parameters.wholeNotesPerSecond;
}
} // namespace

ChordLevel measureChordLevel (VornaSynthAudioProcessor& live)
{
    VornaSynthAudioProcessor probe;
    copySound (live, probe);

    const auto heldBlocks = (int) std::ceil (heldSeconds (probe.parameters) * sampleRate / blockLength);
    const auto releaseBlocks = (int) std::ceil (0.1 * sampleRate / blockLength);
    const auto leapBlocks = (int) std::ceil (leapSeconds * sampleRate / blockLength);

    LevelMeter meter;
    meter.volume = probe.treeState.getRawParameterValue ("volumegen")->load();
    juce::AudioBuffer<float> block (LevelMeter::channels, blockLength);
    const auto play = [&] (int transpose, int blocks)
    {
        for (int b = 0; b < blocks + releaseBlocks; ++b)
        {
            juce::MidiBuffer midi;
            for (const auto note : chordNotes)
            {
                if (b == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note + transpose, (juce::uint8) 127), 0);
                else if (b == blocks)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note + transpose), 0);
            }

            probe.processBlock (block, midi);
            meter.add (block);
        }
    };

    play (0, heldBlocks);
    play (leapSemitones, leapBlocks);

    return { meter.peak, meter.loudness() };
}
