/*
 * Draws the editor at 75 to 200 percent while its layout stays at 1150 x 670, and checks that a
 * picked percentage is kept in a settings file for later editors. The window tests put an editor
 * into a HostWindow and measure the area it covers there, because the scale shows in the editor's
 * transform and not in its own bounds. The memory tests save and reload percentages through files
 * in temporary folders. The settings file and the wrapper type of the next processor are shared
 * state, so scoped objects set them before an editor or processor is made and reset them
 * afterwards.
 */
#include "EditorTestSupport.h"
#include "UniqueTempFolder.h"
#include "editor/EditorLayout.h"
#include "editor/scale/ScaleMemory.h"
#include "editor/scale/WindowScale.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
struct ScaleStep
{
    int percent;
    juce::Rectangle<int> editorArea;  // what the host's window must hold
    // Unlike the editor's, the network window's own bounds grow with the scale: 1000 x 600 at 125
    // % is 1250 x 750.
    juce::Rectangle<int> networkWindow;
};

// 75 % of 1150 x 670 is 862.5 x 502.5: the host's window covers the last, half-drawn pixel.
const ScaleStep scaleSteps[] {
    { 75, { 0, 0, 863, 503 }, { 0, 0, 750, 450 } },
    { 100, { 0, 0, 1150, 670 }, { 0, 0, 1000, 600 } },
    { 125, { 0, 0, 1438, 838 }, { 0, 0, 1250, 750 } },
    { 150, { 0, 0, 1725, 1005 }, { 0, 0, 1500, 900 } },
    { 200, { 0, 0, 2300, 1340 }, { 0, 0, 2000, 1200 } },
};

/** Stands in for a plug-in wrapper: holds the editor, sizes itself to it as the wrappers do, and
    counts the resizes the editor reports. */
struct HostWindow : juce::Component, juce::ComponentListener
{
    // Listening starts after the editor has been added, so only what happens to it from then on is
    // counted.
    explicit HostWindow (juce::Component& editorToHold) : editor (editorToHold)
    {
        addAndMakeVisible (editor);
        editor.addComponentListener (this);
    }
    // The tests declare the host after the editor's owner, so the editor outlives it and would
    // otherwise keep calling a destroyed listener.
    ~HostWindow() override { editor.removeComponentListener (this); }

    // Takes the editor's bounds through its transform into the host's coordinates; the integer
    // form rounds outwards, which turns 862.5 x 502.5 into 863 x 503.
    juce::Rectangle<int> areaForEditor() const { return getLocalArea (&editor, editor.getLocalBounds()); }

    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        // Moves and new transforms arrive here too, with wasResized false, and must not count as
        // resizes.
        resizesReported += wasResized ? 1 : 0;
    }

    juce::Component& editor;
    int resizesReported = 0;
};

/** Points the user's scale memory at a file of the test's own, and back to none when it goes. */
struct ScopedUserSettings
{
    ScopedUserSettings() { ScaleMemory::setUserSettingsFile (file); }
    ~ScopedUserSettings()
    {
        // The memory lets go of the file before its folder is deleted, so nothing later in the
        // process reads or writes there.
        ScaleMemory::setUserSettingsFile (juce::File());
        folder.deleteRecursively();
    }

    // Must stay declared before file, which is built from it; both are ready before the
    // constructor body hands file to the memory.
    juce::File folder = createUniqueTempFolder ("vorna-scale");
    // getChildFile only names a path: neither the subfolder nor the file exists until a size is
    // saved.
    juce::File file = folder.getChildFile ("VornaSynth").getChildFile ("VornaSynth.settings");
};

/** The wrapper type the next processor made reports, as JUCE's plug-in wrappers set it. */
struct ScopedWrapperType
{
    // A processor picks the type up while it is being constructed, so this object has to be alive
    // at that moment and is not needed afterwards.
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type) { juce::AudioProcessor::setTypeOfNextNewPlugin (type); }
    ~ScopedWrapperType() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
};
} // namespace

TEST (WindowScale, BothWindowsTakeEverySizeToThePixelWhileTheLayoutStays)
{
    EditorRig rig (3);
    auto& editor = *rig.editor;
    auto& network = *editor.controlPanel2.effectNetworkWindow;
    // Declared after the rig so that it is destroyed first, while the editor it listens to still
    // exists.
    HostWindow host (editor);

    for (const auto& step : scaleSteps)
    {
        editor.setWindowScale (step.percent);

        EXPECT_EQ (host.areaForEditor(), step.editorArea) << step.percent << " %";
        EXPECT_EQ (network.getLocalBounds(), step.networkWindow) << step.percent << " %";
        // The graph's strip of panels keeps the bottom 250 of the window's 600 own pixels.
        const auto factor = (float) step.percent / 100.0f;
        // At 75 % the strip runs from 262.5 to 450, which as whole pixels is a top of 262 and a
        // height of 188.
        EXPECT_EQ (network.getLocalArea (&network.strip, network.strip.getLocalBounds()),
                   juce::Rectangle<float> (0.0f, 350.0f * factor, 1000.0f * factor, 250.0f * factor).getSmallestIntegerContainer())
            << step.percent << " %";

        // Inside, everything keeps its place: the window is drawn larger, not laid out anew.
        EXPECT_EQ (editor.getLocalBounds(), juce::Rectangle<int> (1150, 670)) << step.percent << " %";
        EXPECT_EQ (editor.controlPanel->getBounds(), layoutEditor (1150, 670).controlPanel) << step.percent << " %";
        // getBounds leaves transforms out, so the strip must report the same place at every scale.
        EXPECT_EQ (network.strip.getBounds(), juce::Rectangle<int> (0, 350, 1000, 250)) << step.percent << " %";
        EXPECT_EQ (editor.windowScaleButton.getButtonText(), WindowScale::label (step.percent));
    }
}

TEST (WindowScale, TheHostsScaleMultipliesTheUsersOnTheHostsWindowOnly)
{
    EditorRig rig (3);
    auto& editor = *rig.editor;
    HostWindow host (editor);

    // The user's size is still 100 % here, so the host's factor acts alone: 1150 x 1.5 is 1725.
    editor.setScaleFactor (1.5f);
    EXPECT_EQ (host.areaForEditor(), juce::Rectangle<int> (1725, 1005));

    // Neither factor may replace the other: 1.5 times 2 is 3, and 1150 x 670 becomes 3450 x 2010.
    editor.setWindowScale (200);
    EXPECT_EQ (host.areaForEditor(), juce::Rectangle<int> (3450, 2010));
    // A desktop window of its own: the display's scale reaches it through the system, not the host.
    EXPECT_EQ (editor.controlPanel2.effectNetworkWindow->getLocalBounds(), juce::Rectangle<int> (2000, 1200));

    // Taking the host's factor back must leave the user's 200 % in place.
    editor.setScaleFactor (1.0f);
    EXPECT_EQ (host.areaForEditor(), juce::Rectangle<int> (2300, 1340));
    EXPECT_EQ (editor.getWindowScalePercent(), 200);
}

TEST (WindowScale, SizesOutsideTheMenuOpenAt100)
{
    EditorRig rig (3);
    // There is no rounding to the nearest size: 101 and 300 both end at 100, as do zero and
    // negative values.
    for (const int percent : { 0, 50, 101, 300, -100 })
    {
        rig.editor->setWindowScale (percent);
        EXPECT_EQ (rig.editor->getWindowScalePercent(), 100) << percent;
    }
}

// JUCE's LV2 wrapper resizes the host's window only on a resize of the editor, not on a new
// transform; the editor sends it one after the user picks a size.
TEST (WindowScale, UnderLv2TheHostHearsOfTheNewSize)
{
    struct Case { juce::AudioProcessor::WrapperType wrapper; bool resizeReported; };
    for (const auto& c : { Case { juce::AudioProcessor::wrapperType_LV2, true },
                           Case { juce::AudioProcessor::wrapperType_VST3, false },
                           Case { juce::AudioProcessor::wrapperType_Standalone, false } })
    {
        // The rig is made inside the lambda so that the wrapper type is set during construction
        // and already reset when the lambda has returned.
        const auto rig = [&c]
        {
            const ScopedWrapperType wrapper (c.wrapper);
            return std::make_unique<EditorRig> (3);
        }();
        // Without the right type on the processor, the checks below would say nothing about this
        // wrapper.
        ASSERT_EQ (rig->processor->wrapperType, c.wrapper);
        HostWindow host (*rig->editor);

        rig->editor->setWindowScale (150);

        // Only whether a resize arrived matters, not how many the editor sent.
        EXPECT_EQ (host.resizesReported > 0, c.resizeReported) << juce::AudioProcessor::getWrapperTypeDescription (c.wrapper);
        // However the resize is produced, the editor has to end at its own size again, with the
        // scale left to the transform.
        EXPECT_EQ (rig->editor->getLocalBounds(), juce::Rectangle<int> (1150, 670));
        EXPECT_EQ (host.areaForEditor(), juce::Rectangle<int> (1725, 1005));
    }
}

// JUCE's LV2 wrapper fits the editor to the host's window, and jalv's window grows with the
// editor but never shrinks: from 200 % down to 75 % it would stretch the layout over 3067 x 1787.
TEST (WindowScale, AHostWindowLargerThanTheDrawnEditorDoesNotStretchItsLayout)
{
    const auto rig = []
    {
        const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_LV2);
        return std::make_unique<EditorRig> (3);
    }();
    auto& editor = *rig->editor;
    HostWindow host (editor);
    editor.setWindowScale (200);
    editor.setWindowScale (75);

    // Expresses the host's area, still as large as at 200 %, in the editor's unscaled coordinates
    // by undoing the 0.75: 2300 / 0.75 gives 3067 after rounding outwards.
    const auto hostArea = editor.getLocalArea (&host, juce::Rectangle<int> (2300, 1340));
    // Plays the wrapper's part of fitting the editor to that area.
    editor.setBoundsConstrained ({ hostArea.getWidth(), hostArea.getHeight() });

    // The children must sit where a 1150 x 670 layout puts them, although the editor was just
    // offered far more room.
    const auto layout = layoutEditor (1150, 670);
    EXPECT_EQ (editor.controlPanel->getBounds(), layout.controlPanel);
    EXPECT_EQ (editor.keyboard.getBounds(), layout.keyboard);
    EXPECT_EQ (editor.donateLink.getBounds(), layout.donateLink);

    // Picking a size again gives the host the window's own size once more.
    editor.setWindowScale (100);
    EXPECT_EQ (host.areaForEditor(), juce::Rectangle<int> (1150, 670));
}

TEST (WindowScaleMenu, OffersEverySizeAndTicksTheCurrentOne)
{
    EditorRig rig (3);
    auto& button = rig.editor->windowScaleButton;
    // Set before the menu is built, since the ticks are read from the finished menu below.
    rig.editor->setWindowScale (125);

    std::vector<std::pair<int, bool>> items;
    const auto menu = button.buildMenu(); // the iterator only refers to the menu
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSectionHeader)
            items.emplace_back (it.getItem().itemID, it.getItem().isTicked);

    // The item IDs are the percentages themselves, the same numbers that menuItemChosen takes.
    const std::vector<std::pair<int, bool>> expected { { 75, false }, { 100, false }, { 125, true }, { 150, false }, { 200, false } };
    EXPECT_EQ (items, expected);
    EXPECT_EQ (button.getButtonText(), "125%");
}

TEST (WindowScaleMenu, APickedSizeIsDrawnAndEveryNewWindowOpensAtIt)
{
    // Comes before the rig, so the first editor already looks at the test's own file; that does
    // not exist yet, hence the 100 below.
    const ScopedUserSettings settings;
    EditorRig rig (3);
    ASSERT_EQ (rig.editor->getWindowScalePercent(), 100);

    // JUCE reports 0 for a menu closed without a choice; it must neither change the size nor
    // create the file.
    rig.editor->windowScaleButton.menuItemChosen (0); // dismissed
    EXPECT_EQ (rig.editor->getWindowScalePercent(), 100);
    EXPECT_FALSE (settings.file.exists());

    rig.editor->windowScaleButton.menuItemChosen (150);
    EXPECT_EQ (rig.editor->getWindowScalePercent(), 150);
    EXPECT_EQ (rig.editor->getTransform(), juce::AffineTransform::scale (1.5f));

    // Another instance, and this one reopened.
    VornaSynthAudioProcessor other;
    // createEditor hands ownership to the caller. Declared after its processor, the editor is
    // destroyed first, as JUCE requires.
    std::unique_ptr<juce::AudioProcessorEditor> otherEditor (other.createEditor());
    auto* opened = dynamic_cast<VornaSynthAudioProcessorEditor*> (otherEditor.get());
    ASSERT_NE (opened, nullptr);
    EXPECT_EQ (opened->getWindowScalePercent(), 150);
    EXPECT_EQ (opened->controlPanel2.effectNetworkWindow->getLocalBounds(), juce::Rectangle<int> (1500, 900));

    // The processor's first editor goes and a new one is opened, so the 150 cannot come from the
    // old editor object.
    rig.closeEditor();
    rig.openEditor();
    EXPECT_EQ (rig.editor->getWindowScalePercent(), 150);
}

TEST (ScaleMemory, EverySizeComesBackFromTheFile)
{
    const auto folder = createUniqueTempFolder ("vorna-scale");
    // The parent folder does not exist, so the first save has to create it.
    const ScaleMemory memory (folder.getChildFile ("new-folder").getChildFile ("VornaSynth.settings"));

    EXPECT_EQ (memory.recallPercent(), 100) << "no file yet";
    for (const int percent : WindowScale::choices)
    {
        memory.rememberPercent (percent);
        // A second object on the same file shows that the value was really written and not just
        // held in memory.
        EXPECT_EQ (ScaleMemory (memory.getFile()).recallPercent(), percent);
    }
    folder.deleteRecursively();
}

TEST (ScaleMemory, DamagedOrStrangeFilesMean100)
{
    const auto folder = createUniqueTempFolder ("vorna-scale");
    const auto file = folder.getChildFile ("VornaSynth.settings");
    const ScaleMemory memory (file);

    struct Case { const char* name; juce::String content; };
    // The first three contents are no complete XML; the others parse but hold no size of the menu
    // under the expected key.
    const Case cases[] {
        { "empty", "" },
        { "not xml", "windowScalePercent=150\n\x01\x02" },
        { "cut short", "<?xml version=\"1.0\"?>\n<PROPERTIES>\n  <VALUE name=\"windowScalePercent\" val=\"150\"" },
        { "not a size of the menu", "<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE name=\"windowScalePercent\" val=\"130\"/></PROPERTIES>" },
        { "not a number", "<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE name=\"windowScalePercent\" val=\"large\"/></PROPERTIES>" },
        { "another key", "<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE name=\"zoom\" val=\"150\"/></PROPERTIES>" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithText (c.content)) << c.name;
        EXPECT_EQ (memory.recallPercent(), 100) << c.name;

        // Picking a size mends the file.
        memory.rememberPercent (75);
        EXPECT_EQ (memory.recallPercent(), 75) << c.name;
    }

    // The file has to go first, because a directory cannot be created while a file holds its path.
    ASSERT_TRUE (file.deleteFile() && file.createDirectory());
    EXPECT_EQ (memory.recallPercent(), 100) << "a folder where the file should be";
    folder.deleteRecursively();
}

TEST (ScaleMemory, AFileThatCannotBeWrittenIsLetGoQuietly)
{
    const auto folder = createUniqueTempFolder ("vorna-scale");
    // This file has the name of the folder the settings need, so neither that folder nor a file
    // inside it can be created.
    const auto blocker = folder.getChildFile ("VornaSynth");
    ASSERT_TRUE (blocker.replaceWithText ("a file where the settings folder should be"));
    const ScaleMemory memory (blocker.getChildFile ("VornaSynth.settings"));

    memory.rememberPercent (200);
    // The size comes from the file, so a failed save leaves 100 and not the 200 just passed in.
    EXPECT_EQ (memory.recallPercent(), 100);
    EXPECT_EQ (blocker.loadFileAsString(), "a file where the settings folder should be");

    memory.rememberPercent (130); // not a size of the menu: never written
    // An empty juce::File means no settings file at all: saving does nothing and recalling gives
    // 100.
    const ScaleMemory nowhere { juce::File() };
    nowhere.rememberPercent (150);
    EXPECT_EQ (nowhere.recallPercent(), 100);
    folder.deleteRecursively();
}

TEST (ScaleMemory, TheUsersFileLivesInTheUsersSettingsFolder)
{
    // Compares paths only and touches no file; juce::File expands the tilde to the home directory.
    EXPECT_EQ (ScaleMemory::defaultUserSettingsFile(),
               juce::File ("~/.config/VornaSynth/VornaSynth.settings"));
}

TEST (WindowScaleMenu, TheCaptionSitsInTheTitleLinesEmptyLeftEnd)
{
    EditorRig rig (3);
    auto& editor = *rig.editor;
    const auto caption = editor.windowScaleButton.getBounds();
    const auto title = editor.titleLabel.getBounds();

    const auto textWidth = editor.titleLabel.getFont().getStringWidthFloat (editor.titleLabel.getText());
    // With a text width near zero, textLeft would fall in the middle of the label and the gap
    // check below would pass without meaning anything.
    ASSERT_GT (textWidth, 100.0f) << "no font: are fonts installed (scripts/deps)?";
    // Centred text leaves half of the spare width on each side: a 600 pixel label with 200 pixels
    // of text starts it 200 pixels in.
    const auto textLeft = (float) title.getX() + ((float) title.getWidth() - textWidth) / 2.0f;

    EXPECT_TRUE (title.contains (caption));
    EXPECT_LT ((float) caption.getRight() + 20.0f, textLeft) << "clear of the title's text";
    EXPECT_FALSE (caption.intersects (editor.donateLink.getBounds()));
    EXPECT_TRUE (editor.windowScaleButton.isVisible());
    // getComponentAt finds nothing in an invisible component, so the editor must be shown first.
    editor.setVisible (true);
    // The title covers the caption's area as well, so the stacking order decides which of them
    // gets the click.
    EXPECT_EQ (editor.getComponentAt (caption.getCentre()), &editor.windowScaleButton) << "on top of the title";
}
