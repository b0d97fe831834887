/*
 * Builds the wave pictures as paths in pixel coordinates, where y grows downwards. path works out
 * three shared heights and picks a shape: straight-edged waves go through polyline, while sine and
 * noise have their own builders. The index doubles as a pixel offset that keeps two stacked
 * pictures from coinciding.
 */
#include "editor/displays/WaveShapes.h"

#include <initializer_list>

namespace WaveShapes
{
    namespace
    {
        juce::Path polyline (std::initializer_list<juce::Point<int>> points)
        {
            // A path holding only its start point counts as empty, so the start is not found by asking it.
            juce::Path p;
            bool started = false;
            for (const auto& point : points)
            {
                if (started)
                    p.lineTo (point.toFloat());
                else
                    p.startNewSubPath (point.toFloat());
                started = true;
            }
            return p;
        }

        // Four quadratic curves, one per quarter cycle. For w = h = 80 and o = 0 the path runs
        // from (0, 40) over the crest (20, 10), through (40, 40) and the trough (60, 70) to (80,
        // 40). The offset moves later points in x as well, but the start stays at x = 0.
        juce::Path sine (int w, int h, int o)
        {
            juce::Path p;
            p.startNewSubPath (0.0f, (float) (h / 2 + o));
            const auto at = [] (int x, int y) { return juce::Point<int> (x, y).toFloat(); };
            p.quadraticTo (at (w / 8 + o, h / 8 + o), at (w / 4 + o, h / 8 + o));
            p.quadraticTo (at (3 * w / 8 + o, h / 8 + o), at (w / 2 + o, h / 2 + o));
            p.quadraticTo (at (5 * w / 8 + o, 7 * h / 8 + o), at (6 * w / 8 + o, 7 * h / 8 + o));
            p.quadraticTo (at (7 * w / 8 + o, 7 * h / 8 + o), at (w + o, h / 2 + o));
            return p;
        }

        // Centres the values on the middle line: for h = 80 the quarter is 20, so noise of 0..1
        // spans y = 30 to 50. The offset applies to the start point alone, and the last point
        // falls just short of w.
        juce::Path noisePath (int w, int h, int o, const float* noise)
        {
            juce::Path p;
            p.startNewSubPath (0.0f, (float) (h / 2 + o));
            const float quarter = (float) (h / 4);
            for (int k = 0; k < numNoisePoints; ++k)
                p.lineTo ((float) (k * w / numNoisePoints), noise[k] * quarter + (float) (h / 2) - quarter * 0.5f);
            return p;
        }
    }

    juce::Path path (int type, int kind, int index, int w, int h, const float* noise)
    {
        const int o = index;
        // With h = 80 and index 0 these are 10, 70 and 40; index 1 adds one to each.
        const int top = h / 8 + o, bottom = 7 * h / 8 + o, middle = h / 2 + o;
        switch (type)
        {
            case 0: return sine (w, h, o);
            // Two rising ramps, with a vertical drop at half the width.
            case 1: return polyline ({ { 0, bottom }, { w / 2, top }, { w / 2, bottom }, { w, top } });
            case 2: return polyline ({ { 0, middle }, { w / 4, top }, { 3 * w / 4, bottom }, { w, middle } });
            case 3: return polyline ({ { 0, top }, { w / 2, top }, { w / 2, bottom }, { w, bottom } });
            case 4:
                // The noise values are read in this case only.
                if (kind == oscillators)
                    return noisePath (w, h, o, noise);
                return polyline ({ { 0, top }, { w / 2, bottom }, { w / 2, top }, { w, bottom } });
            default: return {};
        }
    }
}
