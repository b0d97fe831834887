/*
 * Splits a panel into a title, three knob rows and a button in whole pixels. The constructor works
 * out the shared sizes once; the other methods read them and pass their rectangle through box(). A
 * row must be 0 to 2, as the index is not checked.
 */
#include "PanelGrid.h"

#include <algorithm>

namespace
{
int cellWidth (int available)
{
    return available < 7 ? 0 : available - 6;
}
} // namespace

// Later initialisers use earlier members, so the declaration order matters. A 200 x 230 panel gets
// area 180, split 90, cells 84 wide, and rows 50 high at 30, 80 and 130.
PanelGrid::PanelGrid (int w, int h)
    : width (w),
      height (h),
      titleHeight (std::min (h, 30)),
      area (w < 21 ? 0 : w - 20),
      split (std::min (area, area / 2)),
      leftWidth (cellWidth (split)),
      rightWidth (cellWidth (area - split)),
      body (std::max (h - titleHeight, 0))
{
    const int quarter = body / 4;
    rowHeight[0] = std::min (body, quarter);
    rowHeight[1] = std::min (body - rowHeight[0], quarter);
    rowHeight[2] = std::min (body - rowHeight[0] - rowHeight[1], quarter);

    rowTop[0] = titleHeight;
    rowTop[1] = rowTop[0] + rowHeight[0];
    rowTop[2] = rowTop[1] + rowHeight[1];
}

juce::Rectangle<int> PanelGrid::left (int row) const
{
    return box (13, rowTop[(size_t) row], leftWidth, rowHeight[(size_t) row]);
}

juce::Rectangle<int> PanelGrid::right (int row) const
{
    return box (split + 13, rowTop[(size_t) row], rightWidth, rowHeight[(size_t) row]);
}

juce::Rectangle<int> PanelGrid::centre (int row) const
{
    return box (area / 4 + 10, rowTop[(size_t) row], area - 2 * (area / 4), rowHeight[(size_t) row]);
}

juce::Rectangle<int> PanelGrid::title() const
{
    return box (0, 0, width, titleHeight);
}

juce::Rectangle<int> PanelGrid::randButton() const
{
    // At height 230, m is 34: the button starts at 201 and is 24 high.
    const int m = std::min (height, (int) ((height / 4) * 3.0 / 5));
    return box (width / 4, height - m + 5, width - 2 * (width / 4), m < 11 ? 0 : m - 10);
}

juce::Rectangle<int> PanelGrid::box (int x, int y, int w, int h)
{
    return { x, y, std::max (w, 0), std::max (h, 0) };
}
