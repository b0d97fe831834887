#pragma once

// juce::JSON reads whole numbers into 64 bits without noticing overflow, so 2^64 + 5 would arrive as
// 5. The text is checked first, so that such a number is refused rather than silently changed.

#include <juce_core/juce_core.h>

#include <optional>

namespace vorna::render
{
/** The first whole number in the JSON text (outside strings) that does not fit a signed 64-bit integer. */
std::optional<juce::String> oversizedWholeNumber (const juce::String& json);
} // namespace vorna::render
