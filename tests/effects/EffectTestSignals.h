/*
 * Makes test signals and measures them: a sine and repeatable noise as sample vectors, and the
 * frequency and peak of a stretch of a signal. The measuring functions take a half-open range
 * [start, end), which must lie within the signal.
 */
#pragma once

#include <cmath>
#include <random>
#include <vector>

namespace effect_test
{
inline std::vector<float> sine (double frequency, double sampleRate, int numSamples, float amplitude = 0.5f)
{
    std::vector<float> out ((size_t) numSamples);
    for (int n = 0; n < numSamples; ++n)
        out[(size_t) n] = amplitude * (float) std::sin (2.0 * M_PI * frequency * n / sampleRate);
    return out;
}

// The generator is seeded anew on each call, so equal seeds give equal samples, and a shorter
// request gives the beginning of a longer one.
inline std::vector<float> noise (int numSamples, unsigned seed = 7)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> out ((size_t) numSamples);
    for (auto& x : out)
        x = dist (rng);
    return out;
}

// Mean frequency between the first and the last rising zero crossing of signal[start, end).
inline double zeroCrossingFrequency (const std::vector<float>& signal, size_t start, size_t end, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (size_t n = start + 1; n < end; ++n)
    {
        const float a = signal[n - 1], b = signal[n];
        if (a < 0.0f && b >= 0.0f)
        {
            // The crossing is placed between the two samples by linear interpolation: a = -0.25
            // and b = 0.75 give a quarter of a sample after n - 1. Since a is below zero and b is
            // not, the divisor is never zero.
            const double t = (double) (n - 1) + a / (a - b);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    }

    // N crossings enclose N - 1 periods. With fewer than two there is no period to measure, and
    // the result is 0.
    return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
}

// An empty range gives 0.
inline float peakAbs (const std::vector<float>& signal, size_t start, size_t end)
{
    float peak = 0.0f;
    for (size_t n = start; n < end; ++n)
        peak = std::max (peak, std::abs (signal[n]));
    return peak;
}
} // namespace effect_test
