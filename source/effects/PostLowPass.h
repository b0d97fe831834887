#pragma once

#include "voice/CascadeFilter.h"

#include <array>
#include <cstddef>

// The per-channel four-stage low-pass after the distortion and the decimator. It keeps the filter's
// construction q (0.3) and type (low-pass); its states persist across blocks and prepares.
class PostLowPass
{
public:
    // Cutoff parameters are in Hz; the filter takes them divided by 20000.
    static constexpr float normalise (float hz) noexcept { return hz / 20000.0f; }

    // Sets the normalised cutoff of both channels; values at or below 0.001 leave the cutoff unchanged.
    void setCutoff (double normalisedCutoff) noexcept;

    float process (int channel, float x) noexcept { return (float) filters[(std::size_t) channel].process ((double) x); }

    const CascadeFilter& getFilter (int channel) const noexcept { return filters[(std::size_t) channel]; }

    // True when no stage of either filter holds more than silence::level.
    bool isQuiet() const noexcept;

private:
    std::array<CascadeFilter, 2> filters;
};
