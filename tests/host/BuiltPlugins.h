#pragma once

#include "BuildTreeLv2.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The build's VST3 and LV2 bundles, loaded through JUCE's hosting and prepared for stereo output
// as a DAW would.
namespace vorna::test
{
inline constexpr double hostSampleRate = 48000.0;
inline constexpr int hostBlockSize = 256;

// Null unless the identifier names exactly one plug-in type and an instance of it can be made.
inline std::unique_ptr<juce::AudioPluginInstance> instantiatePrepared (juce::AudioPluginFormat& format, const juce::String& identifier)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, identifier);
    if (found.size() != 1)
        return nullptr;

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], hostSampleRate, hostBlockSize, error);
    if (instance != nullptr)
    {
        instance->setPlayConfigDetails (0, 2, hostSampleRate, hostBlockSize);
        instance->prepareToPlay (hostSampleRate, hostBlockSize);
    }
    return instance;
}

// Declared before the instances it loads: the formats outlive them.
class BuiltPlugins
{
public:
    std::unique_ptr<juce::AudioPluginInstance> loadVst3() { return instantiatePrepared (vst3, juce::File (VORNA_VST3_BUNDLE).getFullPathName()); }

    // The build tree's bundle, found as findBuildTreeLv2 finds it; a loaded instance must run the
    // build tree's binary.
    std::unique_ptr<juce::AudioPluginInstance> loadLv2()
    {
        if (lv2.format == nullptr)
            lv2 = findBuildTreeLv2();
        if (lv2.identifier.isEmpty())
            return nullptr;

        auto instance = instantiatePrepared (*lv2.format, lv2.identifier);
        if (instance != nullptr)
            expectBuildTreeLv2BinaryLoaded();
        return instance;
    }

private:
    juce::VST3PluginFormat vst3;
    BuildTreeLv2 lv2;
};
} // namespace vorna::test
