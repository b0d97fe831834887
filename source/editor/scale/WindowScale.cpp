/*
 * Checks percentages against the fixed list of window sizes, falling back to the default for
 * others, and formats them for display.
 */
#include "editor/scale/WindowScale.h"

#include <algorithm>
#include <iterator>

namespace WindowScale
{
bool isChoice (int percent) noexcept
{
    return std::find (std::begin (choices), std::end (choices), percent) != std::end (choices);
}

int validOrDefault (int percent) noexcept
{
    return isChoice (percent) ? percent : defaultPercent;
}

juce::String label (int percent)
{
    return juce::String (percent) + "%";
}
} // namespace WindowScale
