#pragma once

// A program and then changes to parameters of every family, each away from the program's value:
// what a user does before saving a project. Shared by the hosting tests and the DAW test.

#include "EmbeddedState.h"
#include "processor/PluginProcessor.h"
#include "processor/PresetFile.h"

#include <gtest/gtest.h>

#include <array>

namespace vorna::test
{
struct RoundTripSetting
{
    const char* id;
    float value; // in the parameter's own units
};

inline constexpr const char* roundTripProgramName = "Preset 7";

// The name a host shows for a factory preset: LV2 hosts read the label in the bundle's manifest,
// whose number is padded ("Preset 07") so that the 49 presets sort in order.
inline juce::String hostProgramName (const juce::String& name, bool lv2)
{
    return lv2 ? PresetFile::sortableLabel (name, 2) : name;
}

inline constexpr std::array<RoundTripSetting, 11> roundTripSettings { {
    { "attackEnvAmp", 0.25f },       // voice: amplitude attack
    { "cutoff", 0.3f },              // voice: filter cutoff
    { "waveselect", 1.0f },          // voice: choice
    { "ocatave", 1.0f },             // voice: int
    { "REVERBROOMSIZE", 0.9f },      // effect
    { "DISTMODE", 3.0f },            // effect: choice
    { "EFFECTCONN0-1", 1.0f },       // connection: In -> Reverb (the program has Reverb -> Out)
    { "PAREFFECTCONNVOL0-1", 0.5f }, // connection volume
    { "XCOORD3", 517.0f },           // node position
    { "YCOORD3", 123.0f },
    { "volumegen", 0.8f },           // master volume
} };

// Parameter ids, order and ranges as the plug-in registers them; VST3 hosts list the parameters
// in this order.
struct ParameterCatalogue
{
    VornaSynthAudioProcessor processor;

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.treeState.getParameter (id); }
    double normalised (const juce::String& id, double value) { return parameter (id).convertTo0to1 ((float) value); }

    // Half a step of a discrete parameter, float precision of a continuous one (normalised).
    double tolerance (const juce::String& id)
    {
        const auto steps = parameter (id).getNumSteps();
        const auto step = steps > 1 && steps < 0x7fffffff ? 1.0 / (steps - 1) : 0.0;
        return step / 2 + 1.0e-6;
    }
};

inline void expectSettingsHeld (const ParameterValues& values, ParameterCatalogue& catalogue, const char* where)
{
    for (const auto& setting : roundTripSettings)
    {
        ASSERT_EQ (values.count (setting.id), 1u) << where << ": " << setting.id;
        EXPECT_NEAR (catalogue.normalised (setting.id, values.at (setting.id)), catalogue.normalised (setting.id, setting.value),
                     catalogue.tolerance (setting.id))
            << where << ": " << setting.id;
    }
}
} // namespace vorna::test
