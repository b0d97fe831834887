#pragma once

#include "processor/PluginProcessor.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// One node of the effects network: its number, display name, processing step and colour.
struct EffectProcessData
{
    int index;
    juce::String name;
    VornaSynthAudioProcessor::EffectFunction process;
    juce::Colour colour;
};

extern const std::vector<EffectProcessData> effectProcessData;
