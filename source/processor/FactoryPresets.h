#pragma once

// The 49 factory presets: the table of their synthesiser values and the builder that turns a row
// into a complete record. Used by the factory reset and by the build-time preset writer.

#include "processor/VornaSynthProgram.h"

#include <vector>

namespace juce
{
class AudioProcessorValueTreeState;
}

// One row per factory preset: the 88 values in the preset parameter order, then the mono switch
// (any value other than 0 means mono). Row k - 1 is "Preset k".
extern const std::vector<std::vector<float>> param;

inline constexpr int numFactoryPresets = 49;

// What a factory preset takes from the parameter objects rather than from its row.
struct FactoryDefaults
{
    std::vector<float> effectValues;               // real-unit default of each valueTreeNames parameter
    std::vector<std::vector<float>> connectionVolumes; // normalised default of each connection volume, 12 x 12
};

// Reads the defaults from the registered parameters (a missing parameter gives 0).
FactoryDefaults factoryDefaultsFrom (const juce::AudioProcessorValueTreeState& state);

// "Preset k" (k = 1..49): the row's values, the effect defaults with the row's delay, reverb and
// chorus values copied into the network's effects, the chain In -> Chorus -> Delay -> Reverb -> Out,
// and the fixed node positions.
VornaSynthProgram makeFactoryPreset (int k, const FactoryDefaults& defaults);

// Presets 1 to 49, in order.
std::vector<VornaSynthProgram> makeFactoryPresets (const FactoryDefaults& defaults);
