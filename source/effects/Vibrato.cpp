/*
 * Sizes the vibrato's history and reads it between samples.
 */
#include "Vibrato.h"

void Vibrato::prepare (double sampleRate)
{
    history.prepare ((int) (historySeconds * sampleRate));
}

float Vibrato::readLinear (int channel, float position) const noexcept
{
    // Position 10.25 gives sample 10 plus a quarter of the step to sample 11.
    const auto j = (int) std::floor (position);
    const int j2 = history.wrapIndex (j + 1);
    const float f = position - (float) j;
    const float a = history.sample (channel, j);
    return a + (history.sample (channel, j2) - a) * f;
}
