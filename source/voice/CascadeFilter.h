#pragma once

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

    void updateFeedback() noexcept;

    // One sample through the stages; returns the output of the selected type.
    double process (double x) noexcept;

    void reset() noexcept { stage1 = stage2 = stage3 = stage4 = 0.0; }

    double clampedCutoff() const noexcept;
};
