/*
 * Maps envelope values to pixels and mouse moves back to values, on a scale where a time knob's
 * full range spans a quarter of the width.
 */
#include "editor/displays/EnvelopeGeometry.h"

#include <cstdlib>

namespace EnvelopeGeometry
{
    Breakpoints breakpoints (double a, double d, double s, double r, int width, int height)
    {
        const int quarterWidths = 3 * width / 4;
        const int ax = (int) (a * width * 0.25);
        const int dx = ax + (int) (d * width * 0.25);
        // Sustain 1 lands at y 10 and sustain 0 on the bottom edge: at height 110, s = 0.5 gives
        // 110 - 40 - 10 = 60.
        const int sy = height - (int) ((height - 10) * s - 10) - 10;
        const int rx = (int) (r * width * 0.25) + quarterWidths;
        return { { ax, 0 }, { dx, sy }, { quarterWidths, sy }, { rx, height } };
    }

    Segment grabbedSegment (int mouseX, const Breakpoints& points, Segment previous)
    {
        // The previous segment survives only when all three points are at least 1000 pixels away.
        // The later comparisons are strict, so on a tie attack beats decay and decay beats
        // release.
        Segment segment = previous;
        int best = std::abs (mouseX - points.attack.x);
        if (best > 999)
            best = 1000;
        else
            segment = attack;

        const int toDecay = std::abs (mouseX - points.decay.x);
        if (toDecay < best)
        {
            best = toDecay;
            segment = decay;
        }
        if (std::abs (mouseX - points.releaseEnd.x) < best)
            segment = release;
        return segment;
    }

    double sustainAfterDrag (double sustain, float dy, double maximum, int height)
    {
        return height > 0 ? sustain - dy * maximum / height : sustain;
    }

    double timeAfterDrag (double time, float dx, double maximum, int width)
    {
        // Undoes the quarter-width scale of breakpoints: at width 400 and maximum 5, 20 pixels add
        // 20 * 20 / 400 = 1. The result is not clamped here.
        return width > 0 ? time + dx * (maximum * 4.0) / width : time;
    }
}
