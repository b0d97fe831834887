/*
 * Computes the rectangles of the window and its two control panels from a width and a height
 * alone, with no component involved. Most of layoutEditor is a chain: a rectangle takes its
 * position from the edge of one already placed, so its statements must keep their order, and a
 * change to an early panel moves those after it. The two control panel functions count from their
 * own top left corner instead, and pass their sizes through box. Divisions are whole-number ones,
 * so leftover pixels end up as margin.
 */
#include "EditorLayout.h"

namespace
{
constexpr int gap = 4;

juce::Rectangle<int> rightOf (juce::Rectangle<int> neighbour, int width, int height)
{
    return { neighbour.getRight() + gap, neighbour.getY(), width, height };
}

// The multiplication comes first because 2 / 3 alone would be 0 in whole numbers: a panel 131 high
// gets a display 262 / 3 = 87 high.
juce::Rectangle<int> displayUnder (juce::Rectangle<int> panel)
{
    return { panel.getX(), panel.getBottom() + gap, panel.getWidth(), 2 * panel.getHeight() / 3 };
}

juce::Rectangle<int> atRow (juce::Rectangle<int> panel, int y)
{
    return panel.withY (y);
}

// Sizes that come out negative in a too small area are empty instead.
juce::Rectangle<int> box (int x, int y, int width, int height)
{
    return { x, y, juce::jmax (0, width), juce::jmax (0, height) };
}
} // namespace

EditorLayout layoutEditor (int width, int height)
{
    EditorLayout l;
    l.donateLink = { width - 100, 2, 100, 24 };
    l.titleLabel = { 10, 2, width, 30 };
    l.windowScaleButton = { 14, 7, 40, 18 };

    // At 1150 x 670 this gives rows of 131, narrow columns of 184 and wide ones of 276. Three
    // narrow and two wide columns share width - 44, and the margins, four gaps and the 10 extra
    // pixels of the amp envelope use the rest, so the first row ends at x = 1140.
    const int rowHeight = (height - 15) / 5;
    const int narrow = (width - 44) / 6;
    const int wide = (width - 44) / 4;

    auto& top = l.synthSet[0];
    top.oscillator = { 10, 30, narrow, rowHeight };
    top.ampEnvelope = rightOf (top.oscillator, wide + 10, rowHeight);
    top.filterEnvelope = rightOf (top.ampEnvelope, wide, rowHeight);
    top.filter = rightOf (top.filterEnvelope, narrow, rowHeight);
    top.lfoTabs = rightOf (top.filter, narrow, rowHeight);

    l.ampEnvelopeDisplay = displayUnder (top.ampEnvelope);
    l.filterEnvelopeDisplay = displayUnder (top.filterEnvelope);
    l.filterDisplay = displayUnder (top.filter);
    l.oscillatorWaveDisplay = displayUnder (top.oscillator);
    l.lfoWaveDisplay = displayUnder (top.lfoTabs);

    // The second set starts below the displays: at a height of 670 they span y = 165 to 252, so it
    // starts at 256.
    const int bottomSetY = l.filterEnvelopeDisplay.getBottom() + gap;
    auto& bottom = l.synthSet[1];
    bottom.oscillator = atRow (top.oscillator, bottomSetY);
    bottom.ampEnvelope = atRow (top.ampEnvelope, bottomSetY);
    bottom.filterEnvelope = atRow (top.filterEnvelope, bottomSetY);
    bottom.filter = atRow (top.filter, bottomSetY);
    bottom.lfoTabs = atRow (top.lfoTabs, bottomSetY);

    const int fourthRowY = bottom.ampEnvelope.getBottom() + gap;
    l.algorithms = { 10, fourthRowY, width / 4, bottom.filterEnvelope.getHeight() };
    l.spectrum = rightOf (l.algorithms, width / 4, l.algorithms.getHeight());
    l.scope = rightOf (l.spectrum, width / 4, bottom.lfoTabs.getHeight());
    // The width is what remains up to the right edge of the LFO column, so rounding in the quarter
    // widths can't break that edge. At a width of 1150 the scope ends at 879, the panel starts at
    // 883 and is 1140 - 883 = 257 wide.
    l.controlPanel = rightOf (l.scope, bottom.lfoTabs.getRight() - (l.scope.getRight() + gap), bottom.lfoTabs.getHeight());

    const int fifthRowY = l.algorithms.getBottom() + gap;
    l.keyboard = { 10, fifthRowY, l.scope.getRight() - 10, l.algorithms.getHeight() };
    l.controlPanel2 = rightOf (l.keyboard, l.controlPanel.getRight() - (l.keyboard.getRight() + gap), l.algorithms.getHeight());
    return l;
}

ControlPanelLayout layoutControlPanel (int width, int height)
{
    const int q = height / 4;
    const int half = width / 2;
    const int leftWidth = half - 20;
    const int rightWidth = width - half - 20;

    ControlPanelLayout l;
    l.monoButton = box (10, 0, width - 20, q);
    l.presetsLabel = box (10, q, leftWidth, q);
    l.presetCombo = box (half + 10, q + 4, rightWidth, q - 8);
    l.saveButton = box (10, 2 * q + 4, leftWidth, q - 8);
    l.deleteButton = box (half + 10, 2 * q + 4, rightWidth, q - 8);
    l.factoryButton = box (10, 3 * q + 4, leftWidth, q - 8);
    l.randomizeButton = box (half + 10, 3 * q + 4, rightWidth, q - 8);
    constexpr int historyButtonWidth = 40;
    // Placed from the right edge inwards, undo after redo because it is measured from it. Both lie
    // inside the bounds of monoButton, so they must be in front of it to receive clicks.
    l.redoButton = box (width - 10 - historyButtonWidth, 4, historyButtonWidth, q - 8);
    l.undoButton = box (l.redoButton.getX() - 4 - historyButtonWidth, 4, historyButtonWidth, q - 8);
    return l;
}

ControlPanel2Layout layoutControlPanel2 (int width, int height)
{
    const int t = height / 3;

    ControlPanel2Layout l;
    l.mixLabel = box (0, 4, width, t / 2);
    // The slider gets what the caption leaves of the top third: for a height of 131, t is 43, the
    // caption takes 21 and the slider runs from y = 25 to 43.
    l.mixSlider = box (10, t / 2 + 4, width - 20, t - t / 2 - 4);
    l.effectsRoutingButton = box (30, t + 10, width - 60, height - t - 20);
    return l;
}
