#include "processor/PluginProcessor.h"

// Each effect works in place on its own node buffer for the current block length.

//==============================================================================
// Delay, reverb, chorus, distortion, decimator
// Not yet implemented: these nodes pass their input through unchanged.

void VornaSynthAudioProcessor::prepareDelay (double, int) {}

void VornaSynthAudioProcessor::processBlockDleay (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareReverb (double, int) {}

void VornaSynthAudioProcessor::processBlockReverb (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareChorus (double, int) {}

void VornaSynthAudioProcessor::processBlockChorus (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareDistortion (double, int) {}

void VornaSynthAudioProcessor::processBlockDistortion (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareDecimator (double, int) {}

void VornaSynthAudioProcessor::processBlockDecimator (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

//==============================================================================
//==============================================================================
//==============================================================================
// Phaser, comb filter, pitch shifter, tremolo, vibrato
// Not yet implemented: these nodes pass their input through unchanged.

void VornaSynthAudioProcessor::preparePhaser (double, int) {}

void VornaSynthAudioProcessor::processBlockPhaser (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareCombFilter (double, int) {}

void VornaSynthAudioProcessor::processBlockCombFilter (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::preparePitchShifter (double, int) {}

void VornaSynthAudioProcessor::processBlockPitchShifter (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareTremolo (double, int) {}

void VornaSynthAudioProcessor::processBlockTremolo (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareVibrato (double, int) {}

void VornaSynthAudioProcessor::processBlockVibrato (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
