#pragma once

#include "processor/PluginProcessor.h"
#include "processor/PresetFile.h"

#include <memory>
#include <vector>

namespace vorna::test
{
/** A temporary folder that holds the preset file of every processor constructed while it lives. */
struct ScopedPresetFolder
{
    ScopedPresetFolder()
    {
        folder.createDirectory();
        PresetFile::overrideLocation ({ file(), file() });
    }

    ~ScopedPresetFolder()
    {
        PresetFile::clearLocationOverride();
        folder.deleteRecursively();
    }

    juce::File file() const { return folder.getChildFile (PresetFile::fileName); }

    juce::TemporaryFile holder;
    juce::File folder { holder.getFile() };
};

/** Every parameter's raw value, in the processor's parameter order. */
inline std::vector<float> allRawValues (VornaSynthAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values.push_back (processor.treeState.getRawParameterValue (ranged->getParameterID())->load());
    return values;
}

/** The presets' names, in list order. */
inline juce::StringArray presetNames (const std::vector<VornaSynthProgram>& presets)
{
    juce::StringArray names;
    for (const auto& p : presets)
        names.add (p.name);
    return names;
}

/** Records what the processor tells its preset view. */
struct RecordingPresetView : public PresetListView
{
    void presetListChanged() override { events.push_back (0); }
    void programSelected (int program) override { events.push_back (program); }
    void presetFileProblem (const juce::String& message) override { problems.add (message); }

    std::vector<int> events; // 0 = list changed, p > 0 = program p selected
    juce::StringArray problems;
};
} // namespace vorna::test
