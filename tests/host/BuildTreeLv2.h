#pragma once

#include "UniqueTempFolder.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

// JUCE's LV2 host reads "~/.lv2", "/usr/lib/lv2" and "/usr/local/lib/lv2" as soon as it is
// created, whatever LV2_PATH says, and lilv keeps the first copy of a plug-in URI it meets. So the
// format is created with an empty home folder (an installed ~/.lv2 copy stays unseen), the build's
// LV2 folder is searched, our plug-in is picked by its URI among whatever the machine has, and the
// tests check that the binary it runs is the build tree's (a copy installed in a system folder
// cannot be kept out; the check then fails and names it).
namespace vorna::test
{
class ScopedHome
{
public:
    explicit ScopedHome (const juce::File& home)
    {
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        if (previous)
            setenv ("HOME", previous->c_str(), 1);
        else
            unsetenv ("HOME");
    }

private:
    std::optional<std::string> previous;
};

struct BuildTreeLv2
{
    std::unique_ptr<juce::LV2PluginFormat> format;
    juce::String identifier;
};

inline BuildTreeLv2 findBuildTreeLv2()
{
    const juce::File bundle (VORNA_LV2_BUNDLE);
    const auto emptyHome = createUniqueTempFolder ("vorna-empty-home");
    BuildTreeLv2 found;
    {
        const ScopedHome home (emptyHome);
        found.format = std::make_unique<juce::LV2PluginFormat>();
    }
    emptyHome.deleteRecursively();

    const auto identifiers = found.format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), true);
    if (identifiers.contains (JucePlugin_LV2URI))
        found.identifier = JucePlugin_LV2URI;
    else
        ADD_FAILURE() << JucePlugin_LV2URI << " is not among the " << identifiers.size() << " LV2 plug-ins found";
    return found;
}

// Every file this process has mapped from a folder named like our LV2 bundle, wherever it lies.
inline juce::StringArray filesMappedFromLv2Bundles()
{
    juce::StringArray paths;
    std::ifstream maps ("/proc/self/maps");
    for (std::string line; std::getline (maps, line);)
    {
        const auto path = juce::String (line).fromFirstOccurrenceOf ("/", true, false).trim();
        if (path.contains ("/VornaSynth.lv2/"))
            paths.addIfNotAlreadyThere (path);
    }
    return paths;
}

inline void expectBuildTreeLv2BinaryLoaded()
{
    const auto buildBundle = juce::File (VORNA_LV2_BUNDLE).getLinkedTarget().getFullPathName() + "/";
    const auto mapped = filesMappedFromLv2Bundles();
    EXPECT_FALSE (mapped.isEmpty()) << "no binary of " << buildBundle << " was loaded";
    for (const auto& path : mapped)
        EXPECT_TRUE (path.startsWith (buildBundle)) << path << " was loaded: a copy installed elsewhere, not the build tree's";
}

} // namespace vorna::test
