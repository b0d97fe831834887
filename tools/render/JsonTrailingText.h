#pragma once

// juce::JSON reads the first object or array of a text and ignores whatever follows it, so a second
// object or stray text on a line would pass unseen. The text is checked for it, so it can be refused.

#include <juce_core/juce_core.h>

#include <optional>

namespace vorna::render
{
/** What follows the object or array the text starts with (after white space), trimmed; nothing when
    only white space follows, or when the text does not start with a complete object or array. */
std::optional<juce::String> textAfterFirstJsonValue (const juce::String& json);

/** A reason to refuse the text after the first object: "more than one JSON object" or "text after ...". */
juce::String describeTrailingText (const juce::String& trailing);
} // namespace vorna::render
