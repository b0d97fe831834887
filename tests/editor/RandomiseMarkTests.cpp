/*
 * Tests the marks that choose which knobs take part in randomising. Test knobs are placed in the
 * real editor, one panel directly inside it and one inside its control panel, and named after
 * made-up parameters. A Ctrl-click adds a knob's name to the processor's randomizeFilterList, and
 * the tests compare that list with the marks the knobs themselves show, after flipping and after
 * clearing.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/controls/MySlider.h"

#include <algorithm>
#include <iterator>

using namespace vorna::test;

namespace
{
// Knobs the way a synth panel holds them: named after their parameters, inside a child of the editor.
struct KnobPanel : public juce::Component
{
    KnobPanel (VornaSynthAudioProcessor& processor, std::initializer_list<const char*> ids)
    {
        for (const auto* id : ids)
        {
            auto* knob = knobs.add (new MySlider (processor));
            addAndMakeVisible (knob);
            // The name is what a marked knob puts into randomizeFilterList, so it has to be set
            // before the knob is marked.
            knob->setName (id);
        }
    }

    // Gives the names in the order the knobs were created, not the order they were marked, so
    // callers sort before comparing.
    std::vector<juce::String> marked() const
    {
        std::vector<juce::String> names;
        for (auto* knob : knobs)
            if (knob->isSelectedForRandomise())
                names.push_back (knob->getName());
        return names;
    }

    juce::OwnedArray<MySlider> knobs;
};

// Takes its argument by value, so the caller's list keeps its order.
std::vector<juce::String> sorted (std::vector<juce::String> ids)
{
    std::sort (ids.begin(), ids.end());
    return ids;
}

// The ids of the test knobs among ids; the editor's own panels mark their knobs alongside.
std::vector<juce::String> testKnobIds (const std::vector<juce::String>& ids)
{
    std::vector<juce::String> ours;
    std::copy_if (ids.begin(), ids.end(), std::back_inserter (ours), [] (const juce::String& id) { return id.startsWith ("test"); });
    return sorted (ours);
}

struct RandomiseMarks : public ::testing::Test
{
    RandomiseMarks()
    {
        rig.editor->addAndMakeVisible (panel);
        // Placed one level deeper than the other panel, so flipping and clearing have to search
        // below the editor's direct children to reach it.
        rig.editor->controlPanel->addAndMakeVisible (nested);
    }

    ~RandomiseMarks() override
    {
        // The panels belong to the fixture, not to the editor, so they are detached while both
        // sides still exist.
        rig.editor->removeChildComponent (&panel);
        rig.editor->controlPanel->removeChildComponent (&nested);
    }

    void markWithCtrlClick (MySlider& knob)
    {
        // Held only for this block; the key must be up again for the tests that check what happens
        // without it.
        const ScopedModifiers ctrl (juce::ModifierKeys::ctrlModifier);
        knob.set_for_randomisation();
    }

    std::vector<juce::String> allMarked() const
    {
        auto names = panel.marked();
        for (const auto& name : nested.marked())
            names.push_back (name);
        return sorted (names);
    }

    // The rig must stay the first member: both panels are built with its processor, and as members
    // are destroyed in reverse order, the knobs go before the processor they refer to.
    EditorRig rig { 1 };
    KnobPanel panel { *rig.processor, { "testCutoff", "testQ", "testAttack" } };
    KnobPanel nested { *rig.processor, { "testRate" } };
};
} // namespace

TEST_F (RandomiseMarks, CtrlOnTheTitleFlipsTheMarkOfEveryKnob)
{
    markWithCtrlClick (*panel.knobs[0]);
    ASSERT_EQ (rig.processor->randomizeFilterList, std::vector<juce::String> { "testCutoff" });

    rig.editor->toggleRandomiseMarks();
    EXPECT_EQ (allMarked(), std::vector<juce::String> { "testCutoff" }) << "without Ctrl nothing flips";

    {
        const ScopedModifiers ctrl (juce::ModifierKeys::ctrlModifier);
        rig.editor->toggleRandomiseMarks();
    }
    // Of the four test knobs only testCutoff was marked, so the other three are marked now. They
    // are listed in sorted order, as both helpers return them.
    const std::vector<juce::String> flipped { "testAttack", "testQ", "testRate" };
    EXPECT_EQ (allMarked(), flipped);
    EXPECT_EQ (testKnobIds (rig.processor->randomizeFilterList), flipped);
}

TEST_F (RandomiseMarks, ShiftRandomizeClearsEveryMarkAndRandomisesNothing)
{
    markWithCtrlClick (*panel.knobs[0]);
    markWithCtrlClick (*panel.knobs[2]);
    markWithCtrlClick (*nested.knobs[0]);
    ASSERT_EQ (rig.processor->randomizeFilterList.size(), 3u);
    // Taken with three knobs marked, so a Shift-click that randomised them before clearing would
    // change these values.
    const auto sound = allRawValues (*rig.processor);

    {
        const ScopedModifiers shift (juce::ModifierKeys::shiftModifier);
        rig.editor->controlPanel->randomizeClicked();
    }

    EXPECT_TRUE (rig.processor->randomizeFilterList.empty());
    EXPECT_TRUE (allMarked().empty());
    EXPECT_EQ (allRawValues (*rig.processor), sound);

    // The marks are gone by now, so this also shows that an empty list does not stop the button
    // from randomising.
    rig.editor->controlPanel->randomizeClicked();
    EXPECT_NE (allRawValues (*rig.processor), sound) << "without Shift the button randomises";
}
