#pragma once

// The two reduction steps of the decimator effect.
namespace DecimatorSteps
{
    // Truncates x toward zero onto a grid of step 1 / 2^bits.
    float reduceBits (float x, int bits) noexcept;

    // Bit-reduces data in place and holds every rate-th sample for the following rate - 1 samples.
    // Hold groups start at index 0, so each call (block) starts a new group whatever came before.
    void reduce (float* data, int numSamples, int bits, int rate) noexcept;
}
