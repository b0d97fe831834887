#pragma once

// Every switch on and every selector away from its default: the settings under which an editor
// whose controls call back while they are attached shows its faults. Shared by the in-process
// editor tests and the tests that open the built plug-in's window in a host.

#include "processor/PluginProcessor.h"

#include <cmath>
#include <vector>

namespace vorna::test
{
struct SwitchSetting
{
    juce::String id;
    float normalised;
};

inline std::vector<SwitchSetting> switchesOnAndSelectorsMoved (VornaSynthAudioProcessor& catalogue)
{
    std::vector<SwitchSetting> settings;
    for (auto* parameter : catalogue.getParameters())
    {
        if (auto* flag = dynamic_cast<juce::AudioParameterBool*> (parameter))
            settings.push_back ({ flag->getParameterID(), 1.0f });
        else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        {
            const auto defaultIndex = (int) std::lround (choice->convertFrom0to1 (parameter->getDefaultValue()));
            const int moved = (defaultIndex + 1) % choice->choices.size();
            settings.push_back ({ choice->getParameterID(), choice->convertTo0to1 ((float) moved) });
        }
    }
    return settings;
}
} // namespace vorna::test
