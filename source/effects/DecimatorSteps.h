#pragma once

#include <cstdint>

// The two reduction steps of the decimator effect.
namespace DecimatorSteps
{
    // Truncates x toward zero onto a grid of step 1 / 2^bits.
    float reduceBits (float x, int bits) noexcept;

    // Bit-reduces data in place and holds the sample at every whole multiple of rate on the
    // position axis (data[0] lies at `position`) for the following rate - 1 samples, so that the
    // groups do not move with the block boundaries. A group that started before the block goes on
    // holding `carried`; passing nullptr starts a group at data[0] instead. Returns the value held
    // at the block's last sample.
    float reduce (float* data, int numSamples, int bits, int rate, std::int64_t position, const float* carried) noexcept;
}
