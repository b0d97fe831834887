/*
 * Pins the pixel rectangles that the layout functions compute from a width and a height, without
 * opening a window. Three tests set a layout beside a table of expected rectangles and hand it to
 * expectPlacements; the last asks just for empty, non-negative rectangles when space runs out. The
 * tables depend on each other: the window layout gives both strips 257 by 131, the size with which
 * the strip layouts are then tested, so a change to one size has to be carried over to the other.
 */
#include <gtest/gtest.h>

#include "editor/EditorLayout.h"

#include <string>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

struct Placement
{
    const char* what;
    Rect actual;
    Rect expected;
};

// Uses EXPECT rather than ASSERT, so one run reports all the misplaced rows, each by its name.
void expectPlacements (const std::vector<Placement>& table)
{
    for (const auto& row : table)
        EXPECT_EQ (row.actual, row.expected) << row.what << ": " << row.actual.toString() << " instead of " << row.expected.toString();
}
} // namespace

TEST (EditorLayout, PlacesEveryPartOfTheWindowAt1150By670)
{
    const auto l = layoutEditor (1150, 670);
    const auto& top = l.synthSet[0];
    const auto& bottom = l.synthSet[1];

    // Neighbours stand 4 pixels apart. Across the top row, 10 + 184 + 4 = 198, 198 + 286 + 4 =
    // 488, and so on to the last column, which ends at 1140, 10 short of the window's edge.
    // Downwards, 30 + 131 + 4 = 165, 165 + 87 + 4 = 256, then 391 and 526.
    expectPlacements ({
        { "donate link", l.donateLink, { 1050, 2, 100, 24 } },
        { "title", l.titleLabel, { 10, 2, 1150, 30 } },
        { "window size", l.windowScaleButton, { 14, 7, 40, 18 } },

        { "oscillator 1", top.oscillator, { 10, 30, 184, 131 } },
        { "amp envelope 1", top.ampEnvelope, { 198, 30, 286, 131 } },
        { "filter envelope 1", top.filterEnvelope, { 488, 30, 276, 131 } },
        { "filter 1", top.filter, { 768, 30, 184, 131 } },
        { "LFO tabs 1", top.lfoTabs, { 956, 30, 184, 131 } },

        { "amp envelope display", l.ampEnvelopeDisplay, { 198, 165, 286, 87 } },
        { "filter envelope display", l.filterEnvelopeDisplay, { 488, 165, 276, 87 } },
        { "filter display", l.filterDisplay, { 768, 165, 184, 87 } },
        { "oscillator wave display", l.oscillatorWaveDisplay, { 10, 165, 184, 87 } },
        { "LFO wave display", l.lfoWaveDisplay, { 956, 165, 184, 87 } },

        { "oscillator 2", bottom.oscillator, { 10, 256, 184, 131 } },
        { "amp envelope 2", bottom.ampEnvelope, { 198, 256, 286, 131 } },
        { "filter envelope 2", bottom.filterEnvelope, { 488, 256, 276, 131 } },
        { "filter 2", bottom.filter, { 768, 256, 184, 131 } },
        { "LFO tabs 2", bottom.lfoTabs, { 956, 256, 184, 131 } },

        { "algorithms", l.algorithms, { 10, 391, 287, 131 } },
        { "spectrum", l.spectrum, { 301, 391, 287, 131 } },
        { "scope", l.scope, { 592, 391, 287, 131 } },
        { "preset bar", l.controlPanel, { 883, 391, 257, 131 } },

        { "keyboard", l.keyboard, { 10, 526, 869, 131 } },
        { "effects strip", l.controlPanel2, { 883, 526, 257, 131 } },
    });
}

TEST (EditorLayout, PresetBarRowsAre32PixelsApart)
{
    const auto l = layoutControlPanel (257, 131);

    // Rows start at 0, 32, 64 and 96. The 24-pixel controls sit 4 pixels into their row, hence y
    // 4, 36, 68 and 100. The right column ends at 138 + 109 = 247, which leaves the same 10 pixels
    // as on the left.
    expectPlacements ({
        { "mono switch", l.monoButton, { 10, 0, 237, 32 } },
        { "presets label", l.presetsLabel, { 10, 32, 108, 32 } },
        { "preset list", l.presetCombo, { 138, 36, 109, 24 } },
        { "save", l.saveButton, { 10, 68, 108, 24 } },
        { "delete", l.deleteButton, { 138, 68, 109, 24 } },
        { "factory", l.factoryButton, { 10, 100, 108, 24 } },
        { "randomize", l.randomizeButton, { 138, 100, 109, 24 } },
        // in the free right end of the mono switch's row
        { "undo", l.undoButton, { 163, 4, 40, 24 } },
        { "redo", l.redoButton, { 207, 4, 40, 24 } },
    });
}

TEST (EditorLayout, EffectsStripPutsTheMixAboveTheRoutingButton)
{
    const auto l = layoutControlPanel2 (257, 131);

    // The caption ends at 4 + 21 = 25, where the slider starts. The button follows 10 pixels below
    // the slider's end at 43 and keeps 30 pixels free on both sides: 30 + 197 + 30 = 257.
    expectPlacements ({
        { "mix caption", l.mixLabel, { 0, 4, 257, 21 } },
        { "mix slider", l.mixSlider, { 10, 25, 237, 18 } },
        { "routing button", l.effectsRoutingButton, { 30, 53, 197, 68 } },
    });
}

TEST (EditorLayout, StripsTooSmallForTheirControlsGiveEmptyRectanglesNotNegativeOnes)
{
    // The sizes are smaller than the margins seen above: 10 pixels on both sides need more than a
    // width of 15, and the button's 30 on both sides more than 40. Plain subtraction would give
    // negative sizes.
    for (const auto& r : { layoutControlPanel (15, 6).presetCombo, layoutControlPanel (15, 6).saveButton,
                           layoutControlPanel2 (40, 10).effectsRoutingButton, layoutControlPanel2 (40, 10).mixSlider })
    {
        EXPECT_GE (r.getWidth(), 0) << r.toString();
        EXPECT_GE (r.getHeight(), 0) << r.toString();
        // isEmpty is also true for a negative width or height, so this check cannot replace the
        // two before it.
        EXPECT_TRUE (r.isEmpty()) << r.toString();
    }
}
