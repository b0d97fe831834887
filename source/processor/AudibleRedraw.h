#pragma once

// Second draws for a random sound that came out too quiet for the master volume to lift: the
// values that silence a synthesiser voice (slow attacks, low sustains and gains, quiet oscillators,
// filters that shut the notes out) are drawn again from the part of their range where the voice
// is heard; and the values that make spikes tower over a sound's body. Used by the randomiser
// after its level probe.

#include <vector>

namespace juce
{
class AudioProcessorValueTreeState;
class Random;
class String;
} // namespace juce

// Draws again every parameter not in protectedIds whose value lies in its quiet part, from its
// audible part; `step` 1 narrows the ranges a little, 2 and above more (and low-passes a filter
// that left little through). Returns whether any value changed.
bool redrawQuietValues (juce::AudioProcessorValueTreeState& state, const std::vector<juce::String>& protectedIds,
                        juce::Random& random, int step);

// Draws again, from their tame part, the values that make a sound's peaks stand far above its body
// (a resonant filter pinged by a stepping cutoff LFO, deep FM, hard folding), so the master volume
// can bring the body up without the spikes clipping. Returns whether any value changed.
bool redrawSpikyValues (juce::AudioProcessorValueTreeState& state, const std::vector<juce::String>& protectedIds,
                        juce::Random& random);
