#include "ChordProbe.h"

#include "PluginParameters.h"
#include "voice/SynthSound.h"
#include "voice/LfoBank.h"
#include "voice/SynthVoice.h"
#include "voice/WaveTableList.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockLength = 512;
constexpr int loudnessBlocks = 86; // the chord's first second
constexpr int chordNotes[] = { 48, 52, 55, 60, 64, 67 };
// Folding, FM and resonance can peak far higher on other notes: after the chord, the same chord an
// octave up, struck briefly, adds its peak.
constexpr int leaps[] = { 12 };
constexpr double leapSeconds = 0.4;
constexpr juce::int64 noiseSeed = 0x5eed;

// The voices read their parameters through pointers; these point at a copy that nobody changes
// while the probe plays.
class FrozenParameters
{
public:
    explicit FrozenParameters (const PluginParameters& live) : parameters (nullptr)
    {
        for (size_t c = 0; c < 2; ++c)
        {
            copy (live.oscParams[c], parameters.oscParams[c]);
            copy (live.ampEnvParams[c], parameters.ampEnvParams[c]);
            copy (live.filterEnvParams[c], parameters.filterEnvParams[c]);
            copy (live.filterParams[c], parameters.filterParams[c]);
            copy (live.lfoSyncParams[c], parameters.lfoSyncParams[c]);
        }
        for (size_t l = 0; l < 6; ++l)
            copy (live.lfoParams[l], parameters.lfoParams[l]);
        copy (live.delayParams, parameters.delayParams);
        copy (live.reverbParams, parameters.reverbParams);
        copy (live.chorusParams, parameters.chorusParams);
        copy (live.algorithmParams, parameters.algorithmParams);
        parameters.monoParam = hold (0.0f); // six voices, whatever the switch says
        parameters.wholeNotesPerSecond = live.wholeNotesPerSecond;
    }

    PluginParameters parameters;

private:
    std::atomic<float>* hold (float value)
    {
        values.emplace_back (value);
        return &values.back();
    }

    void copy (const PluginParameters::ParamList& from, PluginParameters::ParamList& to)
    {
        for (const auto* value : from)
            to.push_back (hold (value->load()));
    }

    std::deque<std::atomic<float>> values; // a deque never moves what it holds
};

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
        const auto* samples = block.getReadPointer (0);
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            peak = std::max (peak, std::abs (samples[i]));
            if (blocks < loudnessBlocks)
                sumOfSquares += (double) samples[i] * samples[i];
        }
        ++blocks;
    }

    float loudness() const { return (float) std::sqrt (sumOfSquares / ((double) loudnessBlocks * blockLength)); }

    float peak = 0.0f;
    double sumOfSquares = 0.0;
    int blocks = 0;
};
} // namespace

ChordLevel measureChordLevel (const PluginParameters& live, WaveTableList& waveTables)
{
    FrozenParameters frozen (live);

    juce::Synthesiser synth;
    synth.setCurrentPlaybackSampleRate (sampleRate);
    synth.addSound (new SynthSound());
    for (int v = 0; v < (int) std::size (chordNotes); ++v)
    {
        auto* voice = new SynthVoice (&waveTables, frozen.parameters, v);
        voice->prepare_to_play (sampleRate, blockLength);
        voice->seedNoise (noiseSeed + v);
        synth.addVoice (voice);
    }

    const auto heldBlocks = (int) std::ceil (heldSeconds (frozen.parameters) * sampleRate / blockLength);
    const auto releaseBlocks = (int) std::ceil (0.1 * sampleRate / blockLength);
    const auto leapBlocks = (int) std::ceil (leapSeconds * sampleRate / blockLength);

    LevelMeter meter;
    juce::AudioBuffer<float> block (1, blockLength);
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

            block.clear();
            synth.renderNextBlock (block, midi, 0, blockLength);
            meter.add (block);
        }
    };

    play (0, heldBlocks);
    for (const auto transpose : leaps)
        play (transpose, leapBlocks);

    return { meter.peak, meter.loudness() };
}
