#pragma once

#include <algorithm>
#include <cmath>

// Four one-pole stages in series with resonance fed back from the second stage into the first.
// Cutoff is normalised (0, 1.01]; the stages use it clamped to [0.01, 0.99].
//
// At full resonance the loop has poles on the unit circle, and fast cutoff modulation can pump
// energy into it even below full resonance, so the first stage is held within stateLimit (the
// later stages only average it). No stable setting comes near that limit: with an input of
// amplitude 1 the first stage peaks at about 115 at q 0.99. A non-finite state is cleared.
struct CascadeFilter
{
    enum Type { lowPass = 0, highPass = 1, bandPass = 2 };

    static constexpr double stateLimit = 1.0e5;

    double cutoff = 0.99;
    double q = 0.3;
    int type = lowPass;
    double feedback = 30.3;
    double stage1 = 0.0, stage2 = 0.0, stage3 = 0.0, stage4 = 0.0;

    // The clamped cutoff and q the feedback was computed from (the voices set the cutoff per sample,
    // mostly to the same value). Start values no filter can have, so the first update computes.
    double feedbackCutoff = -1.0, feedbackQ = -1.0;

    void setCutoff (double newCutoff) noexcept
    {
        cutoff = newCutoff;
        updateFeedback();
    }

    void setQ (double newQ) noexcept
    {
        q = newQ;
        updateFeedback();
    }

    // Recomputes the feedback when the clamped cutoff or q changed since it was last computed.
    void updateFeedback() noexcept
    {
        const auto g = clampedCutoff();
        if (g == feedbackCutoff && q == feedbackQ)
            return;

        feedbackCutoff = g;
        feedbackQ = q;
        feedback = q + q / (1.0 - g);
    }

    // One sample through the stages; returns the output of the selected type. Inline: the voices
    // call it twice per sample.
    double process (double x) noexcept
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

    void reset() noexcept { stage1 = stage2 = stage3 = stage4 = 0.0; }

    double clampedCutoff() const noexcept { return std::clamp (cutoff, 0.01, 0.99); }
};
