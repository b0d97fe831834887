#pragma once

// Every parameter value of a render, in its own units, in a JSON file that can set them again.

#include "RenderError.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace vorna::render
{
/** {"seed": S or null, "parameters": {id: value, ...}} with every ranged parameter, in processor order.
    Values are printed so that reading them back gives the same floats. */
juce::String parameterFileText (juce::AudioProcessor& processor, std::optional<juce::int64> seed);

struct ParameterFile
{
    std::optional<juce::int64> seed;
    std::vector<std::pair<juce::String, double>> values;
};

/** Reads and checks a file parameterFileText wrote: throws RenderError, naming the file, for anything
    else, for an unknown id and for a value that is not a finite number inside the parameter's range. */
ParameterFile readParameterFile (juce::AudioProcessor& processor, const juce::File& file);

/** Sets every value so that the parameter then holds exactly that value in its own units. */
void applyParameterFile (juce::AudioProcessor& processor, const ParameterFile& parameters);
} // namespace vorna::render
