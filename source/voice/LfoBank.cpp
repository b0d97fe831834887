/*
 * Converts a tempo and a note-value index into an LFO rate; out-of-range indices take the nearest
 * entry.
 */
#include "LfoBank.h"

#include "shared/SharedConstants.h"

double syncedLfoRate (double wholeNotesPerSecond, int syncIndex) noexcept
{
    const auto index = juce::jlimit (0, static_cast<int> (syncValues.size()) - 1, syncIndex);
    return wholeNotesPerSecond / syncValues[static_cast<size_t> (index)];
}
