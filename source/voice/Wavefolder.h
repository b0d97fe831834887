#pragma once

// Reflects a sum that passes beyond +-threshold back inside, once: a single fold, so a sum far
// outside may still land outside.
inline double foldOnce (double sum, double threshold) noexcept
{
    if (sum > threshold)
        return 2.0 * threshold - sum;
    if (sum < -threshold)
        return -2.0 * threshold - sum;
    return sum;
}
