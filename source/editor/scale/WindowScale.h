#pragma once

#include <juce_graphics/juce_graphics.h>

/** The sizes the user can give the plug-in's windows, in percent of their own size. */
namespace WindowScale
{
inline constexpr int choices[] { 75, 100, 125, 150, 200 };
inline constexpr int defaultPercent = 100;

bool isChoice (int percent) noexcept;

/** percent when it is one of the choices, otherwise the default. */
int validOrDefault (int percent) noexcept;

/** What the menu and its button show, e.g. "125%". */
juce::String label (int percent);
} // namespace WindowScale
