/*
 * Checks that the preset list, the processor's current program and the preset file agree after
 * each way of changing them: picking an item, a host's program change, saving, deleting and the
 * factory reset. Item ids equal program numbers, counted from 1, and id 0 means that nothing is
 * selected. Dialogs are not shown; the tests call the handlers with the result a dialog would
 * give, 1 to go ahead and 0 to cancel. Messages are run before checking wherever part of the work
 * may arrive through the message queue.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"

#include <thread>

using namespace vorna::test;

namespace
{
// Counts from 1, so the name at index i belongs to program i + 1.
std::vector<juce::String> storedNames (int count)
{
    std::vector<juce::String> names;
    for (int i = 1; i <= count; ++i)
        names.push_back (storedPresetName (i));
    return names;
}

// The values program p leaves in the parameters when applied on its own.
std::vector<float> valuesOfProgram (VornaSynthAudioProcessor& processor, int program)
{
    // Changes the processor: the program stays applied afterwards. Take any values to compare with
    // before calling this.
    processor.setCurrentProgram (program);
    return allRawValues (processor);
}
} // namespace

TEST (PresetBar, ListsEveryStoredPresetWithNothingSelected)
{
    // One stored preset is the smallest list tried; it has to look and behave like the longer one.
    for (const int stored : { 7, 1 })
    {
        EditorRig rig (stored);
        auto& combo = rig.presetBar().presetCombo;
        EXPECT_EQ (comboItems (combo), expectedItems (storedNames (stored))) << stored << " stored";
        EXPECT_EQ (combo.getSelectedId(), 0) << stored << " stored";
        // Compares addresses: the list must use the bar's own look-and-feel object, not one
        // inherited from a parent.
        EXPECT_EQ (&combo.getLookAndFeel(), &rig.presetBar().comboLookAndFeel) << "styled alike with " << stored << " stored";
        EXPECT_EQ (rig.presetBar().saveButton.findColour (juce::TextButton::textColourOffId), juce::Colours::orange);
    }
}

TEST (PresetBar, ChoosingAnItemAppliesThatProgram)
{
    EditorRig rig (7);
    auto& processor = *rig.processor;

    rig.presetBar().presetCombo.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    const auto chosen = allRawValues (processor);

    // Program 1 is applied in between on purpose. It shows that the values really move, so getting
    // the same values back from program 3 cannot come from a program change that does nothing.
    EXPECT_NE (valuesOfProgram (processor, 1), chosen);
    EXPECT_EQ (valuesOfProgram (processor, 3), chosen);
}

TEST (PresetBar, FollowsProgramChangesOfTheHost)
{
    EditorRig rig (7);
    auto& combo = rig.presetBar().presetCombo;

    rig.processor->setCurrentProgram (5);
    // Checked before any message is run: a change made on the message thread has to reach the list
    // at once. Running the queue afterwards must not switch the program again.
    EXPECT_EQ (combo.getSelectedId(), 5);
    runPendingMessages();
    EXPECT_EQ (rig.processor->getCurrentProgram(), 5);

    rig.processor->setCurrentProgram (0);
    EXPECT_EQ (combo.getSelectedId(), 5) << "\"Init\" changes nothing";
}

// A host may switch programs on its own threads; the list is only ever touched on the message thread.
TEST (PresetBar, ProgramChangeFromAnotherThreadReachesTheListOnTheMessageThread)
{
    EditorRig rig (7);
    auto& combo = rig.presetBar().presetCombo;

    std::thread host ([&rig] { rig.processor->setCurrentProgram (4); });
    // Joined before anything is read, so the program change is complete and the two threads never
    // use the processor at the same time.
    host.join();
    EXPECT_EQ (rig.processor->getCurrentProgram(), 4);
    EXPECT_EQ (combo.getSelectedId(), 0) << "not yet: the list waits for the message thread";

    runPendingMessages();
    EXPECT_EQ (combo.getSelectedId(), 4);
}

TEST (PresetBar, SavingAppendsTheCurrentSoundSelectsItAndWritesTheFile)
{
    EditorRig rig (7);
    auto& bar = rig.presetBar();
    bar.presetCombo.setSelectedId (2, juce::sendNotificationSync);
    // Moves the sound away from preset 2, so that saving must store the current parameters and not
    // a copy of the selected preset.
    setParam (*rig.processor, "cutoff", 0.3f);
    const auto sound = allRawValues (*rig.processor);

    bar.savePreset ("Preset ?");
    runPendingMessages();

    auto names = storedNames (7);
    names.push_back ("Preset ?");
    EXPECT_EQ (comboItems (bar.presetCombo), expectedItems (names));
    // Seven presets were stored, so the appended one becomes item and program 8.
    EXPECT_EQ (bar.presetCombo.getSelectedId(), 8);
    EXPECT_EQ (rig.processor->getCurrentProgram(), 8);
    EXPECT_EQ (namesOf (rig.presetsInFile()), names);
    EXPECT_EQ (allRawValues (*rig.processor), sound);
    // Applies program 8 from the stored presets and so proves that the saved values, not just the
    // live ones, match the sound. It comes last because it sets the program.
    EXPECT_EQ (valuesOfProgram (*rig.processor, 8), sound);
}

TEST (PresetBar, DeletingSelectsThePresetThatTakesItsPlaceOrTheOneBefore)
{
    struct Case
    {
        int stored, current;
        std::vector<juce::String> left;
        int selected;
    };
    // Deleting 4 of 7 moves "Stored 5" up to place 4, so id 4 stays selected but names another
    // preset. Deleting 7 of 7 leaves nothing behind it, so the selection falls back to 6. A single
    // preset is not deleted: the list stays at one entry and program 1 stays current.
    const Case cases[] = {
        { 7, 4, { "Stored 1", "Stored 2", "Stored 3", "Stored 5", "Stored 6", "Stored 7" }, 4 },
        { 7, 7, { "Stored 1", "Stored 2", "Stored 3", "Stored 4", "Stored 5", "Stored 6" }, 6 },
        { 1, 1, { "Stored 1" }, 1 },
    };
    for (const auto& c : cases)
    {
        EditorRig rig (c.stored);
        auto& bar = rig.presetBar();
        bar.presetCombo.setSelectedId (c.current, juce::sendNotificationSync);

        bar.deleteDialogClosed (1);
        runPendingMessages();

        const auto context = "deleting " + std::to_string (c.current) + " of " + std::to_string (c.stored);
        EXPECT_EQ (comboItems (bar.presetCombo), expectedItems (c.left)) << context;
        EXPECT_EQ (bar.presetCombo.getSelectedId(), c.selected) << context;
        EXPECT_EQ (rig.processor->getCurrentProgram(), c.selected) << context;
        EXPECT_EQ (namesOf (rig.presetsInFile()), c.left) << context;
    }
}

TEST (PresetBar, FactoryResetListsTheFactoryPresetsAndAppliesNone)
{
    EditorRig rig (7);
    auto& bar = rig.presetBar();
    bar.presetCombo.setSelectedId (2, juce::sendNotificationSync);
    runPendingMessages();
    // Taken before the reset, because the reset replaces the list and the file but must leave the
    // parameters as they are.
    const auto sound = allRawValues (*rig.processor);

    bar.factoryDialogClosed (1);
    runPendingMessages();

    std::vector<juce::String> factoryNames;
    for (int k = 1; k <= 49; ++k)
        factoryNames.push_back ("Preset " + juce::String (k));
    EXPECT_EQ (comboItems (bar.presetCombo), expectedItems (factoryNames));
    // The list shows no selection although the processor still reports program 2: the sound being
    // played is not the new factory preset with that number.
    EXPECT_EQ (bar.presetCombo.getSelectedId(), 0);
    EXPECT_EQ (rig.processor->getCurrentProgram(), 2);
    EXPECT_EQ (allRawValues (*rig.processor), sound);
    EXPECT_EQ (namesOf (rig.presetsInFile()), factoryNames);
}

TEST (PresetBar, CancellingADialogChangesNothing)
{
    EditorRig rig (7);
    auto& bar = rig.presetBar();
    bar.presetCombo.setSelectedId (3, juce::sendNotificationSync);
    runPendingMessages();
    const auto sound = allRawValues (*rig.processor);
    // The whole text is kept, so a cancelled dialog that rewrote the file with any difference
    // would be noticed, even if the preset names stayed the same.
    const auto fileBefore = rig.folder.file().loadFileAsString();

    bar.saveDialogClosed (0);
    bar.deleteDialogClosed (0);
    bar.factoryDialogClosed (0);
    runPendingMessages();

    EXPECT_EQ (comboItems (bar.presetCombo), expectedItems (storedNames (7)));
    EXPECT_EQ (bar.presetCombo.getSelectedId(), 3);
    EXPECT_EQ (rig.processor->getCurrentProgram(), 3);
    EXPECT_EQ (allRawValues (*rig.processor), sound);
    EXPECT_EQ (rig.folder.file().loadFileAsString(), fileBefore);
}

TEST (PresetBar, ReopenedEditorShowsTheListAsItIsNowWithTheCurrentProgram)
{
    EditorRig rig (3);
    rig.presetBar().savePreset ("Later");
    rig.closeEditor();
    // The program changes while no editor is open, so no list can hear of it. The new editor has
    // to read both the added preset and the current program from the processor when it is built.
    rig.processor->setCurrentProgram (2);
    runPendingMessages();
    rig.openEditor();

    EXPECT_EQ (comboItems (rig.presetBar().presetCombo), expectedItems ({ "Stored 1", "Stored 2", "Stored 3", "Later" }));
    EXPECT_EQ (rig.presetBar().presetCombo.getSelectedId(), 2);
    EXPECT_EQ (rig.presetBar().presetCombo.getText(), "Stored 2");
}
