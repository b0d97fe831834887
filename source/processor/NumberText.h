#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// A text is a number only when it is a plain finite decimal from end to end (surrounding blanks
// aside): "abc", "12abc", "0x7f", "nan" and "inf" are not, since a saved value or a typed option
// that reads as something else would silently change a sound.
std::optional<double> plainDecimalNumber (const juce::String& text);
