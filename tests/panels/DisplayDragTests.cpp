/*
 * Drives the envelope and filter displays with simulated mouse drags and checks the parameters,
 * the gestures the host sees and what must stay untouched. The button chooses the curve, left for
 * the first and right for the second, and the drag distance moves the knobs tied to that curve,
 * which limit the values to their ranges. Parameters change during the drag, while some
 * notifications and labels follow only when pending messages are run.
 */
#include "PanelTestSupport.h"
#include "editor/displays/ADSRGui.h"
#include "editor/displays/FilterFreqGui.h"
#include "editor/synth/FilterGUI.h"
#include "editor/synth/SlidersGroup.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
    constexpr auto left = juce::ModifierKeys::leftButtonModifier;
    constexpr auto right = juce::ModifierKeys::rightButtonModifier;

    struct EnvelopeDisplay : ::testing::Test
    {
        // The body runs after the members are built, so the knobs exist when these values arrive.
        // Envelope 2 gets values with room to move both ways, and envelope 1 keeps its defaults.
        EnvelopeDisplay()
        {
            display.setSize (286, 87);  // its place in the editor; the drawings are 276 x 77
            setParam (processor, "attackEnvAmp2", 0.5f);
            setParam (processor, "decayEnvAmp2", 1.0f);
            setParam (processor, "sustainEnvAmp2", 0.5f);
            setParam (processor, "releaseEnvAmp2", 1.0f);
        }

        float value (const char* id) { return rawValue (processor, id); }

        // Members are built in this order and destroyed in reverse: the folder is there before the
        // processor, and the display outlives the two groups that are given its address.
        ScopedPresetFolder folder;
        VornaSynthAudioProcessor processor;
        ADSRGui display;
        SliderGroup first { processor, envAmpParData[0], "ASDR Amp", &display, 0 };
        SliderGroup second { processor, envAmpParData[1], "ASDR Amp", &display, 1 };
    };

    TEST_F (EnvelopeDisplay, RightDragEditsTheSecondEnvelopeAsOneGesturePerParameter)
    {
        // Taken before the drag, so that the count further down can show that exactly two
        // parameters moved.
        const auto before = allRawValues (processor);
        GestureCounter host (processor);

        // Envelope 2's decay ends at x = 40 of its drawing, 5 pixels into the display.
        MouseGesture drag (display, { 45.0f, 40.0f }, right);
        EXPECT_EQ (display.getActive(), 1);
        EXPECT_EQ (display.getGrabbedSegment(), EnvelopeGeometry::decay);
        // The drag is split into two equal moves, so a single begin and end per parameter shows
        // that a gesture spans the whole drag, not each move. The distances are a tenth of the
        // display's width, 28.6 / 286, and a fifth of its height, 17.4 / 87.
        drag.dragTo ({ 59.3f, 31.3f });
        drag.dragTo ({ 73.6f, 22.6f });  // 28.6 right (0.8 s of decay), 17.4 up (0.2 of sustain)
        drag.release();

        EXPECT_NEAR (value ("decayEnvAmp2"), 1.8f, 0.011f);
        EXPECT_NEAR (value ("sustainEnvAmp2"), 0.7f, 0.011f);
        EXPECT_EQ (display.getActive(), -1);
        EXPECT_EQ (host.begun["decayEnvAmp2"], 1);
        EXPECT_EQ (host.ended["decayEnvAmp2"], 1);
        EXPECT_EQ (host.begun["sustainEnvAmp2"], 1);
        EXPECT_EQ (host.ended["sustainEnvAmp2"], 1);
        // No third parameter may have received a gesture.
        EXPECT_EQ (host.begun.size(), 2u);
        EXPECT_EQ (host.changesOutsideGestures, 0);

        // Nothing else moved, envelope 1 least of all.
        const auto after = allRawValues (processor);
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i] ? 1 : 0;
        EXPECT_EQ (changed, 2);
        runPendingMessages();  // the knobs' own notifications arrive late and change nothing more
        EXPECT_EQ (host.changesOutsideGestures, 0);
        EXPECT_NEAR (display.drawGui[1].d, 1.8 / 2.0, 1e-6);
    }

    TEST_F (EnvelopeDisplay, LeftDragEditsTheFirstEnvelopeAndClampsAtTheKnobsRange)
    {
        // Envelope 1 at its defaults: attack at x = 0, decay end at 27, release end at 218 of the drawing.
        MouseGesture drag (display, { 250.0f, 50.0f }, left);
        // The press at 250 is 245 in the drawing, to the right of the release end at 218, and
        // still grabs the release.
        EXPECT_EQ (display.getActive(), 0);
        EXPECT_EQ (display.getGrabbedSegment(), EnvelopeGeometry::release);
        drag.dragTo ({ 286.0f + 250.0f, -500.0f });  // far right and up: both reach their maxima
        drag.release();

        EXPECT_FLOAT_EQ (value ("releaseEnvAmp"), 5.0f);
        EXPECT_FLOAT_EQ (value ("sustainEnvAmp"), 1.0f);
        EXPECT_FLOAT_EQ (value ("releaseEnvAmp2"), 1.0f);

        // x = 6 is 1 in the drawing, next to the attack's end. The drag is purely vertical, so the
        // attack keeps its value while the sustain follows the height, as it does for the other
        // segments.
        MouseGesture press (display, { 6.0f, 50.0f }, left);
        EXPECT_EQ (display.getGrabbedSegment(), EnvelopeGeometry::attack);
        press.dragTo ({ 6.0f, 1000.0f });
        press.release();
        EXPECT_FLOAT_EQ (value ("sustainEnvAmp"), 0.1f);  // the sustain's minimum
        EXPECT_FLOAT_EQ (value ("attackEnvAmp"), 0.01f);
    }

    struct FilterDisplay : ::testing::Test
    {
        // With this size, 92 pixels are half the width and 43.5 half the height, which the drags
        // below rely on.
        FilterDisplay() { display.setSize (184, 87); }

        ScopedPresetFolder folder;
        VornaSynthAudioProcessor processor;
        // Declared before the two panels, which take a reference to it, so it is built first and
        // destroyed last.
        FilterFreqGui display;
        FilterGUI first { processor, 0, display };
        FilterGUI second { processor, 1, display };
    };

    TEST_F (FilterDisplay, AFullWidthDragRaisesTheCutoffByOneAndUpRaisesTheResonance)
    {
        // Both cutoffs get the same value, which the grid turns into 0.201, so the start value
        // also serves to show that the second one did not move.
        setParam (processor, "cutoff", 0.2f);
        setParam (processor, "cutoff2", 0.2f);
        const float start = rawValue (processor, "cutoff");  // on the 0.01 grid from 0.001
        GestureCounter host (processor);

        MouseGesture drag (display, { 10.0f, 60.0f }, left);
        drag.dragTo ({ 10.0f + 92.0f, 60.0f });  // half the width: +0.5
        EXPECT_NEAR (first.knobs[0]->getValue(), start + 0.5, 1e-6);
        // The distance counts from the press, not from the previous move: 184 pixels make +1, and
        // 1.201 is cut to 1.0.
        drag.dragTo ({ 10.0f + 184.0f, 60.0f - 43.5f });
        drag.release();

        EXPECT_FLOAT_EQ (rawValue (processor, "cutoff"), 1.0f);  // start + 1 clamped by the knob
        EXPECT_NEAR (rawValue (processor, "q"), 0.8f, 0.011f);
        EXPECT_FLOAT_EQ (rawValue (processor, "cutoff2"), start);
        EXPECT_EQ (host.begun["cutoff"], 1);
        EXPECT_EQ (host.ended["cutoff"], 1);
        EXPECT_EQ (host.begun["q"], 1);
        EXPECT_EQ (host.changesOutsideGestures, 0);
        // The label text is updated by a pending message, so it is read only after these have run.
        runPendingMessages();
        EXPECT_EQ (first.valueLabels[0]->getText(), "20000Hz");

        MouseGesture rightDrag (display, { 100.0f, 40.0f }, right);
        EXPECT_EQ (display.getActive(), 1);
        // 46 pixels left are a quarter of the width: 0.201 - 0.25 is below the range and ends at
        // 0.001.
        rightDrag.dragTo ({ 100.0f - 46.0f, 40.0f });
        rightDrag.release();
        EXPECT_NEAR (rawValue (processor, "cutoff2"), 0.001f, 1e-6f);  // clamped at the minimum
        EXPECT_EQ (host.begun["cutoff2"], 1);
    }
}
