/*
 * Computes knob rectangles by arithmetic alone: the functions place knobs on evenly spaced columns
 * and shift them by a few pixels.
 */
#include "editor/synth/PanelLayout.h"

namespace PanelLayout
{
    juce::Rectangle<int> groupKnob (int i, int n, int w, int h, int a)
    {
        const int column = w / (n + 1);
        const int gap = (w - n * a) / (n + 1);
        // The gap turns negative when the knobs are wider than the panel, and the margin then
        // pulls them together. With n = 4, w = 500 and a = 60, knob 0 lands at x = 60 and knob 3
        // at 375.
        const int margin = juce::jmin (gap, 5);
        const int x = (int) ((i - n * 0.5) * margin + (column - a / 2) + i * column);
        return { x, (int) (0.45 * h), a, a };
    }

    juce::Rectangle<int> filterKnob (int i, int w, int h, int a)
    {
        const int quarter = w / 4;
        const int offset[] { -5, 0, 5 };
        return { (i + 1) * quarter - a / 2 + offset[juce::jlimit (0, 2, i)], (int) (0.45 * h), a, a };
    }

    juce::Rectangle<int> lfoKnob (int i, int w, int h, int a)
    {
        const int column = w / 4;
        const int margin = juce::jmin ((w - 3 * a) / 4, 5);
        const int base = column - a / 2;
        const int place = juce::jmax (0, i - 1);  // the free and synced rate share place 0
        // With w = 400 and a = 48, both rates land at 68, depth at 173 and wave at 278.
        const int x = (int) ((place - 1.5) * margin + base + place * column);
        return { x, (int) (0.3 * h), a, a };
    }

    juce::Rectangle<int> delayKnob (int i, int w, int h, int a)
    {
        // 19 spare pixels give 4; 20 or more give 5.
        const int e = w - 3 * a > 23 ? 5 : (w - 3 * a) / 4;
        const int column = w / 4;
        const int middle = (column - a / 2) + column;
        int x = 0;
        if (i == 0)
            x = (int) (column - a / 2 - 1.5 * e);
        else if (i == 3)
            x = (int) (middle + column + 0.5 * e);
        else
            x = (int) (middle - 0.5 * e);
        return { x, (int) (0.2 * h), a, 2 * a };
    }
}
