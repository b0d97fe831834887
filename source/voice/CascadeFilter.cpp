/*
 * Runs samples through four chained one-pole stages, each reading the value the stage before it
 * has just taken.
 */
#include "CascadeFilter.h"

#include <algorithm>
#include <cmath>

double CascadeFilter::clampedCutoff() const noexcept
{
    return std::clamp (cutoff, 0.01, 0.99);
}

void CascadeFilter::updateFeedback() noexcept
{
    // At cutoff 0.99 and q 0.3 this is 0.3 + 0.3 / 0.01 = 30.3; the clamp keeps the divisor at
    // 0.01 or more.
    feedback = q + q / (1.0 - clampedCutoff());
}

double CascadeFilter::process (double x) noexcept
{
    const auto g = clampedCutoff();

    stage1 = std::clamp (stage1 + g * ((x - stage1) + feedback * (stage1 - stage2)), -stateLimit, stateLimit);
    stage2 += g * (stage1 - stage2);
    stage3 += g * (stage2 - stage3);
    stage4 += g * (stage3 - stage4);

    if (! std::isfinite (stage4)) // a NaN passes the clamp; it reaches stage 4 in the same step
        reset();

    switch (type)
    {
        case lowPass:  return stage4;
        case highPass: return x - stage4;
        case bandPass: return stage1 - stage4;
        default:       return 0.0;
    }
}
