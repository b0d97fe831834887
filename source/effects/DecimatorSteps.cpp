#include "DecimatorSteps.h"

#include <algorithm>
#include <cmath>

float DecimatorSteps::reduceBits (float x, int bits) noexcept
{
    const float gridsPerUnit = std::exp2 ((float) bits);
    const float step = 1.0f / gridsPerUnit;

    // x - fmod (x, step), computed as an exact truncation: scaling by a power of two is exact, and
    // from 2^23 steps on every float already lies on the grid. Adding 0 turns -0 into +0, as the
    // subtraction gives. Non-finite values take the library path (an infinity becomes NaN there).
    if (! std::isfinite (x))
        return x - std::fmod (x, step);

    const float scaled = x * gridsPerUnit;
    if (std::abs (scaled) >= 8388608.0f)
        return x;
    return std::trunc (scaled) * step + 0.0f;
}

float DecimatorSteps::reduce (float* data, int numSamples, int bits, int rate, std::int64_t position, const float* carried) noexcept
{
    const int holdLength = std::max (1, rate);
    const auto intoGroup = static_cast<int> (((position % holdLength) + holdLength) % holdLength);
    float held = 0.0f;
    int start = 0;

    // Only the first sample of each hold group is reduced; the others repeat it.
    if (intoGroup != 0 && numSamples > 0)
    {
        held = carried != nullptr ? *carried : reduceBits (data[0], bits);
        start = std::min (numSamples, holdLength - intoGroup);
        std::fill (data, data + start, held);
    }

    for (; start < numSamples; start += holdLength)
    {
        held = reduceBits (data[start], bits);
        std::fill (data + start, data + std::min (numSamples, start + holdLength), held);
    }
    return held;
}
