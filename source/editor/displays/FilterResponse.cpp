/*
 * Computes the filter curve in log magnitudes and converts it to pixels. responsePath walks the x
 * positions, turns each into a frequency on a logarithmic axis, and passes it through logMagnitude
 * and curveY. The drag functions are separate and work on knob values, not on the drawn frequency.
 */
#include "editor/displays/FilterResponse.h"

#include <cmath>

namespace FilterResponse
{
    namespace
    {
        // f is the frequency relative to the cutoff. At f = 1 both g and k vanish and l = 4q - 4,
        // so q = 0 gives log10(1/4), about -0.6, and q = 1 divides by zero and gives +infinity.
        double logMagnitudeAt (double f, double q)
        {
            const double g = 1.0 - f * f;
            const double l = g * g + 4.0 * q - 4.0 * f * f;
            const double k = 4.0 * f * g;
            return std::log10 (std::sqrt (1.0 / (k * k + l * l)));
        }
    }

    double displayCutoff (double cutoff, double cutoffMaximum) { return std::pow (10.0, cutoff / cutoffMaximum) / 10.0; }

    double logMagnitude (double c, double fc, double q, int type)
    {
        switch (type)
        {
            // High pass mirrors low pass by inverting the ratio; the default averages the two
            // logs, which is the geometric mean of the magnitudes.
            case lowPass:  return logMagnitudeAt (c / fc, q);
            case highPass: return logMagnitudeAt (fc / c, q);
            default:       return (logMagnitudeAt (c / fc, q) + logMagnitudeAt (fc / c, q)) / 2.0;
        }
    }

    float curveY (double logMag, int height)
    {
        const auto half = (float) (height / 2);
        // NaN would pass through the clamp below, so it is sent to the bottom edge first.
        if (std::isnan (logMag))
            return (float) height;
        const double y = half - logMag * half;
        return (float) juce::jlimit (0.0, (double) juce::jmax (0, height), y);
    }

    juce::Path responsePath (int width, int height, double fc, double q, int type)
    {
        juce::Path path;
        for (int x = 1; x < width; ++x)
        {
            const double c = (float) std::pow (10.0, (double) x / width) / 10.0f;
            const float y = curveY (logMagnitude (c, fc, q, type), height);
            // A curve already above the bottom starts outside the left edge, so its rising stroke
            // is out of view.
            if (x == 1)
                path.startNewSubPath (y < (float) height ? juce::Point<float> (-20.0f, (float) height) : juce::Point<float> (0.0f, y));
            path.lineTo ((float) x, y);
        }
        if (! path.isEmpty())
            path.lineTo ((float) (width + 10), (float) height);
        return path;
    }

    double cutoffAfterDrag (double cutoff, float dx, int width)
    {
        return width > 0 ? cutoff + dx / (double) width : cutoff;
    }

    double resonanceAfterDrag (double resonance, float dy, int height)
    {
        return height > 0 ? resonance - dy / (double) height : resonance;
    }
}
