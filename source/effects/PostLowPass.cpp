/*
 * Drives both channels' filters from one cutoff and judges from their stage memories whether they
 * have rung out.
 */
#include "PostLowPass.h"

#include "Silence.h"

void PostLowPass::setCutoff (double normalisedCutoff) noexcept
{
    for (auto& filter : filters)
    {
        // 10 Hz normalises to 0.0005, so the earlier cutoff stays.
        if (normalisedCutoff > 0.001)
            filter.cutoff = normalisedCutoff;

        filter.updateFeedback();
    }
}

bool PostLowPass::isQuiet() const noexcept
{
    for (const auto& f : filters)
        for (const double stage : { f.stage1, f.stage2, f.stage3, f.stage4 })
            if (! silence::isQuiet ((float) stage))
                return false;
    return true;
}
