/*
 * Sets parameters on a processor and reads back what the panels' labels show, checking the text
 * itself, whether it fits its label and whether tab texts contrast enough with their background.
 * The first three tests each build a prepared processor and then a panel bound to it, so that a
 * parameter change has reached the labels by the time they are read. The last test calls the
 * LookAndFeelGeometry functions directly and needs no processor.
 */
#include <gtest/gtest.h>

#include "TestProcessor.h"
#include "editor/synth/LFOTabbedComponent.h"
#include "editor/look/LookAndFeelGeometry.h"
#include "editor/synth/SlidersGroup.h"
#include "editor/displays/WaveFormGUI.h"

// Values are read in full, with their units, in the room the panels give them; labels stand out
// from what they are drawn on; dialog icons are not cut by the frame.
using namespace vorna::test;

TEST (Readouts, EnvelopeValuesCarryUnitsAndFitTheirLabels)
{
    auto processor = makePreparedProcessor();
    SliderGroup envelope (*processor, envAmpParData[0], "ASDR Amp");
    envelope.setSize (286, 131);

    struct Case
    {
        const char* id;
        float value;
        const char* shown;
    };
    const Case cases[] = {
        { "attackEnvAmp", 0.8f, "800 ms" },
        { "decayEnvAmp", 1.21f, "1.21 s" },
        { "releaseEnvAmp", 4.99f, "4.99 s" },
        { "releaseEnvAmp", 0.56f, "560 ms" },
        { "sustainEnvAmp", 0.8f, "0.8" },
        { "envVelEnvAmp", 3.75f, "3.75" },
    };
    for (const auto& c : cases)
    {
        setParam (*processor, c.id, c.value);
        juce::Label* label = nullptr;
        // The label is found through the knob named after the parameter id, so knobs and
        // valueLabels must keep the same order. An id without a knob leaves the pointer null, and
        // the assertion below ends the test before it is used.
        for (int i = 0; i < envelope.knobs.size(); ++i)
            if (envelope.knobs[i]->getName() == c.id)
                label = envelope.valueLabels[i];
        ASSERT_NE (label, nullptr) << c.id;
        EXPECT_EQ (label->getText(), c.shown) << c.id;
        // The text is measured in the label's own font against the full label width. That width is
        // all usable only because the next check demands a border of zero.
        EXPECT_LE (label->getFont().getStringWidthFloat (label->getText()), (float) label->getWidth()) << c.id;
        EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int>()) << c.id;
    }
}

TEST (Readouts, LfoKnobsShowNoteLengthAndWaveNames)
{
    auto processor = makePreparedProcessor();
    WaveFormGUI display (1);
    LFOGui lfo (*processor, 0, 0, display);
    const auto& table = LFOParData[0];

    // Row 4 is the sync switch that brings the synced rate knob into view. The value 4 in row 1
    // then has to read "1/8", and the value 3 in row 3 "Square".
    setParam (*processor, table[4].id, 1.0f);
    setParam (*processor, table[1].id, 4.0f);
    setParam (*processor, table[3].id, 3.0f);
    EXPECT_EQ (lfo.group.valueLabels[LFOSliderGroup::syncedRateKnob]->getText(), "1/8");
    EXPECT_TRUE (lfo.group.valueLabels[LFOSliderGroup::syncedRateKnob]->isVisible());
    EXPECT_EQ (lfo.group.valueLabels[LFOSliderGroup::waveKnob]->getText(), "Square");
}

TEST (Readouts, LfoTabTextsStandOutFromTheirTabs)
{
    auto processor = makePreparedProcessor();
    WaveFormGUI display (1);
    LFOTabbedComponent tabs (*processor, 0, display);

    // Inactive tab texts are drawn at 80 % over the tab's colour, itself at 90 % over the panel.
    const auto panel = juce::Colour (0xff141e28);
    // interpolatedWith moves that share of the way to the other colour, so a tenth of the panel
    // still shows through the tab. The text colours are blended over this result, and the ratios
    // below therefore compare colours as they are seen, not palette entries.
    const auto tab = panel.interpolatedWith (mycolourdark, 0.9f);
    const auto& look = tabs.getLookAndFeel();
    const auto inactive = tab.interpolatedWith (look.findColour (juce::TabbedButtonBar::tabTextColourId), 0.8f);
    const auto front = tab.interpolatedWith (look.findColour (juce::TabbedButtonBar::frontTextColourId), 0.8f);

    EXPECT_GE (LookAndFeelGeometry::contrastRatio (inactive, tab), 4.5);
    EXPECT_GE (LookAndFeelGeometry::contrastRatio (front, tab), 4.5);
    EXPECT_NE (look.findColour (juce::TabbedButtonBar::tabTextColourId), look.findColour (juce::TabbedButtonBar::frontTextColourId));
}

TEST (Readouts, ContrastRatioAndDialogIconArea)
{
    // Black and white give the largest ratio, (1 + 0.05) / (0 + 0.05) = 21, and equal colours the
    // smallest, 1. The grey falls just below the 4.5 that the tab texts must reach.
    EXPECT_NEAR (LookAndFeelGeometry::contrastRatio (juce::Colours::black, juce::Colours::white), 21.0, 1e-9);
    EXPECT_NEAR (LookAndFeelGeometry::contrastRatio (juce::Colours::white, juce::Colours::white), 1.0, 1e-9);
    EXPECT_NEAR (LookAndFeelGeometry::contrastRatio (juce::Colour (0xff777777), juce::Colours::white), 4.48, 0.01);

    for (const auto& size : { juce::Point<int> (350, 150), juce::Point<int> (400, 220), juce::Point<int> (350, 60) })
    {
        const auto icon = LookAndFeelGeometry::alertIconArea (size.x, size.y, 80);
        // Two pixels stay free on each side. The dialog 60 high is the tight case: the icon has 56
        // pixels of height left and must still be at least 24 wide.
        const juce::Rectangle<int> inside (2, 2, size.x - 4, size.y - 4);
        EXPECT_TRUE (inside.contains (icon)) << size.toString();
        EXPECT_LE (icon.getRight(), 80) << "left of the text: " << size.toString();
        EXPECT_GE (icon.getWidth(), 24) << size.toString();
    }
}
