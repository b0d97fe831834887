#include "OscWaves.h"

#include <algorithm>
#include <cmath>

namespace
{
// Above half the sample rate the correction regions of the two square edges would overlap and
// add up beyond full scale; holding the step there keeps every wave within its usual peak.
constexpr double maxBlepIncrement = 0.5;
} // namespace

OscWaves::OscWaves (const WaveTableList* waveTables)
    : random (juce::Random::getSystemRandom().nextInt64()), tables (waveTables)
{
}

double OscWaves::get_nextSample (double frequency, int wave) noexcept
{
    const auto increment = frequency * tableSize / sampleRate;
    const auto position = advancePhase (increment);

    const auto index = static_cast<int> (position);

    if (wave == noise)
        return random.nextDouble() * 0.25 - 0.125;

    const auto t = position / tableSize;
    const auto dt = std::min (increment / tableSize, maxBlepIncrement);

    switch (wave)
    {
        case saw:
            return tableValue (saw, index) - polyBlep (t, dt);
        case square:
            return tableValue (square, index) + polyBlep (t, dt) - polyBlep (std::fmod (t + 0.5, 1.0), dt);
        default:
            return interpolated (wave, index, position);
    }
}

double OscWaves::advancePhase (double increment) noexcept
{
    auto p = phase + increment;

    if (p >= tableSize)
        p -= tableSize;
    else if (p < 0.0)
        p += tableSize;

    // One wrap suffices below the sample rate; beyond it (or after a non-finite frequency)
    // reduce the phase fully so the table reads and polyBLEP terms stay in range.
    if (! (p >= 0.0 && p < tableSize))
    {
        p = std::isfinite (p) ? p - tableSize * std::floor (p / tableSize) : 0.0;
        if (! (p >= 0.0 && p < tableSize))
            p = 0.0;
    }

    phase = p;
    return p;
}

double OscWaves::tableValue (int wave, int index) const noexcept
{
    return tables->valueAt (wave, index);
}

double OscWaves::interpolated (int wave, int index, double position) const noexcept
{
    const auto frac = static_cast<float> (position - std::trunc (position));
    const auto next = (index + 1) % static_cast<int> (tableSize);
    const auto s0 = static_cast<float> (tableValue (wave, index));
    const auto s1 = static_cast<float> (tableValue (wave, next));
    return static_cast<double> (s1 * frac + (1.0f - frac) * s0);
}

double OscWaves::polyBlep (double position, double increment) noexcept
{
    if (position < increment)
    {
        const auto x = position / increment;
        return 2.0 * x - x * x - 1.0;
    }

    if (position > 1.0 - increment)
    {
        const auto x = (position - 1.0) / increment;
        return x * x + 2.0 * x + 1.0;
    }

    return 0.0;
}
