/*
 * Pins the cell rectangles PanelGrid computes from a panel's width and height, first for a 100 x
 * 250 panel and then for sizes too small to hold the cells.
 */
#include "editor/synth/PanelGrid.h"

#include <gtest/gtest.h>

using juce::Rectangle;

TEST (PanelGrid, CellsOfAHundredByTwoHundredFiftyPanel)
{
    const PanelGrid grid (100, 250);

    // The body is 250 - 30 = 220 high and a row is a quarter of that, 55. Three rows fill y = 30
    // to 195, and the button sits below them from 218 to 245.
    const std::pair<Rectangle<int>, Rectangle<int>> cells[] = {
        { grid.title(), { 0, 0, 100, 30 } },
        { grid.left (0), { 13, 30, 34, 55 } },
        { grid.right (0), { 53, 30, 34, 55 } },
        { grid.centre (0), { 30, 30, 40, 55 } },
        { grid.left (1), { 13, 85, 34, 55 } },
        { grid.right (1), { 53, 85, 34, 55 } },
        { grid.centre (1), { 30, 85, 40, 55 } },
        { grid.left (2), { 13, 140, 34, 55 } },
        { grid.right (2), { 53, 140, 34, 55 } },
        { grid.centre (2), { 30, 140, 40, 55 } },
        { grid.randButton(), { 25, 218, 50, 27 } },
    };
    for (size_t i = 0; i < std::size (cells); ++i)
        EXPECT_EQ (cells[i].first, cells[i].second) << "cell " << i << ": " << cells[i].first.toString();

    EXPECT_EQ (grid.area, 80);
    EXPECT_EQ (grid.split, 40);
    EXPECT_EQ (grid.body, 220);
}

TEST (PanelGrid, TinyPanelsGetEmptyCellsNeverNegativeOnes)
{
    struct Case { int w, h; Rectangle<int> left0, right0, centre2, rand; };
    // Sizes stop at zero while positions keep their offsets, so an empty cell can start outside
    // its panel, as at x = 13 in a panel of width 0. At width 33 the usable 13 px split into 6 and
    // 7; less 6 px each, the left cell is 0 and the right cell 1 px wide.
    const Case cases[] = {
        { 0, 0, { 13, 0, 0, 0 }, { 13, 0, 0, 0 }, { 10, 0, 0, 0 }, { 0, 5, 0, 0 } },
        { 20, 20, { 13, 20, 0, 0 }, { 13, 20, 0, 0 }, { 10, 20, 0, 0 }, { 5, 22, 10, 0 } },
        { 33, 40, { 13, 30, 0, 2 }, { 19, 30, 1, 2 }, { 13, 34, 7, 2 }, { 8, 39, 17, 0 } },
        { 60, 120, { 13, 30, 14, 22 }, { 33, 30, 14, 22 }, { 20, 74, 20, 22 }, { 15, 107, 30, 8 } },
    };
    for (const auto& c : cases)
    {
        const PanelGrid grid (c.w, c.h);
        EXPECT_EQ (grid.left (0), c.left0) << c.w << " x " << c.h;
        EXPECT_EQ (grid.right (0), c.right0) << c.w << " x " << c.h;
        EXPECT_EQ (grid.centre (2), c.centre2) << c.w << " x " << c.h;
        EXPECT_EQ (grid.randButton(), c.rand) << c.w << " x " << c.h;
    }
}
