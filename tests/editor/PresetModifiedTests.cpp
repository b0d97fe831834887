/*
 * Checks the text of the preset list, where a trailing " *" marks a sound that no longer matches
 * its program, against the processor's own programEdits flag. Edits come from parameters,
 * randomising, the list and the host, and settle must run after each before the mark is read. The
 * later tests carry the program and its mark through a saved state into a processor, including
 * states whose program number cannot be used.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "processor/ProgramParameters.h"

// The preset bar loads whatever is picked, also the program already shown, marks a program whose
// sound was edited since, and shows the program a restored state was playing.
using namespace vorna::test;

namespace
{
// The parameter tree catches up with the parameters, the edit mark follows, the bar shows it.
void settle (VornaSynthAudioProcessor& processor)
{
    // Called for its side effect, and the returned copy is dropped: copyState writes pending
    // parameter values into the tree, which otherwise happens later on a timer.
    processor.treeState.copyState();
    // Run twice because a message handled in the first pass may post another one, which the second
    // pass then delivers.
    runPendingMessages();
    runPendingMessages();
}

// The program number alone is not enough, since it stays the same while the sound is edited. The
// appliedSound argument must be captured with the same empty second argument, or the comparison
// would cover more than the sound.
bool soundIsProgram (VornaSynthAudioProcessor& processor, int program, const VornaSynthProgram& appliedSound)
{
    return processor.getCurrentProgram() == program && captureProgram (processor.treeState, {}) == appliedSound;
}
} // namespace

TEST (PresetModified, PickingTheShownPresetAgainLoadsItAgain)
{
    EditorRig rig (3);
    auto& processor = *rig.processor;
    auto& combo = rig.presetBar().presetCombo;

    // Calls itemPicked directly because setSelectedId does nothing when the id is already
    // selected, and picking the shown item again is the case under test.
    combo.itemPicked (2);
    settle (processor);
    const auto preset2 = captureProgram (processor.treeState, {});

    const std::function<void()> edits[] = {
        [&processor] { processor.randomizeParam(); },
        [&processor] { setParam (processor, "cutoff", 0.123f); },
        [&processor] { setParam (processor, "REVERBROOMSIZE", 0.77f); },
    };
    for (const auto& edit : edits)
    {
        edit();
        settle (processor);
        // Makes sure that the edit really changed the sound; otherwise picking the preset again
        // would prove nothing.
        ASSERT_FALSE (soundIsProgram (processor, 2, preset2));
        EXPECT_EQ (combo.getText(), "Stored 2 *");

        combo.itemPicked (2);
        settle (processor);
        EXPECT_TRUE (soundIsProgram (processor, 2, preset2));
        EXPECT_EQ (combo.getText(), "Stored 2");
        // The shown program is a number of its own and does not depend on the mark in the text.
        EXPECT_EQ (combo.getShownProgram(), 2);
    }
}

TEST (PresetModified, MarkFollowsEditsAndProgramChangesFromAnywhere)
{
    EditorRig rig (3);
    auto& processor = *rig.processor;
    auto& combo = rig.presetBar().presetCombo;
    EXPECT_EQ (combo.getText(), "") << "no program applied yet";

    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* shown;
    };
    // The steps build on one another, so their order matters. A knob that returns to its value
    // before settle leaves no mark. The wire is set to 1 minus its value, which flips it whether
    // program 1 has it on or off. The last step applies program 1 while it is already current but
    // edited, and that must clear the mark.
    const Step steps[] = {
        { "host applies 3", [&] { processor.setCurrentProgram (3); }, "Stored 3" },
        { "a knob moves and comes back", [&] {
              const auto cutoff = rawValue (processor, "cutoff");
              setParam (processor, "cutoff", 0.05f);
              setParam (processor, "cutoff", cutoff);
          }, "Stored 3" },
        { "a knob moves", [&] { setParam (processor, "attackEnvAmp", 0.9f); }, "Stored 3 *" },
        { "list picks 1", [&] { combo.itemPicked (1); }, "Stored 1" },
        { "a wire changes", [&] { setParam (processor, "EFFECTCONN0-1", 1.0f - rawValue (processor, "EFFECTCONN0-1")); }, "Stored 1 *" },
        { "host applies 1", [&] { processor.setCurrentProgram (1); }, "Stored 1" },
    };
    for (const auto& step : steps)
    {
        step.act();
        settle (processor);
        EXPECT_EQ (combo.getText(), step.shown) << step.what;
        // The expected text doubles as the expected flag: "Stored 3 *" means modified, "Stored 3"
        // means not.
        EXPECT_EQ (processor.programEdits.isModified(), juce::String (step.shown).endsWith ("*")) << step.what;
    }
}

TEST (PresetModified, RestoredStateShowsItsProgramAndMark)
{
    for (const bool edited : { false, true })
    {
        EditorRig rig (3);
        auto& saved = *rig.processor;
        rig.presetBar().presetCombo.itemPicked (2);
        settle (saved);
        if (edited)
            setParam (saved, "cutoff", 0.2f);
        // Brings the edit into the tree and the mark up to date before the state is saved.
        settle (saved);
        const auto state = saveState (saved);
        rig.closeEditor();

        VornaSynthAudioProcessor restored;
        restored.setStateInformation (state.getData(), (int) state.getSize());
        runPendingMessages();
        EXPECT_EQ (restored.getCurrentProgram(), 2) << edited;
        EXPECT_EQ (restored.programEdits.isModified(), edited);

        // Built after the state was restored, so the bar must read program and mark from the
        // processor instead of hearing them change. Declared after the processor, it is also
        // destroyed before it.
        std::unique_ptr<juce::AudioProcessorEditor> editor (restored.createEditor());
        auto& bar = *dynamic_cast<VornaSynthAudioProcessorEditor&> (*editor).controlPanel;
        EXPECT_EQ (bar.presetCombo.getText(), edited ? "Stored 2 *" : "Stored 2");

        // Unedited, the restored sound is the program's: an edit now marks it.
        setParam (restored, "cutoff", 0.6f);
        settle (restored);
        EXPECT_EQ (bar.presetCombo.getText(), "Stored 2 *") << edited;
    }
}

TEST (PresetModified, StateOfAnotherVersionOrWithoutProgramShowsNone)
{
    EditorRig rig (3);
    auto& processor = *rig.processor;
    processor.setCurrentProgram (2);
    settle (processor);

    // One valid state serves all rounds and only its program attribute changes, so a different
    // result can only come from that attribute.
    auto xml = processor.treeState.copyState().createXml();
    ASSERT_NE (xml, nullptr);
    // Covers a state without the attribute, a number beyond the three stored presets and a
    // negative one. All must end at program 0 with no text in the list.
    for (const juce::String program : { "", "99", "-4" })
    {
        if (program.isEmpty())
            xml->removeAttribute ("program");
        else
            xml->setAttribute ("program", program);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*xml, block);

        processor.setStateInformation (block.getData(), (int) block.getSize());
        settle (processor);
        EXPECT_EQ (processor.getCurrentProgram(), 0) << program;
        EXPECT_EQ (rig.presetBar().presetCombo.getText(), "") << program;
    }
}
