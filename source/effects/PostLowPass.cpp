#include "PostLowPass.h"

void PostLowPass::setCutoff (double normalisedCutoff) noexcept
{
    for (auto& filter : filters)
    {
        if (normalisedCutoff > 0.001)
            filter.cutoff = normalisedCutoff;

        filter.updateFeedback();
    }
}
