#pragma once

#include "shared/SharedConstants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

// Registers the voice parameters and keeps their raw value pointers, grouped by section,
// for the voices to read while rendering.
class PluginParameters
{
public:
    using ParamList = std::vector<std::atomic<float>*>;

    explicit PluginParameters (juce::AudioProcessorValueTreeState* state) : treeState (state) {}

    std::atomic<float>* setparamaterAdaptor (const ParametersData& data, int kind);
    void createAllParameters();

    ParamList oscParams[2];
    ParamList ampEnvParams[2];
    ParamList filterEnvParams[2];
    ParamList filterParams[2];
    ParamList lfoParams[6];
    ParamList lfoSyncParams[2];
    ParamList delayParams;
    ParamList reverbParams;
    ParamList chorusParams;
    ParamList algorithmParams;
    std::atomic<float>* monoParam = nullptr;

    // Host tempo in whole notes per second (120 BPM until the host reports a tempo).
    static constexpr float defaultWholeNotesPerSecond = 0.5f;
    float wholeNotesPerSecond = defaultWholeNotesPerSecond;

    juce::AudioProcessorValueTreeState* treeState;

private:
    std::atomic<float>* addParameter (std::unique_ptr<juce::RangedAudioParameter> parameter);
    std::atomic<float>* addSteppedFloat (const ParametersData& data, float interval);
};
