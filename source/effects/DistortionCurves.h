#pragma once

// The waveshaping curves of the distortion effect, indexed by the "DISTMODE" choice.
namespace DistortionCurves
{
    // Number of entries of the mode choice, "ByPass" included.
    inline constexpr int modeCount = 12;

    // Shaped value of one input sample x for the given mode, drive (1..100) and threshold (0.02..1).
    // Modes outside 1..11 pass the input through unchanged. Every curve gives a finite result for a finite input.
    float shape (int mode, float x, float drive, float threshold) noexcept;
}
