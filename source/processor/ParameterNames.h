#pragma once

#include "ValueText.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What a host shows of each parameter: a unique name in plain words, the unit its values are in,
// and for parameters that pick from a list, the picked entry's name. The ids, ranges, defaults and
// the editor's short labels are the catalogue's and stay as they are.
namespace ParameterNames
{
/** The host-visible name of the parameter with this id, e.g. "Amp Env 2 Attack" for "attackEnvAmp2". */
juce::String hostName (const juce::String& id);

/** The unit the parameter's value is shown and typed in. */
ValueText::Unit unitOf (const juce::String& id);

/** Label and value text of a Float parameter over the range: "s", "Hz", or a percentage shown as
    0..100 "%"; a continuous range shows two decimals; a value typed with its unit reads back. */
juce::AudioParameterFloatAttributes floatAttributes (const juce::String& id, const juce::NormalisableRange<float>& range);

/** Value text of an Int parameter: the filter types and the network's wires read as words. */
juce::AudioParameterIntAttributes intAttributes (const juce::String& id);
} // namespace ParameterNames
