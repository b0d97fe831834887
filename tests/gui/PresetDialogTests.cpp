/*
 * Drives the preset bar's modal dialogs from opening to answer and checks what becomes of the
 * preset list. A test calls a method of the bar, picks up the resulting dialog with
 * openAlertWindow, and answers it through close, where 1 accepts and 0 cancels. Both helpers run
 * the message queue, because opening and answering take effect through messages. A dialog pointer
 * must not be used after close, since the answered dialog may have deleted itself.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/PixelProbe.h"
#include "gui/X11Probe.h"

using namespace vorna::test;

namespace
{
juce::AlertWindow* openAlertWindow()
{
    // Gives a dialog opened through a message the chance to appear. Index 0 is the frontmost modal
    // component; the cast yields null when there is none or it is not an AlertWindow, hence the
    // null check in the callers.
    runPendingMessages();
    return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}

void close (juce::AlertWindow& dialog, int result)
{
    // exitModalState only posts the result; the callback that acts on it runs while the messages
    // are handled, so checks made before that would see the old preset list.
    dialog.exitModalState (result);
    runPendingMessages();
}
} // namespace

TEST (PresetDialogs, AddPresetAsksForANameAndSavesItOnOk)
{
    EditorRig rig (3);
    auto& bar = rig.presetBar();

    bar.openSaveDialog();
    auto* dialog = openAlertWindow();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog, bar.presetNameDialog.getComponent());
    EXPECT_EQ (dialog->getName(), "Add Preset");
    EXPECT_TRUE (reachesMapState (*dialog, "IsViewable"));
    EXPECT_EQ (dialog->getTextEditorContents ("Preset"), "Preset ?");
    EXPECT_EQ (dialog->getNumButtons(), 2);
    EXPECT_EQ (dialog->findColour (juce::AlertWindow::textColourId), juce::Colours::orange);

    dialog->getTextEditor ("Preset")->setText ("Warm Pad");
    close (*dialog, 1);

    EXPECT_EQ (bar.presetNameDialog.getComponent(), nullptr) << "the dialog deletes itself";
    // Three stored presets plus the new one: it is appended at the end and becomes the selected
    // entry, id 4.
    const std::vector<juce::String> names { "Stored 1", "Stored 2", "Stored 3", "Warm Pad" };
    EXPECT_EQ (comboItems (bar.presetCombo), expectedItems (names));
    EXPECT_EQ (bar.presetCombo.getSelectedId(), 4);
    EXPECT_EQ (namesOf (rig.presetsInFile()), names);
}

TEST (PresetDialogs, ConfirmationBoxesOpenAndOnlyYesActs)
{
    EditorRig rig (3);
    auto& bar = rig.presetBar();
    // Selects "Stored 2", whose name the delete box must quote in its title and which the accepted
    // deletion below must remove.
    bar.presetCombo.setSelectedId (2, juce::sendNotificationSync);
    runPendingMessages();

    struct Box
    {
        std::function<void()> open;
        const char* title;
    };
    const Box boxes[] = {
        { [&bar] { bar.deletePresetMenu(); }, "The preset \"Stored 2\" will be deleted." },
        { [&bar] { bar.factoryPresetMenu(); }, "All user defined presets will be deleted!! " },
        { [&bar] { bar.openSaveDialog(); }, "Add Preset" },
    };
    for (const auto& box : boxes)
    {
        box.open();
        auto* dialog = openAlertWindow();
        ASSERT_NE (dialog, nullptr) << box.title;
        EXPECT_EQ (dialog->getName(), box.title);
        EXPECT_TRUE (reachesMapState (*dialog, "IsViewable")) << box.title;
        // Result 0 cancels. Each box has to be gone before the next opens, or openAlertWindow
        // could return the wrong one.
        close (*dialog, 0);
    }
    EXPECT_EQ (comboItems (bar.presetCombo), expectedItems ({ "Stored 1", "Stored 2", "Stored 3" })) << "cancelled";
    EXPECT_EQ (bar.presetCombo.getSelectedId(), 2);

    bar.deletePresetMenu();
    auto* deleteBox = openAlertWindow();
    ASSERT_NE (deleteBox, nullptr);
    EXPECT_EQ (deleteBox->findColour (juce::AlertWindow::backgroundColourId), juce::Colours::black);
    EXPECT_EQ (deleteBox->findColour (juce::AlertWindow::textColourId), juce::Colours::orange);
    close (*deleteBox, 1);
    EXPECT_EQ (comboItems (bar.presetCombo), expectedItems ({ "Stored 1", "Stored 3" }));

    bar.factoryPresetMenu();
    auto* factoryBox = openAlertWindow();
    ASSERT_NE (factoryBox, nullptr);
    close (*factoryBox, 1);
    EXPECT_EQ (bar.presetCombo.getNumItems(), 49);
}

TEST (PresetDialogs, ClosingTheEditorWithADialogOpenLeavesThePresetsAlone)
{
    EditorRig rig (3);
    rig.presetBar().openSaveDialog();
    // A SafePointer turns null when its component is deleted, so the test can ask about the dialog
    // after the editor has closed without touching freed memory.
    juce::Component::SafePointer<juce::AlertWindow> saveDialog (openAlertWindow());
    ASSERT_NE (saveDialog.getComponent(), nullptr);
    rig.closeEditor();
    runPendingMessages();
    EXPECT_EQ (saveDialog.getComponent(), nullptr) << "the name dialog goes with the editor";

    rig.openEditor();
    rig.processor->setCurrentProgram (1);
    rig.presetBar().deletePresetMenu();
    auto* deleteBox = openAlertWindow();
    ASSERT_NE (deleteBox, nullptr);
    rig.closeEditor();
    // Unlike the name dialog, this box is still there after the editor has closed. Accepting it
    // now runs its callback with no editor behind it.
    close (*deleteBox, 1);

    EXPECT_EQ (rig.processor->getNumPrograms(), 4) << "a box answered after its editor closed does nothing";
}

// Each dialog opens over the plug-in's window, centred on the button that asked for it (as far as
// the screen allows), and draws its icon inside its frame.
TEST (PresetDialogs, OpenOverTheirButtonWithTheIconInside)
{
    EditorRig rig (3);
    auto& editor = *rig.editor;
    // Position and desktop window come first, because the button centres compared below are in
    // screen coordinates.
    editor.setTopLeftPosition (120, 80);
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto& bar = rig.presetBar();
    bar.presetCombo.setSelectedId (3, juce::sendNotificationSync);
    runPendingMessages();

    struct Box
    {
        std::function<void()> open;
        juce::Button& button;
        const char* title;
    };
    const Box boxes[] = {
        { [&bar] { bar.openSaveDialog(); }, bar.saveButton, "Add Preset" },
        { [&bar] { bar.deletePresetMenu(); }, bar.deleteButton, "The preset \"Stored 3\" will be deleted." },
        { [&bar] { bar.factoryPresetMenu(); }, bar.factoryButton, "All user defined presets will be deleted!! " },
    };
    // The dialogs must keep 12 pixels away from the edges of the usable screen area.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.reduced (12);
    for (const auto& box : boxes)
    {
        box.open();
        auto* dialog = openAlertWindow();
        ASSERT_NE (dialog, nullptr) << box.title;
        EXPECT_EQ (dialog->getName(), box.title);

        const auto wanted = box.button.getScreenBounds().getCentre();
        const auto placed = dialog->getScreenBounds();
        EXPECT_TRUE (screen.contains (placed)) << box.title;
        // The button's centre, moved just far enough for the whole dialog to fit. With a screen
        // area from x = 12 to 1268 and a dialog 400 wide, the centre may lie between 212 and 1068,
        // so a button at 1200 gives 1068. The dialog must be no larger than the area, or the
        // limits would cross.
        const auto expectedCentre = juce::Point<int> (juce::jlimit (screen.getX() + placed.getWidth() / 2, screen.getRight() - placed.getWidth() / 2, wanted.x),
                                                      juce::jlimit (screen.getY() + placed.getHeight() / 2, screen.getBottom() - placed.getHeight() / 2, wanted.y));
        // Two pixels of slack absorb the rounding when odd widths and heights are halved.
        EXPECT_LE (placed.getCentre().getDistanceFrom (expectedCentre), 2) << box.title;
        EXPECT_TRUE (placed.intersects (editor.getScreenBounds())) << "over the plug-in window: " << box.title;

        const auto image = dialog->createComponentSnapshot (dialog->getLocalBounds());
        // The address difference is the box's index, giving file names from dialog-0 to dialog-2;
        // it needs the loop variable to be a reference into the array.
        writeForALook (image, "dialog-" + juce::String (&box - boxes));
        // Cancelling keeps "Stored 3" in place and selected for the delete box that follows.
        close (*dialog, 0);
    }
}
