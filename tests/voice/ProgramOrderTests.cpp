#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vorna::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int n = 512;
constexpr int measuredProgram = 1;

// The synthesiser's own output for one block: the network's input node, before any effect, so that
// a delay or reverb tail of an earlier program cannot blur what the voices play.
std::vector<float> renderDry (VornaSynthAudioProcessor& processor, juce::MidiBuffer midi = {})
{
    juce::AudioBuffer<float> buffer (2, n);
    processor.processBlock (buffer, midi);
    const auto* dry = processor.effectBuffers[inputNode].getReadPointer (0);
    return { dry, dry + n };
}

bool anyVoiceActive (VornaSynthAudioProcessor& processor)
{
    for (int v = 0; v < processor.synth.getNumVoices(); ++v)
        if (processor.synth.getVoice (v)->isVoiceActive())
            return true;
    return false;
}

juce::MidiBuffer oneMessage (const juce::MidiMessage& message)
{
    juce::MidiBuffer midi;
    midi.addEvent (message, 0);
    return midi;
}

// Plays a note of the measured program for 0.5 s and returns its RMS level in dB, past its first 20 ms.
double measuredLevel (VornaSynthAudioProcessor& processor)
{
    processor.setCurrentProgram (measuredProgram);
    std::vector<float> out;
    for (int b = 0; b < 47; ++b)
    {
        const auto block = renderDry (processor, b == 0 ? oneMessage (juce::MidiMessage::noteOn (1, 60, 0.8f)) : juce::MidiBuffer());
        if (b >= 2)
            out.insert (out.end(), block.begin(), block.end());
    }

    double sum = 0.0;
    for (const float x : out)
        sum += (double) x * x;
    return 10.0 * std::log10 (sum / (double) out.size() + 1e-30);
}

// Releases every note and waits until every voice is silent again.
void releaseAll (VornaSynthAudioProcessor& processor)
{
    renderDry (processor, oneMessage (juce::MidiMessage::allNotesOff (1)));
    for (int b = 0; b < 3000 && anyVoiceActive (processor); ++b)
        renderDry (processor);
    ASSERT_FALSE (anyVoiceActive (processor)) << "program " << processor.getCurrentProgram() << " still sounds";
}

// Plays a chord of another program for 0.6 s, then releases it.
void playChord (VornaSynthAudioProcessor& processor, int program)
{
    processor.setCurrentProgram (program);
    juce::MidiBuffer chord;
    for (const int note : { 48, 55, 60, 67 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
    renderDry (processor, chord);
    for (int b = 0; b < 56; ++b)
        renderDry (processor);
    releaseAll (processor);
}
} // namespace

// A program sounds the same whatever was played before it: the measured program's note keeps its
// level after every other program has played on the same voices.
TEST (ProgramOrder, AProgramSoundsTheSameAfterAnyOtherProgram)
{
    auto fresh = makePreparedProcessor (rate, n);
    fresh->programs = fresh->buildFactoryPresets();
    fresh->seedRandomSources (9);
    const double reference = measuredLevel (*fresh);
    ASSERT_GT (reference, -60.0);

    auto processor = makePreparedProcessor (rate, n);
    processor->programs = processor->buildFactoryPresets();
    processor->seedRandomSources (9);
    ASSERT_EQ (processor->getNumPrograms(), 50);
    for (int program = 0; program < processor->getNumPrograms(); ++program)
    {
        if (program == measuredProgram)
            continue;

        playChord (*processor, program);
        EXPECT_NEAR (measuredLevel (*processor), reference, 0.5) << "after program " << program;
        releaseAll (*processor);
    }
}
