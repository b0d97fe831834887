#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the controls of an effect panel of width x height pixels go: a title row, three rows of
    knob cells (left, right or centred), and the "Rand" button at the bottom. */
struct PanelGrid
{
    PanelGrid (int width, int height);

    juce::Rectangle<int> left (int row) const;
    juce::Rectangle<int> right (int row) const;
    juce::Rectangle<int> centre (int row) const;
    juce::Rectangle<int> title() const;
    juce::Rectangle<int> randButton() const;

    /** One more rectangle laid out on this grid; negative sizes become 0. */
    static juce::Rectangle<int> box (int x, int y, int w, int h);

    int width, height;
    int titleHeight;  // T
    int area;         // A: the width the cells share
    int split;        // C: where the right cells start
    int leftWidth, rightWidth;
    int body;         // B: the height under the title
    std::array<int, 3> rowTop, rowHeight;
};
