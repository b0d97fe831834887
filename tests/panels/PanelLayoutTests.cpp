/*
 * Fixed rectangles pin two sets of drawing helpers: PanelLayout, which places knobs inside a group
 * from its size and the knob's index, and WaveShapes, which builds the outline of a waveform. Both
 * are called directly with sizes, so no panel is created.
 */
#include "editor/synth/PanelLayout.h"
#include "editor/displays/WaveShapes.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    using R = juce::Rectangle<int>;

    TEST (PanelLayout, KnobRowsOfTheGroupsInTheirEditorSizes)
    {
        // An oscillator group (184 x 131, four 38-pixel knobs) and an envelope group (286 x 131, six).
        const std::array oscillator { R (7, 58, 38, 38), R (48, 58, 38, 38), R (89, 58, 38, 38), R (130, 58, 38, 38) };
        // Knobs advance by 41 pixels, which is the 38-pixel frame and a gap of 3.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (PanelLayout::groupKnob (i, 4, 184, 131, 38), oscillator[(size_t) i]) << "knob " << i;
        EXPECT_EQ (PanelLayout::groupKnob (0, 6, 286, 131, 38), R (6, 58, 38, 38));
        // From x = 6 to 231 are five steps of 45 pixels, so the wider group spreads its six knobs
        // further apart.
        EXPECT_EQ (PanelLayout::groupKnob (5, 6, 286, 131, 38), R (231, 58, 38, 38));

        const std::array filter { R (25, 58, 32, 32), R (76, 58, 32, 32), R (127, 58, 32, 32) };
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (PanelLayout::filterKnob (i, 184, 131, 32), filter[(size_t) i]) << "knob " << i;

        // The free and the synced rate share one place.
        const std::array lfo { R (22, 30, 32, 32), R (22, 30, 32, 32), R (73, 30, 32, 32), R (124, 30, 32, 32) };
        // Knobs 0 and 1 both stand at x = 22. The next ones follow in steps of 51 pixels, as in
        // the filter group.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (PanelLayout::lfoKnob (i, 184, 101, 32), lfo[(size_t) i]) << "knob " << i;
    }

    TEST (PanelLayout, DelayKnobsNarrowTheirGapInANarrowGroup)
    {
        struct Case { int width, knob; R expected; };
        // Knobs 1 and 2 share the middle place. The step is 55 pixels at width 200 (26, 81, 136)
        // and shrinks to 26 at width 100 (7, 33, 59), while the knob keeps its width of 32.
        const std::array cases {
            Case { 200, 0, R (26, 20, 32, 64) }, Case { 200, 1, R (81, 20, 32, 64) },
            Case { 200, 2, R (81, 20, 32, 64) }, Case { 200, 3, R (136, 20, 32, 64) },
            Case { 100, 0, R (7, 20, 32, 64) },  Case { 100, 1, R (33, 20, 32, 64) },
            Case { 100, 3, R (59, 20, 32, 64) },
        };
        for (const auto& c : cases)
            EXPECT_EQ (PanelLayout::delayKnob (c.knob, c.width, 100, 32), c.expected) << "width " << c.width << " knob " << c.knob;

        // The zero-sized legacy group lays out without faults.
        EXPECT_EQ (PanelLayout::delayKnob (3, 0, 0, 32).getWidth(), 32);
        // Without any height the row starts at the top and not at a negative y.
        EXPECT_EQ (PanelLayout::groupKnob (2, 4, 0, 0, 38).getY(), 0);
    }

    TEST (WaveShapes, EachWaveSpansItsBandAndTheSecondSitsOnePixelLower)
    {
        // Zeros will do here, because noise is the shape of type 4 only with kind 0, and that pair
        // is not among these cases.
        const std::array<float, WaveShapes::numNoisePoints> noise {};
        using F = juce::Rectangle<float>;
        // Type 4 needs the kind to be told apart: kind 1 is the LFOs' inverse saw. At height 80
        // the band runs from 10 to 70, hence bounds 60 high, and index 1 moves the whole wave down
        // to 11.
        struct Case { int type, kind, index; F bounds; };
        const std::array cases {
            Case { 1, 0, 0, F (0, 10, 100, 60) },   // saw between h/8 and 7h/8
            Case { 1, 0, 1, F (0, 11, 100, 60) },
            Case { 2, 1, 0, F (0, 10, 100, 60) },   // triangle
            Case { 3, 0, 0, F (0, 10, 100, 60) },   // square
            Case { 4, 1, 0, F (0, 10, 100, 60) },   // the LFOs' inverse saw
        };
        for (const auto& c : cases)
            EXPECT_EQ (WaveShapes::path (c.type, c.kind, c.index, 100, 80, noise.data()).getBounds(), c.bounds)
                << "type " << c.type << " kind " << c.kind << " index " << c.index;

        const auto sine = WaveShapes::path (0, 0, 0, 100, 80, noise.data());
        // The sine ends on the middle line at the right edge. Its top is checked with a small
        // tolerance, unlike the exact bounds of the straight-edged waves.
        EXPECT_EQ (sine.getCurrentPosition(), juce::Point<float> (100.0f, 40.0f));
        EXPECT_NEAR (sine.getBounds().getY(), 10.0f, 0.01f);

        // A type beyond the known waves gives an empty path.
        EXPECT_TRUE (WaveShapes::path (5, 0, 0, 100, 80, noise.data()).isEmpty());
    }

    TEST (WaveShapes, NoiseStaysInTheMiddleQuarterOfTheHeight)
    {
        std::array<float, WaveShapes::numNoisePoints> noise {};
        // The values repeat from 0 to 6/7 and so stay below 1.
        for (size_t k = 0; k < noise.size(); ++k)
            noise[k] = (float) (k % 7) / 7.0f;
        const auto bounds = WaveShapes::path (4, 0, 0, 150, 80, noise.data()).getBounds();
        // A quarter of 80 is 20 pixels, centred on y = 40: from 30 to 50.
        EXPECT_GE (bounds.getY(), 30.0f);
        EXPECT_LE (bounds.getBottom(), 50.0f);
        EXPECT_EQ (bounds.getX(), 0.0f);
        EXPECT_EQ (bounds.getRight(), 148.0f);  // the last of 75 points, 74 * 150 / 75
    }
}
