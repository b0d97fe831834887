#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "gui/X11Probe.h"

using namespace vorna::test;

namespace
{
juce::AlertWindow* openAlertWindow()
{
    runPendingMessages();
    return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}

void close (juce::AlertWindow& dialog, int result)
{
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
    const std::vector<juce::String> names { "Stored 1", "Stored 2", "Stored 3", "Warm Pad" };
    EXPECT_EQ (comboItems (bar.presetCombo), expectedItems (names));
    EXPECT_EQ (bar.presetCombo.getSelectedId(), 4);
    EXPECT_EQ (namesOf (rig.presetsInFile()), names);
}

TEST (PresetDialogs, ConfirmationBoxesOpenAndOnlyYesActs)
{
    EditorRig rig (3);
    auto& bar = rig.presetBar();
    bar.presetCombo.setSelectedId (2, juce::sendNotificationSync);
    runPendingMessages();

    struct Box
    {
        std::function<void()> open;
        const char* title;
    };
    const Box boxes[] = {
        { [&bar] { bar.deletePresetMenu(); }, "The preset will be deleted." },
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
    close (*deleteBox, 1);

    EXPECT_EQ (rig.processor->getNumPrograms(), 4) << "a box answered after its editor closed does nothing";
}
