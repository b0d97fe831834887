#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where every part of the plug-in window goes, for a window of the given size. The two synth sets
    (index 0 above, 1 below the displays) share their columns. Pure arithmetic, so it is tested as
    a table and every panel is placed from it in resized(). */
struct EditorLayout
{
    juce::Rectangle<int> donateLink, titleLabel;
    // In the empty left end of the title line.
    juce::Rectangle<int> windowScaleButton;

    struct SynthSet
    {
        juce::Rectangle<int> oscillator, ampEnvelope, filterEnvelope, filter, lfoTabs;
    };
    SynthSet synthSet[2];

    // The displays under the first set's panels.
    juce::Rectangle<int> ampEnvelopeDisplay, filterEnvelopeDisplay, filterDisplay, oscillatorWaveDisplay, lfoWaveDisplay;

    juce::Rectangle<int> algorithms, spectrum, scope, controlPanel;
    juce::Rectangle<int> keyboard, controlPanel2;
};

EditorLayout layoutEditor (int width, int height);

/** The preset bar: four rows of a quarter of its height each. */
struct ControlPanelLayout
{
    juce::Rectangle<int> monoButton, presetsLabel, presetCombo, saveButton, deleteButton, factoryButton, randomizeButton;
    // In the free right end of the mono switch's row, so that nothing else moves.
    juce::Rectangle<int> undoButton, redoButton;
};

ControlPanelLayout layoutControlPanel (int width, int height);

/** The effects strip: the mix caption and slider in the top third, the routing button below. */
struct ControlPanel2Layout
{
    juce::Rectangle<int> mixLabel, mixSlider, effectsRoutingButton;
};

ControlPanel2Layout layoutControlPanel2 (int width, int height);
