#include "PluginProcessor.h"

// Only the "Init" program exists until the preset list is available.

int VornaSynthAudioProcessor::getNumPrograms() { return 1; }

int VornaSynthAudioProcessor::getCurrentProgram() { return currentProgram; }

void VornaSynthAudioProcessor::setCurrentProgram (int) {}

const juce::String VornaSynthAudioProcessor::getProgramName (int index) { return index == 0 ? "Init" : juce::String(); }

void VornaSynthAudioProcessor::changeProgramName (int, const juce::String&) {}
