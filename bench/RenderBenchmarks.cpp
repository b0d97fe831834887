// Rendering cost of typical and worst-case patches, one thread, 48 kHz, 512-sample blocks.
// Counters: "realtime" = seconds of audio per CPU second; "cpu_per_voice" = CPU seconds per
// second of audio of one voice.

#include "HeaviestPatch.h"

#include <benchmark/benchmark.h>

using namespace vorna::test;

namespace
{
constexpr double benchRate = 48000.0;
constexpr int benchBlock = 512;

const std::initializer_list<std::pair<int, int>> dryRouting { { 0, 11 } };
const std::initializer_list<std::pair<int, int>> allEffectsInOneChain {
    { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 8 }, { 8, 9 }, { 9, 10 }, { 10, 11 }
};

// The seven effects that can rest while wired: all but the chorus, the phaser and the reverb.
const std::initializer_list<std::pair<int, int>> sevenRestingEffectsInOneChain {
    { 0, 2 }, { 2, 5 }, { 5, 6 }, { 6, 7 }, { 7, 8 }, { 8, 9 }, { 9, 10 }, { 10, 11 }
};

const std::initializer_list<int> sixNotes { 48, 55, 60, 64, 67, 72 };

enum class Patch { defaultPatch, heaviest };

void renderHeldNotes (benchmark::State& state, Patch patch, std::initializer_list<std::pair<int, int>> routing,
                      std::initializer_list<int> notes, double sampleRate = benchRate)
{
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    if (patch == Patch::heaviest)
        applyHeaviestPatch (*processor);
    processor->setPlayConfigDetails (0, 2, sampleRate, benchBlock);
    processor->prepareToPlay (sampleRate, benchBlock);
    setMatrix (*processor, routing);

    juce::AudioBuffer<float> buffer (2, benchBlock);
    juce::MidiBuffer midi;
    for (int note : notes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    processor->processBlock (buffer, midi);
    midi.clear();

    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double audioSeconds = (double) state.iterations() * benchBlock / sampleRate;
    state.counters["realtime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    state.counters["cpu_per_voice"] = benchmark::Counter (audioSeconds * (double) notes.size(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

static void A_SixNotesDefaultPatchDry (benchmark::State& state)
{
    renderHeldNotes (state, Patch::defaultPatch, dryRouting, sixNotes);
}

static void B_SixNotesAllEffectsChained (benchmark::State& state)
{
    renderHeldNotes (state, Patch::defaultPatch, allEffectsInOneChain, sixNotes);
}

static void C_SixNotesHeaviestPatch (benchmark::State& state)
{
    renderHeldNotes (state, Patch::heaviest, allEffectsInOneChain, sixNotes);
}

static void D_OneVoiceDefaultPatch (benchmark::State& state)
{
    renderHeldNotes (state, Patch::defaultPatch, dryRouting, { 60 });
}

// A at the sample rate given (Hz).
static void J_SixNotesDefaultPatchDryAtRate (benchmark::State& state)
{
    renderHeldNotes (state, Patch::defaultPatch, dryRouting, sixNotes, (double) state.range (0));
}

// Six held notes under a stream of pitch-bend messages, one every `spacing` samples, with the
// synthesiser splitting its sub-blocks at events at least `subdivision` samples apart (1, the
// plug-in's setting, renders every event at its own sample; 32 is JUCE's default).
static void F_SixNotesUnderDenseMidi (benchmark::State& state)
{
    const int spacing = (int) state.range (0);
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    processor->setPlayConfigDetails (0, 2, benchRate, benchBlock);
    processor->prepareToPlay (benchRate, benchBlock);
    processor->synth.setMinimumRenderingSubdivisionSize ((int) state.range (1));
    setMatrix (*processor, dryRouting);

    juce::AudioBuffer<float> buffer (2, benchBlock);
    juce::MidiBuffer midi;
    for (int note : sixNotes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    processor->processBlock (buffer, midi);

    juce::MidiBuffer bends;
    for (int i = 0; i < benchBlock; i += spacing)
        bends.addEvent (juce::MidiMessage::pitchWheel (1, 8192 + i), i);

    for (auto _ : state)
    {
        midi = bends;
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * benchBlock / benchRate, benchmark::Counter::kIsRate);
}

// 10 s after six notes were released, with all ten effects (effects: 10) or the seven that can rest
// (effects: 7) wired in one chain: what an idle instance costs. Resting allowed (1) or every block
// run in full (0, as before resting existed).
static void H_TenSecondsAfterTheLastNote (benchmark::State& state)
{
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    processor->restingAllowed = state.range (1) != 0;
    processor->setPlayConfigDetails (0, 2, benchRate, benchBlock);
    processor->prepareToPlay (benchRate, benchBlock);
    setMatrix (*processor, state.range (0) == 10 ? allEffectsInOneChain : sevenRestingEffectsInOneChain);

    juce::AudioBuffer<float> buffer (2, benchBlock);
    juce::MidiBuffer midi;
    for (int note : sixNotes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    processor->processBlock (buffer, midi);
    midi.clear();
    for (int note : sixNotes)
        midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
    const int tenSeconds = (int) (10.0 * benchRate / benchBlock);
    for (int b = 0; b < tenSeconds; ++b)
    {
        processor->processBlock (buffer, midi);
        midi.clear();
    }

    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * benchBlock / benchRate, benchmark::Counter::kIsRate);
    state.counters["rested"] = (double) processor->blocksRested;
}

// Six held notes on a program: 0 "Init" or 1, the first preset (its effects wired, its wet shares at 0).
// Second argument: resting allowed (1) or not (0).
static void I_SixNotesOnProgram (benchmark::State& state)
{
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    processor->restingAllowed = state.range (1) != 0;
    processor->setCurrentProgram ((int) state.range (0));
    processor->setPlayConfigDetails (0, 2, benchRate, benchBlock);
    processor->prepareToPlay (benchRate, benchBlock);

    juce::AudioBuffer<float> buffer (2, benchBlock);
    juce::MidiBuffer midi;
    for (int note : sixNotes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    processor->processBlock (buffer, midi);
    midi.clear();
    for (int b = 0; b < (int) (2.0 * benchRate / benchBlock); ++b) // past the settling of every setting
        processor->processBlock (buffer, midi);

    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * benchBlock / benchRate, benchmark::Counter::kIsRate);
}

BENCHMARK (A_SixNotesDefaultPatchDry)->Unit (benchmark::kMicrosecond);
BENCHMARK (B_SixNotesAllEffectsChained)->Unit (benchmark::kMicrosecond);
BENCHMARK (C_SixNotesHeaviestPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (D_OneVoiceDefaultPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (J_SixNotesDefaultPatchDryAtRate)->Arg (192000)->Unit (benchmark::kMicrosecond);
BENCHMARK (H_TenSecondsAfterTheLastNote)->ArgsProduct ({ { 10, 7 }, { 0, 1 } })->ArgNames ({ "effects", "resting" })->Unit (benchmark::kMicrosecond);
BENCHMARK (I_SixNotesOnProgram)->ArgsProduct ({ { 0, 1 }, { 0, 1 } })->ArgNames ({ "program", "resting" })->Unit (benchmark::kMicrosecond);
BENCHMARK (F_SixNotesUnderDenseMidi)->ArgsProduct ({ { 64, 16, 4 }, { 32, 1 } })->ArgNames ({ "spacing", "subdivision" })->Unit (benchmark::kMicrosecond);
