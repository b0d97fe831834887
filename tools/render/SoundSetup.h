#pragma once

// Puts a processor into the sound a render asks for, in a fixed order: preset, state block,
// parameter file, single settings, random patch; then seeds the noise.

#include "RenderOptions.h"

#include "processor/PluginProcessor.h"

#include <optional>

namespace vorna::render
{
/** The noise seed a render uses: --seed, else the parameter file's, else none. */
struct SoundSetup
{
    std::optional<juce::int64> seed;
};

/** Relative file names are taken from folder. Throws RenderError for anything it cannot apply. */
SoundSetup configureSound (VornaSynthAudioProcessor& processor, const RenderOptions& options, const juce::File& folder);
} // namespace vorna::render
