#pragma once

#include "WaveTableList.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

// One oscillator: a free-running phase over the shared tables. Saw and square are read at the
// nearest lower entry and corrected with polyBLEP; sine and triangle are interpolated; wave 4
// is white noise at one eighth of full scale. The voices render a run of samples at a time, so
// the wave is chosen once per run and the phase stays in a register.
class OscWaves
{
public:
    enum Wave { sine = 0, saw = 1, triangle = 2, square = 3, noise = 4 };

    explicit OscWaves (const WaveTableList* waveTables);

    /** Restarts the noise generator from a seed, so that noise can be reproduced. */
    void seedNoise (juce::int64 seed) noexcept { random.setSeed (seed); }

    // One sample at `frequency` Hz (zero and negative allowed); always advances the phase.
    double get_nextSample (double frequency, int wave) noexcept
    {
        double sample = 0.0;
        get_nextSamples (&frequency, wave, &sample, 1);
        return sample;
    }

    // A frequency held for a whole run: the phase increment is worked out once.
    struct Steady
    {
        double hz;
        double operator[] (int) const noexcept { return hz; }
    };

    // get_nextSample for each of `numSamples` frequencies in turn (an array or Steady), the wave
    // chosen once.
    template <typename Frequencies>
    void get_nextSamples (Frequencies frequencies, int wave, double* output, int numSamples) noexcept
    {
        switch (wave)
        {
            case sine:     render<sine> (frequencies, output, numSamples); break;
            case saw:      render<saw> (frequencies, output, numSamples); break;
            case triangle: render<triangle> (frequencies, output, numSamples); break;
            case square:   render<square> (frequencies, output, numSamples); break;
            case noise:    render<noise> (frequencies, output, numSamples); break;
            default:       render<-1> (frequencies, output, numSamples); break; // no table: silence
        }
    }

    double phase = 0.0;
    // Fixed, so dividing by it is an exact multiplication.
    static constexpr double tableSize = WaveTableList::tableSize;
    double sampleRate = 44100.0;

private:
    // Above half the sample rate the correction regions of the two square edges would overlap and
    // add up beyond full scale; holding the step there keeps every wave within its usual peak.
    static constexpr double maxBlepIncrement = 0.5;

    // The phase and the rate live in locals while a run renders, so the output stores cannot alias
    // them (and a steady frequency's increment is computed once).
    template <int wave, typename Frequencies>
    void render (Frequencies frequencies, double* output, int numSamples) noexcept
    {
        auto p = phase;
        const auto rate = sampleRate;
        const auto* entries = tableOf<wave>();
        for (int i = 0; i < numSamples; ++i)
        {
            const auto increment = frequencies[i] * tableSize / rate;
            p = advancedPhase (p, increment);
            output[i] = sampleAt<wave> (entries, p, increment);
        }
        phase = p;
    }

    // The entries a wave reads: sine and triangle from their float copies, as they interpolate in
    // single precision.
    template <int wave>
    auto tableOf() const noexcept
    {
        if constexpr (wave == saw || wave == square)
            return tables->entries (wave);
        else if constexpr (wave == sine || wave == triangle)
            return tables->singleEntries (wave);
        else
            return static_cast<const float*> (nullptr);
    }

    template <int wave, typename Entry>
    double sampleAt ([[maybe_unused]] const Entry* entries, [[maybe_unused]] double p, [[maybe_unused]] double increment) noexcept
    {
        if constexpr (wave == noise)
        {
            return random.nextDouble() * 0.25 - 0.125;
        }
        else if constexpr (wave < 0)
        {
            return 0.0;
        }
        else
        {
            const auto index = static_cast<int> (p);
            const auto t = p / tableSize;
            const auto dt = std::min (increment / tableSize, maxBlepIncrement);

            // The phase lies within the table here, so its entries are read without a bounds check.
            if constexpr (wave == saw)
                return entries[index] - polyBlep (t, dt);
            else if constexpr (wave == square)
                return entries[index] + polyBlep (t, dt) - polyBlep (halfCycleLater (t), dt);
            else
                return interpolated (entries, index, p);
        }
    }

    // fmod (t + 0.5, 1) for a normalised phase t. For t in [0, 1) the sum lies in [0.5, 1.5), where
    // subtracting 1 is exact and equals fmod without the library call.
    static double halfCycleLater (double t) noexcept
    {
        const auto u = t + 0.5;
        if (u >= 0.5 && u < 1.0)
            return u;
        if (u >= 1.0 && u < 1.5)
            return u - 1.0;
        return std::fmod (u, 1.0);
    }

    static double advancedPhase (double phaseNow, double increment) noexcept
    {
        auto p = phaseNow + increment;
        if (p >= 0.0 && p < tableSize) // most steps wrap neither way
            return p;

        if (p >= tableSize)
            p -= tableSize;
        else if (p < 0.0)
            p += tableSize;

        if (! (p >= 0.0 && p < tableSize))
            p = reducedPhase (p);

        return p;
    }

    // One wrap suffices below the sample rate; beyond it (or after a non-finite frequency)
    // the phase is reduced fully so the table reads and polyBLEP terms stay in range.
    static double reducedPhase (double p) noexcept;

    static double interpolated (const float* table, int index, double position) noexcept
    {
        const auto frac = static_cast<float> (position - std::trunc (position));
        static_assert ((WaveTableList::tableSize & (WaveTableList::tableSize - 1)) == 0, "the wrap below masks");
        const auto next = (index + 1) & (WaveTableList::tableSize - 1); // index is within the table
        const auto s0 = table[index];
        const auto s1 = table[next];
        return static_cast<double> (s1 * frac + (1.0f - frac) * s0);
    }

    static double polyBlep (double position, double increment) noexcept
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

    juce::Random random;
    const WaveTableList* tables;
};
