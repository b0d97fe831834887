#include "DistortionCurves.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Drive 1..100 mapped onto 0..1.
    float driveAmount (float drive) noexcept { return (drive - 1.0f) / 99.0f; }

    // Drive 1..100 mapped onto a gain of 1..20.
    float driveGain (float drive) noexcept { return 1.0f + 19.0f * driveAmount (drive); }

    float analogClip1 (float x, float drive, float threshold) noexcept
    {
        return std::sin (driveGain (drive) * x) * threshold / 3.0f;
    }

    float analogClip2 (float x, float drive, float threshold) noexcept
    {
        const double bent = std::atan (driveGain (drive) * x);
        return (float) (bent * ((double) threshold * 0.6366197723675814) / 3.0);
    }

    float hardClip (float x, float drive, float threshold) noexcept
    {
        const float limit = 1.0f - 0.99f * (threshold - 0.02f) / 0.98f;
        const float gained = (0.5f + 9.5f * driveAmount (drive)) * x;
        return std::clamp (gained, -limit, limit) / limit / 10.0f;
    }

    float hardAnalog (float x, float drive, float threshold) noexcept
    {
        const float k = 0.001f + 99.999f * driveAmount (drive);
        return std::tanh (k * x) * threshold / std::tanh (k) / 10.0f;
    }

    float rectifier (float x, float drive, float threshold) noexcept
    {
        const float r = 1.0f - (threshold - 0.02f) / 0.98f;
        const float g = driveGain (drive) * x;
        return (g < -r ? -2.0f * r - g : g) / 10.0f;
    }

    float foldBack (float x, float threshold) noexcept
    {
        const double f = (double) (1.0f - threshold) + 0.2;

        if (x <= f && x >= -f)
            return x;

        return (float) (std::abs (std::abs (std::fmod ((double) x - f, 4.0 * f)) - 2.0 * f) - f);
    }

    // (1 + k) x / (1 + k |x|). Below mid drive k is negative and the denominator reaches zero just above
    // |x| = 1 (at |x| = -1/k); there the curve would run off to infinity and flip sign. The curve equals ±1
    // at |x| = 1 for every k, so for negative k the input is held at ±1: the output saturates at ±threshold/10.
    float nonLinear1 (float x, float drive, float threshold) noexcept
    {
        const float s = -0.99f + 1.98f * driveAmount (drive);
        const float k = 2.0f * s / (1.0f - s);
        const float input = k < 0.0f ? std::clamp (x, -1.0f, 1.0f) : x;
        return (1.0f + k) * input / (1.0f + k * std::abs (input)) * threshold / 10.0f;
    }

    float squareRoot (float x, float drive, float threshold) noexcept
    {
        const float g = 4.0f * driveAmount (drive) * x;
        float y;

        if (g > 0.0f)
        {
            const float d = std::min (1.0f, g) - 1.0f;
            y = std::sqrt (1.0f - d * d);
        }
        else
        {
            const float d = std::max (-1.0f, g) + 1.0f;
            y = -std::sqrt (1.0f - d * d);
        }

        return y * threshold / 10.0f;
    }

    float nonLinear2 (float x, float drive, float threshold) noexcept
    {
        const float t = 1.0f - 0.9999f * driveAmount (drive);
        float m = std::abs (x);

        if (m > t)
        {
            const float excess = m - t;
            const float span = 1.0f - t;
            // At minimum drive the knee has no width (span 0): the curve is flat at t above it.
            if (span > 0.0f)
            {
                const float ratio = excess / span;
                m = t + excess / (1.0f + ratio * ratio);
            }
            else
            {
                m = t;
            }
        }

        if (m > 1.0f)
            m = (t + 1.0f) / 2.0f;

        return std::copysign (m * threshold, x);
    }

    // (e^u - e^(-u q)) / (e^u + e^(-u)) with q = 1 + e^(-0.75 sqrt|u|). Evaluated with numerator and denominator
    // divided by e^|u|, so no exponential overflows: the curve tends to ±threshold/20 for huge inputs.
    float waveshaper1 (float x, float drive, float threshold) noexcept
    {
        const double u = 0.686306 * (1.0 + 49.0 * (double) driveAmount (drive)) * (double) x;
        const double v = std::abs (u);
        const double q = 1.0 + std::exp (-0.75 * std::sqrt (v));
        const double decay = std::exp (-2.0 * v);

        const double ratio = u >= 0.0 ? (1.0 - std::exp (-v * (q + 1.0))) / (1.0 + decay)
                                      : (decay - std::exp (v * (q - 1.0))) / (decay + 1.0);

        return (float) (ratio * (double) threshold / 20.0);
    }

    float waveshaper2 (float x, float drive, float threshold) noexcept
    {
        const float g = driveGain (drive) * x;
        return (g - 0.15f * g * g - 0.15f * g * g * g) * threshold / 100.0f;
    }
}

float DistortionCurves::shape (int mode, float x, float drive, float threshold) noexcept
{
    switch (mode)
    {
        case 1:  return analogClip1 (x, drive, threshold);
        case 2:  return analogClip2 (x, drive, threshold);
        case 3:  return hardClip (x, drive, threshold);
        case 4:  return hardAnalog (x, drive, threshold);
        case 5:  return rectifier (x, drive, threshold);
        case 6:  return foldBack (x, threshold);
        case 7:  return nonLinear1 (x, drive, threshold);
        case 8:  return squareRoot (x, drive, threshold);
        case 9:  return nonLinear2 (x, drive, threshold);
        case 10: return waveshaper1 (x, drive, threshold);
        case 11: return waveshaper2 (x, drive, threshold);
        default: return x;
    }
}
