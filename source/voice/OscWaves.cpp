/*
 * Seeds each oscillator's noise and brings phases back into the table when one wrap is not enough.
 */
#include "OscWaves.h"

OscWaves::OscWaves (const WaveTableList* waveTables)
    : random (juce::Random::getSystemRandom().nextInt64()), tables (waveTables)
{
}

double OscWaves::reducedPhase (double p) noexcept
{
    p = std::isfinite (p) ? p - tableSize * std::floor (p / tableSize) : 0.0;
    // For a tiny negative p the line above can round to tableSize itself, which becomes 0 here.
    return p >= 0.0 && p < tableSize ? p : 0.0;
}
