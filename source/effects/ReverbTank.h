#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Whether a juce::Reverb still holds sound: true when none of its comb and all-pass memories
// (both channels) holds more than -120 dBFS.
namespace ReverbTank
{
bool isQuiet (const juce::Reverb& reverb) noexcept;
// The largest magnitude any of those memories holds.
float loudest (const juce::Reverb& reverb) noexcept;
}
