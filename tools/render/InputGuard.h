#pragma once

// The files a render writes may never be the files it reads, nor each other.

#include "OutputTarget.h"
#include "RenderOptions.h"

#include <optional>

namespace vorna::render
{
/** Throws UsageError when the WAV or the parameter file would replace the MIDI file, the state file,
    the --params file or each other, however the paths reach them. Names relative to folder. */
void refuseOverwritingInputs (const OutputTarget& output, const std::optional<OutputTarget>& parameters,
                              const RenderOptions& options, const juce::File& folder);
} // namespace vorna::render
