/*
 * Lists the twelve nodes of the effects network, pairing each node number with its name,
 * processing function and colour, so that code can handle nodes by number.
 */
#include "EffectNodes.h"

using P = VornaSynthAudioProcessor;

// Row position equals the node number, and the numbers match inputNode, outputNode and the
// effectNode constants; moving a row without them would pair a node with another node's
// processing.
const std::vector<EffectProcessData> effectProcessData {
    { 0, "In", &P::processBlockIn, juce::Colours::beige },
    { 1, "Reverb", &P::processBlockReverb, juce::Colour (0xff91b2c7) },
    { 2, "Delay", &P::processBlockDleay, juce::Colour (0xff9e91c7) },
    { 3, "Chorus", &P::processBlockChorus, juce::Colour (0xffc791c2) },
    { 4, "Phasor", &P::processBlockPhaser, juce::Colour (0xffc79193) },
    { 5, "Distortion", &P::processBlockDistortion, juce::Colour (0xffc7bd91) },
    { 6, "Decimator", &P::processBlockDecimator, juce::Colour (0xffa3c791) },
    { 7, "Vibrato", &P::processBlockVibrato, juce::Colour (0xff91c7ad) },
    { 8, "Tremola", &P::processBlockTremolo, juce::Colour (0xfffde0d9) },
    { 9, "PitchShift", &P::processBlockPitchShifter, juce::Colour (0xffcaefd1) },
    { 10, "CombFilter", &P::processBlockCombFilter, juce::Colour (0xfffcffe9) },
    { 11, "Out", &P::processBlockOut, juce::Colours::beige },
};
