#include "DecimatorSteps.h"

#include <algorithm>
#include <cmath>

float DecimatorSteps::reduceBits (float x, int bits) noexcept
{
    const float step = 1.0f / std::exp2 ((float) bits);
    return x - std::fmod (x, step);
}

void DecimatorSteps::reduce (float* data, int numSamples, int bits, int rate) noexcept
{
    const int holdLength = std::max (1, rate);

    // Only the first sample of each hold group is reduced; the others repeat it.
    for (int start = 0; start < numSamples; start += holdLength)
    {
        const float held = reduceBits (data[start], bits);
        std::fill (data + start, data + std::min (numSamples, start + holdLength), held);
    }
}
