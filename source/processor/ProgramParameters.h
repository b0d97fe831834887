#pragma once

// Moving presets between records and the live parameters of a value-tree state, and drawing
// random synthesiser values. Used by program switching, the save action and the randomiser.

#include "processor/VornaSynthProgram.h"

#include <vector>

namespace juce
{
class AudioProcessorValueTreeState;
class Random;
} // namespace juce

// Sets a parameter to a value in its own units (a Float's value, an Int's number, a Choice's
// index, a Bool's 0 or 1); the parameter limits and quantises it and tells the host. Safe on any
// thread: it writes the parameter object, and the value-tree state copies the value into its tree
// on the message thread. Unknown ids are ignored.
void setParameterValue (juce::AudioProcessorValueTreeState& state, const juce::String& id, float value);

// Writes every parameter the record stores, in this order: the 88 table values in the preset
// parameter order, "syhthMono", the effect parameters in valueTreeNames order, the connection
// volumes, the connections, then the x and y position of each node.
void applyProgramToParameters (juce::AudioProcessorValueTreeState& state, const VornaSynthProgram& program);

// A record named `name` holding the current raw values (connections and positions truncated).
VornaSynthProgram captureProgram (const juce::AudioProcessorValueTreeState& state, const juce::String& name);

// New random values for the synthesiser parameters, walking the preset parameter order: the fine
// tunes are skipped without a draw; every other entry draws one float, and unless its id is in
// protectedIds takes min + (max - min) * r (the filter resonances at most 0.99); "volumegen" then
// returns to its default. Finally "syhthMono" is set to 0. Effect and network parameters are left
// alone.
void randomizeParameters (juce::AudioProcessorValueTreeState& state, const std::vector<juce::String>& protectedIds,
                          juce::Random& random);
