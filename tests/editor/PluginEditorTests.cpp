/*
 * Opens the plugin editor through EditorRig and compares its parts with fixed sizes, texts and
 * colours and with the rectangles that the layout functions compute. The tests reach into the
 * editor's members directly and drive them by synchronous notifications or by calling
 * timerCallback by hand, so none of them waits for real time. The last test opens and closes the
 * editor repeatedly on one processor, which has to keep its program across all those editors.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/EditorLayout.h"

using namespace vorna::test;

TEST (PluginEditor, OpensAt1150By670WithItsPartsWhereTheLayoutPutsThem)
{
    EditorRig rig (3);
    auto& editor = *rig.editor;
    EXPECT_EQ (editor.getWidth(), 1150);
    EXPECT_EQ (editor.getHeight(), 670);

    const auto layout = layoutEditor (1150, 670);
    EXPECT_EQ (editor.donateLink.getBounds(), layout.donateLink);
    EXPECT_EQ (editor.titleLabel.getBounds(), layout.titleLabel);
    EXPECT_EQ (editor.controlPanel->getBounds(), layout.controlPanel);
    EXPECT_EQ (editor.keyboard.getBounds(), layout.keyboard);
    EXPECT_EQ (editor.controlPanel2.getBounds(), layout.controlPanel2);

    // Child bounds are relative to their own panel, so the expected ones come from the strip
    // layouts for a 257 by 131 panel, not from the editor's layout. If the strips get another
    // size, these two numbers must change with it.
    const auto bar = layoutControlPanel (257, 131);
    EXPECT_EQ (editor.controlPanel->presetCombo.getBounds(), bar.presetCombo);
    EXPECT_EQ (editor.controlPanel->randomizeButton.getBounds(), bar.randomizeButton);
    EXPECT_EQ (editor.controlPanel2.effectsRoutingButton.getBounds(), layoutControlPanel2 (257, 131).effectsRoutingButton);

    // The spaces count: pad begins with one space and ends with two, so the full title has two
    // spaces after "<" and three before ">".
    const juce::String pad = " -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  ";
    EXPECT_EQ (editor.titleLabel.getText(), "< " + pad + "V  O  R  N  A  S  Y  N  T  H    V 3 " + pad + " >");
    EXPECT_EQ (editor.titleLabel.findColour (juce::Label::textColourId), juce::Colour (0xff00ffff));
    EXPECT_EQ (editor.donateLink.getButtonText(), "Donate");
    EXPECT_EQ (editor.donateLink.getURL().toString (false), "https://vornasynth.org");
}

TEST (PluginEditor, StripsCarryTheirTextsAndControlTheirParameters)
{
    EditorRig rig (3);
    auto& bar = rig.presetBar();
    auto& strip = rig.editor->controlPanel2;

    EXPECT_EQ (bar.monoButton.getButtonText(), "Monophonic");
    EXPECT_EQ (bar.presetsLabel.getText(), "PRESETS:");
    EXPECT_EQ (bar.saveButton.getButtonText(), "Save Preset");
    EXPECT_EQ (bar.deleteButton.getButtonText(), "Delete Preset");
    EXPECT_EQ (bar.factoryButton.getButtonText(), "Factory Presets");
    EXPECT_EQ (bar.randomizeButton.getButtonText(), "Randomize");
    EXPECT_EQ (bar.randomizeButton.getTooltip(), "To Reset All Selection \n Press Shift+Randomize ");
    EXPECT_EQ (strip.mixLabel.getText(), "DRY           EFFECT MIX           WET");
    EXPECT_EQ (strip.effectsRoutingButton.getButtonText(), "EffectsRouting");

    // Tests both directions of the attachment. The synchronous notification sets the parameter
    // before setValue returns, and the slider must follow setParam without any messages being run
    // in between. 0.25 and 0.75 are exact in binary, so the float parameter and the double slider
    // value can be compared directly.
    strip.mixSlider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rawValue (*rig.processor, "EFFECTDRYWET"), 0.25f);
    setParam (*rig.processor, "EFFECTDRYWET", 0.75f);
    EXPECT_DOUBLE_EQ (strip.mixSlider.getValue(), 0.75);

    bar.monoButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (rawValue (*rig.processor, "syhthMono"), 1.0f);
}

TEST (PluginEditor, EffectNetworkWindowWaitsHiddenOnTheDesktopAboveOtherWindows)
{
    EditorRig rig (1);
    auto& window = *rig.editor->controlPanel2.effectNetworkWindow;

    EXPECT_EQ (window.getName(), "Effect Network - VornaSynth");
    EXPECT_TRUE (window.isOnDesktop());
    EXPECT_FALSE (window.isVisible());
    EXPECT_TRUE (window.isAlwaysOnTop());
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_EQ (window.getPosition(), juce::Point<int> (40, 40));
    // The border is taken off first, so 1000 by 600 is the size of the content and does not depend
    // on how thick the window frame is.
    EXPECT_EQ (window.getContentComponentBorder().subtractedFrom (window.getLocalBounds()).getWidth(), 1000);
    EXPECT_EQ (window.getContentComponentBorder().subtractedFrom (window.getLocalBounds()).getHeight(), 600);
}

// Timer ticks: 5 s after opening, then every 90 s, each followed by a 50 ms flash.
TEST (PluginEditor, DonateLinkFlashesYellowFor50MsAboutEvery90Seconds)
{
    EditorRig rig (1);
    auto& editor = *rig.editor;
    const auto linkColour = editor.getLookAndFeel().findColour (juce::HyperlinkButton::textColourId);
    const auto shown = [&editor] { return editor.donateLink.findColour (juce::HyperlinkButton::textColourId); };

    EXPECT_EQ (editor.getTimerInterval(), 5000);

    struct Tick
    {
        const char* when;
        juce::Colour colour;
        int nextTickMs;
    };
    // Each row is one call of timerCallback: the colour it leaves and the interval it sets for the
    // next call. The first tick at 5 s only starts the 90 s wait. The next, at 5 + 90 = 95 s,
    // turns the link yellow for 50 ms, and the one at 95.05 s restores the colour and waits 90 s
    // again.
    const Tick ticks[] = {
        { "5 s", linkColour, 90000 },
        { "95 s", juce::Colours::yellow, 50 },
        { "95.05 s", linkColour, 90000 },
        { "185.05 s", juce::Colours::yellow, 50 },
        { "185.1 s", linkColour, 90000 },
    };
    for (const auto& tick : ticks)
    {
        editor.timerCallback();
        EXPECT_EQ (shown(), tick.colour) << tick.when;
        EXPECT_EQ (editor.getTimerInterval(), tick.nextTickMs) << tick.when;
    }
    // Were the normal colour itself yellow, the rows above could not tell a flash from no flash.
    EXPECT_NE (linkColour, juce::Colours::yellow);
}

// Run under the sanitizers too: look-and-feels and attachments must be let go in the right order.
TEST (PluginEditor, OpensPaintsAndClosesManyTimes)
{
    EditorRig rig (5);
    rig.processor->setPlayConfigDetails (0, 2, 48000.0, 256);
    rig.processor->prepareToPlay (48000.0, 256);

    for (int cycle = 0; cycle < 25; ++cycle)
    {
        rig.openEditor();
        ASSERT_NE (rig.editor, nullptr);
        // The ids run 1 to 5 and start over: cycle 4 picks 5, cycle 5 picks 1 again. The last
        // cycle, 24, picks 1 + 24 % 5 = 5, which is the program expected after the loop.
        rig.presetBar().presetCombo.setSelectedId (1 + cycle % 5, juce::sendNotificationSync);
        // Toggled once and not toggled back, so the editor is closed without the window being put
        // back first.
        rig.editor->controlPanel2.toggleEffectNetworkWindow();

        const auto image = rig.editor->createComponentSnapshot (rig.editor->getLocalBounds());
        EXPECT_EQ (image.getWidth(), 1150);
        EXPECT_EQ (image.getPixelAt (5, 200), juce::Colours::black) << "the window's background";
        rig.closeEditor();
        // Delivers whatever the closed editor left in the queue while no editor exists, so a
        // message that still pointed to it would show up here.
        runPendingMessages();
    }
    EXPECT_EQ (rig.processor->getCurrentProgram(), 5);
}
