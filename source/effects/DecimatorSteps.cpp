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

    for (int i = 0; i < numSamples; ++i)
    {
        data[i] = reduceBits (data[i], bits);

        if (const int offset = i % holdLength; offset != 0)
            data[i] = data[i - offset];
    }
}
