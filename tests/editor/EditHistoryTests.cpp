// Undo and redo of what the user did in the windows; host automation stays out of the history.

#include "EditorTestSupport.h"

#include "editor/synth/ControlPanel.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// The pointer from getParameter is dereferenced unchecked, so id has to be a parameter the
// processor's tree knows; an unknown one gives null there. The reference belongs to the processor
// and must not outlive the rig that holds it.
juce::RangedAudioParameter& param (VornaSynthAudioProcessor& processor, const char* id)
{
    return *processor.treeState.getParameter (id);
}

/** What a control does while the user moves it: a gesture around one or more values. */
void gesture (juce::RangedAudioParameter& p, std::initializer_list<float> values)
{
    p.beginChangeGesture();
    for (const auto v : values)
        p.setValueNotifyingHost (v);
    p.endChangeGesture();
}
} // namespace

TEST (EditHistory, EachGestureIsOneStepAndUndoRedoWalkTheSteps)
{
    EditorRig rig (3);
    auto& processor = *rig.processor;
    auto& history = *processor.editHistory;
    auto& cutoff = param (processor, "cutoff");
    auto& q = param (processor, "q");
    // Read before the first edit, because the undo rows below must come back to these normalised
    // values.
    const auto cutoffStart = cutoff.getValue();
    const auto qStart = q.getValue();

    EXPECT_FALSE (history.canUndo());
    gesture (cutoff, { 0.2f, 0.3f, 0.4f }); // one drag, many values
    gesture (q, { 0.7f });

    struct Step
    {
        const char* what;
        // A pointer to member lets one table mix undo and redo. The loop ignores the returned bool
        // and judges each row by the values and the two flags.
        bool (EditHistory::*action)();
        float cutoff, q;
        bool canUndo, canRedo;
    };
    // The rows form one sequence: each starts from the state the row before it left, so their
    // order matters. With the two gestures above as steps, two undos reach the start, a third must
    // change neither values nor flags, and two redos bring back 0.4 and then 0.7.
    const Step steps[] = {
        { "undo the resonance", &EditHistory::undo, 0.4f, qStart, true, true },
        { "undo the drag", &EditHistory::undo, cutoffStart, qStart, false, true },
        { "nothing left to undo", &EditHistory::undo, cutoffStart, qStart, false, true },
        { "redo the drag", &EditHistory::redo, 0.4f, qStart, true, true },
        { "redo the resonance", &EditHistory::redo, 0.4f, 0.7f, true, false },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        (history.*s.action)();
        // values land on the parameters' steps
        EXPECT_NEAR (cutoff.getValue(), s.cutoff, 1.0e-4f);
        // The tolerance is wider here than for the cutoff: 0.7 may settle on a nearby step of the
        // parameter, up to 0.01 away.
        EXPECT_NEAR (q.getValue(), s.q, 1.0e-2f);
        EXPECT_EQ (history.canUndo(), s.canUndo);
        EXPECT_EQ (history.canRedo(), s.canRedo);
    }

    // A new edit after an undo drops what could have been redone.
    history.undo();
    gesture (cutoff, { 0.9f });
    EXPECT_FALSE (history.canRedo());
    history.undo();
    // The undo before the 0.9 gesture took back the resonance and left the cutoff at 0.4. Coming
    // back to 0.4, not to cutoffStart, shows that the first drag is still a step of its own under
    // the new one.
    EXPECT_NEAR (cutoff.getValue(), 0.4f, 1.0e-4f);
}

TEST (EditHistory, OverlappingGesturesOfOneDragAreOneStep)
{
    // The envelope display moves sustain and a time together.
    EditorRig rig (3);
    auto& processor = *rig.processor;
    auto& sustain = param (processor, "sustainEnvAmp");
    auto& attack = param (processor, "attackEnvAmp");
    const auto sustainStart = sustain.getValue(), attackStart = attack.getValue();

    // The gestures interleave: sustain closes while attack is still open. The step may end only
    // once no gesture is open, otherwise the single undo below would restore just one of the two
    // values.
    sustain.beginChangeGesture();
    attack.beginChangeGesture();
    sustain.setValueNotifyingHost (0.3f);
    attack.setValueNotifyingHost (0.6f);
    sustain.endChangeGesture();
    attack.endChangeGesture();

    processor.editHistory->undo();
    EXPECT_EQ (sustain.getValue(), sustainStart);
    EXPECT_EQ (attack.getValue(), attackStart);
    EXPECT_FALSE (processor.editHistory->canUndo());

    // The filter display holds a gesture from press to release while each move reaches the
    // parameter as a gesture of its own through the knob's attachment.
    auto& cutoff = param (processor, "cutoff");
    const auto cutoffStart = cutoff.getValue();
    cutoff.beginChangeGesture();
    // Each pass opens and closes an inner gesture inside the outer one. If an inner end closed the
    // step, the undo below would stop at 0.6 instead of cutoffStart.
    for (const auto v : { 0.5f, 0.6f, 0.7f })
        gesture (cutoff, { v });
    cutoff.endChangeGesture();
    processor.editHistory->undo();
    EXPECT_EQ (cutoff.getValue(), cutoffStart);
    EXPECT_FALSE (processor.editHistory->canUndo()) << "the drag was one step";
}

TEST (EditHistory, HostAutomationIsNotRecorded)
{
    EditorRig rig (3);
    auto& processor = *rig.processor;
    auto& cutoff = param (processor, "cutoff");
    auto& fm = param (processor, "fm");

    fm.setValueNotifyingHost (0.5f); // automation: no gesture on the plug-in's side
    // setValueNotifyingHost also tells the listeners about the change, while setValue just stores
    // it. Without a gesture around it, neither may create a step.
    cutoff.setValue (0.25f);
    EXPECT_FALSE (processor.editHistory->canUndo());

    gesture (cutoff, { 0.6f });
    // This arrives after the recorded step. Undo therefore has to put back just what the gesture
    // changed: the cutoff returns to the automated 0.25 it had when the gesture began, and fm
    // keeps 0.8. Restoring a snapshot of all parameters would fail here.
    fm.setValueNotifyingHost (0.8f);
    processor.editHistory->undo();
    EXPECT_NEAR (cutoff.getValue(), 0.25f, 1.0e-4f);
    EXPECT_NEAR (fm.getValue(), 0.8f, 1.0e-4f) << "the automated value stays";
}

TEST (EditHistory, RandomiseAndPresetLoadsFromThePresetBarAreSteps)
{
    EditorRig rig (3);
    auto& processor = *rig.processor;
    auto& bar = rig.presetBar();
    const auto initial = allRawValues (processor);

    bar.presetPicked (2);
    const auto preset2 = allRawValues (processor);
    // If the preset changed nothing, the comparisons after undo would pass without proving
    // anything, so the test stops here.
    ASSERT_NE (preset2, initial);

    bar.randomizeClicked();
    const auto randomised = allRawValues (processor);
    ASSERT_NE (randomised, preset2);

    bar.undoClicked();
    EXPECT_EQ (allRawValues (processor), preset2);
    bar.undoClicked();
    EXPECT_EQ (allRawValues (processor), initial);
    EXPECT_TRUE (processor.matrixChanged.load()) << "the network follows the restored wiring";
    bar.redoClicked();
    bar.redoClicked();
    EXPECT_EQ (allRawValues (processor), randomised);
}

TEST (EditHistory, CtrlZAndCtrlShiftZInTheWindow)
{
    EditorRig rig (3);
    auto& processor = *rig.processor;
    auto& cutoff = param (processor, "cutoff");
    const auto start = cutoff.getValue();
    gesture (cutoff, { 0.5f });

    // commandModifier means Ctrl on Windows and Linux and Cmd on macOS, so the same key press
    // serves each platform.
    const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress redoKey ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
    EXPECT_TRUE (rig.editor->keyPressed (undoKey));
    EXPECT_EQ (cutoff.getValue(), start);
    EXPECT_TRUE (rig.editor->keyPressed (redoKey));
    EXPECT_NEAR (cutoff.getValue(), 0.5f, 1.0e-4f);
    // Without the modifier the editor must return false, which tells JUCE the key was not used and
    // may be offered elsewhere.
    EXPECT_FALSE (rig.editor->keyPressed (juce::KeyPress ('z')));
}

TEST (EditHistory, UndoButtonsSitInTheMonoRowWithoutMovingAnything)
{
    EditorRig rig (3);
    auto& bar = rig.presetBar();
    // The mono switch spans x 10 to 247 and y 0 to 32, so both buttons lie inside its bounds: undo
    // from 163 to 203, redo from 207 to 247.
    EXPECT_EQ (bar.monoButton.getBounds(), juce::Rectangle<int> (10, 0, 237, 32));
    EXPECT_EQ (bar.randomizeButton.getBounds(), juce::Rectangle<int> (138, 100, 109, 24));
    EXPECT_EQ (bar.redoButton.getBounds(), juce::Rectangle<int> (207, 4, 40, 24));
    EXPECT_EQ (bar.undoButton.getBounds(), juce::Rectangle<int> (163, 4, 40, 24));
    EXPECT_TRUE (bar.undoButton.isVisible());
    // clicks there reach the buttons, not the mono switch under them
    EXPECT_EQ (bar.getComponentAt (bar.undoButton.getBounds().getCentre()), &bar.undoButton);
}
