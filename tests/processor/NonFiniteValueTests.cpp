#include "TestProcessor.h"
#include "realtime/AbuseScenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorna::test;

namespace
{
constexpr int n = 256;

const float nonFiniteValues[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity() };

// A held chord through every effect in a chain, with every node's buffer checked after each block:
// a NaN trapped in an effect's state would hide behind the output clipper.
struct HeldChordThroughAllEffects
{
    HeldChordThroughAllEffects()
    {
        processor->seedRandomSources (3);
        auto chain = chainOfAllEffects();
        processor->seyEffectmatrixProcessor (chain);

        juce::MidiBuffer chord;
        RandomMidi::addChord (chord, { 57, 64, 69 });
        render (chord);
        for (int b = 0; b < 40; ++b)
            render();
    }

    const juce::AudioBuffer<float>& render (juce::MidiBuffer midi = {})
    {
        processor->processBlock (output, midi);
        poisonedNode = firstNonFiniteNode (*processor);
        return output;
    }

    std::unique_ptr<VornaSynthAudioProcessor> processor = makePreparedProcessor (48000.0, n);
    juce::AudioBuffer<float> output { 2, n };
    int poisonedNode = -1;
};

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (c, i) != b.getSample (c, i))
                return false;
    return true;
}
} // namespace

// A host may send a value that is not a number or infinite for any parameter: the parameter keeps its
// last good value, what the audio code reads never changes, and the instance plays on exactly as a
// twin that never received the value.
TEST (NonFiniteHostValue, IsIgnoredByEveryParameterAndTheSoundGoesOn)
{
    HeldChordThroughAllEffects rig, twin;
    ASSERT_GT (peakLevel (rig.render(), n), 0.001f);
    twin.render();

    const auto parameters = rig.processor->getParameters();
    ASSERT_EQ (parameters.size(), 466);
    for (auto* parameter : parameters)
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID&> (*parameter).paramID;
        const float good = parameter->getValue();
        const float raw = rawValue (*rig.processor, id);

        for (const float bad : nonFiniteValues)
        {
            parameter->setValueNotifyingHost (bad);
            EXPECT_EQ (parameter->getValue(), good) << id << " = " << bad;
            EXPECT_EQ (rawValue (*rig.processor, id), raw) << id << " = " << bad;

            EXPECT_TRUE (sameSamples (rig.render(), twin.render())) << id << " = " << bad;
            EXPECT_EQ (rig.poisonedNode, -1) << id << " = " << bad;
        }
    }
    EXPECT_GT (peakLevel (rig.output, n), 0.001f);
}

// A good value after a bad one is taken at once, for every kind of parameter.
TEST (NonFiniteHostValue, AGoodValueAfterABadOneIsTaken)
{
    auto processor = makePreparedProcessor (48000.0, n);
    for (const auto* id : { "sustainEnvAmp", "cutoff", "ocatave", "waveselect", "syhthMono", "DELAYTIMEDELAY", "DISTMODE", "EFFECTCONN3-4" })
    {
        auto* parameter = processor->treeState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        for (const float bad : nonFiniteValues)
        {
            parameter->setValueNotifyingHost (bad);
            parameter->setValueNotifyingHost (1.0f);
            EXPECT_EQ (parameter->getValue(), 1.0f) << id;
            EXPECT_EQ (rawValue (*processor, id), parameter->getNormalisableRange().end) << id;
        }
    }
}
