#pragma once

#include "processor/PluginProcessor.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace vorna::test
{
inline std::unique_ptr<VornaSynthAudioProcessor> makePreparedProcessor (double sampleRate = 48000.0, int blockSize = 512)
{
    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    processor->setPlayConfigDetails (0, 2, sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

/** Sets a parameter to a value in its own units, as the host or the editor would. */
inline void setParam (VornaSynthAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.treeState.getParameter (id);
    if (parameter == nullptr)
        throw std::runtime_error (("no parameter " + id).toStdString());
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

inline float rawValue (VornaSynthAudioProcessor& processor, const juce::String& id)
{
    return processor.treeState.getRawParameterValue (id)->load();
}

/** The host state block, as a host would save it. */
inline juce::MemoryBlock saveState (VornaSynthAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** Connects exactly the given edges (from, to) and hands the matrix to the audio thread. */
inline void setMatrix (VornaSynthAudioProcessor& processor, std::initializer_list<std::pair<int, int>> edges)
{
    std::vector<std::vector<int>> matrix (numEffectNodes, std::vector<int> (numEffectNodes, 0));
    for (const auto& [from, to] : edges)
        matrix[(size_t) from][(size_t) to] = 1;
    processor.seyEffectmatrixProcessor (matrix);
}

/** A voice that plays a constant level on every channel while a note is held: a known signal for the render cycle. */
class ConstantVoice : public juce::SynthesiserVoice
{
public:
    explicit ConstantVoice (float levelToPlay) : level (levelToPlay) {}

    bool canPlaySound (juce::SynthesiserSound*) override { return true; }
    void startNote (int, float, juce::SynthesiserSound*, int) override {}
    void stopNote (float, bool) override { clearCurrentNote(); }
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}

    using juce::SynthesiserVoice::renderNextBlock;
    void renderNextBlock (juce::AudioBuffer<float>& output, int start, int num) override
    {
        if (! isVoiceActive())
            return;
        for (int c = 0; c < output.getNumChannels(); ++c)
            for (int i = start; i < start + num; ++i)
                output.addSample (c, i, level);
    }

    float level;
};

/** Replaces the voices by one constant-level voice and holds a note on it. */
inline void playConstant (VornaSynthAudioProcessor& processor, float level)
{
    processor.synth.clearVoices();
    processor.synth.addVoice (new ConstantVoice (level));
    processor.synth.noteOn (1, 60, 1.0f);
}

inline juce::AudioBuffer<float> renderBlock (VornaSynthAudioProcessor& processor, int numSamples, int numChannels = 2)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return buffer;
}
} // namespace vorna::test
