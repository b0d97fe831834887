/*
 * Worked cases pin the arithmetic behind an envelope display: four ratios become breakpoints in
 * pixels, a press picks the segment it grabs, and a drag becomes a new level or time. The
 * functions take plain numbers, so no component or processor is set up.
 */
#include "editor/displays/EnvelopeGeometry.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    using namespace EnvelopeGeometry;
    using P = juce::Point<int>;

    TEST (EnvelopeGeometry, BreakpointsFromTheRatios)
    {
        // In the third case the attack ends at 0.5 * 50 = 25 and the decay 0.4 * 50 = 20 further
        // on, at 45. The level is 90 - 0.5 * 80 = 50, and the release ends at 150 + 0.2 * 50 =
        // 160. Fractions are dropped: an attack of 0.002 gives 0.1 pixels and lands on 0.
        struct Case { double a, d, s, r; P attack, decay, sustainEnd, releaseEnd; };
        // 200 x 90: a quarter width is 50, the sustain level runs from y = 10 (s = 1) to 90 (s = 0).
        const std::array cases {
            Case { 0.0, 0.0, 1.0, 0.0, { 0, 0 }, { 0, 10 }, { 150, 10 }, { 150, 90 } },
            Case { 1.0, 1.0, 0.0, 1.0, { 50, 0 }, { 100, 90 }, { 150, 90 }, { 200, 90 } },
            Case { 0.5, 0.4, 0.5, 0.2, { 25, 0 }, { 45, 50 }, { 150, 50 }, { 160, 90 } },
            Case { 0.002, 0.4, 0.8, 0.16, { 0, 0 }, { 20, 26 }, { 150, 26 }, { 158, 90 } },
        };
        for (const auto& c : cases)
        {
            const auto points = breakpoints (c.a, c.d, c.s, c.r, 200, 90);
            EXPECT_EQ (points.attack, c.attack);
            EXPECT_EQ (points.decay, c.decay);
            EXPECT_EQ (points.sustainEnd, c.sustainEnd);
            EXPECT_EQ (points.releaseEnd, c.releaseEnd) << "a " << c.a << " d " << c.d << " s " << c.s << " r " << c.r;
        }
    }

    TEST (EnvelopeGeometry, APressGrabsTheNearestSegment)
    {
        const Breakpoints points { { 20, 0 }, { 60, 40 }, { 150, 40 }, { 170, 90 } };
        // Only the horizontal distance to the attack, decay and release points counts. At x = 115
        // decay and release are both 55 away and the earlier wins; at 116 release is nearer, 54
        // against 56. The sustain's end at 150 is closer still but cannot be grabbed.
        struct Case { int x; Segment previous, expected; };
        const std::array cases {
            Case { 0, release, attack },      Case { 39, release, attack },   Case { 40, release, attack }, // a tie keeps the earlier
            Case { 41, attack, decay },       Case { 100, attack, decay },    Case { 115, attack, decay },
            Case { 116, attack, release },    Case { 400, decay, release },
            // More than 999 pixels from the attack still finds the nearest breakpoint within 1000.
            Case { 1100, attack, release },
        };
        for (const auto& c : cases)
            EXPECT_EQ (grabbedSegment (c.x, points, c.previous), c.expected) << "x " << c.x;

        // Nothing within reach: the previous segment stays.
        EXPECT_EQ (grabbedSegment (5000, points, decay), decay);
    }

    TEST (EnvelopeGeometry, DragsRaiseTheSustainAndLengthenSegments)
    {
        // Screen y grows downwards, so a negative drag raises the level: -45 of 90 pixels adds
        // half of the maximum 1.0.
        EXPECT_DOUBLE_EQ (sustainAfterDrag (0.5, -45.0f, 1.0, 90), 1.0);  // up by half the height
        EXPECT_DOUBLE_EQ (sustainAfterDrag (0.5, 9.0f, 1.0, 90), 0.4);
        EXPECT_DOUBLE_EQ (timeAfterDrag (0.5, 50.0f, 5.0, 200), 5.5);      // a quarter width: one maximum
        EXPECT_DOUBLE_EQ (timeAfterDrag (1.0, -20.0f, 2.0, 200), 0.2);
        // A component without size returns the old value, where a plain division would be by zero.
        EXPECT_DOUBLE_EQ (sustainAfterDrag (0.5, 9.0f, 1.0, 0), 0.5);
        EXPECT_DOUBLE_EQ (timeAfterDrag (0.5, 9.0f, 5.0, 0), 0.5);
    }
}
