#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The units parameter values are shown and typed in, and how a typed text becomes a value.
namespace ValueText
{
/** How a parameter's value reads: the value in seconds, milliseconds or hertz; a 0..1 value shown as
    0..100 percent; or a voice filter cutoff, stored as a fraction of 20 kHz and shown in hertz. */
enum class Unit { none, seconds, milliseconds, hertz, percent, cutoff };

/** The label a host shows after the value text ("s", "ms", "Hz", "%"). */
juce::String unitLabel (Unit);

/** True for the units of times and frequencies, whose knobs should move evenly in what the ear hears. */
bool isTimeOrFrequency (Unit);

/** The stored value for a typed text such as "1.2 s", "800 ms", "440", "2k", "1.5 kHz", "-6" or
    "50 %": a plain number is in the unit the value is shown in, "k" multiplies by a thousand, and a
    unit of the same kind (a time for a time, a frequency for a frequency) converts. Nothing for
    text that is not a number, or whose unit is of another kind. */
std::optional<float> read (const juce::String& text, Unit);
} // namespace ValueText
