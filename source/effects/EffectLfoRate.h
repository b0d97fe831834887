#pragma once

#include "shared/SharedConstants.h"

#include <juce_core/juce_core.h>

// Rate of an effect LFO: free in Hz, or one cycle per chosen note value at the host tempo (BPM).
inline double effectLfoRate (bool synced, double freeRateHz, float syncChoice, double hostTempoBpm) noexcept
{
    if (! synced)
        return freeRateHz;

    const auto index = juce::jlimit (0, (int) syncValues.size() - 1, (int) syncChoice);
    return hostTempoBpm / (240.0 * syncValues[(size_t) index]);
}
