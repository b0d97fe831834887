#pragma once

// Paths joined exactly as written. juce::File::getChildFile treats a part starting with "~" as a
// home folder, which would let a name like "~/x.wav" or "deep/~/x.wav" write outside its folder.

#include <juce_core/juce_core.h>

namespace vorna::render
{
/** The path named relative to the folder (or the absolute path itself), with no "~" expansion. */
juce::File literalChild (const juce::File& folder, const juce::String& path);

/** The file beside it with its extension replaced, as juce::File::withFileExtension but with no "~" expansion. */
juce::File literalWithExtension (const juce::File& file, const juce::String& extension);
} // namespace vorna::render
