/*
 * Checks chosen entries of the wave tables, then the oscillator that reads them. get_nextSample
 * first moves the phase, counted in table entries from 0 up to 1024, and then reads the wave
 * there; tests therefore set or read osc.phase around a call and work out the value it must give.
 * Corrections near the jumps of saw and square are compared with their formula. The last tests
 * push the frequency past the sample rate, where the phase must still wrap into range.
 */
#include "voice/OscWaves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The tables come first because the oscillator is given a pointer to them, and members are built
// in this order and destroyed in reverse.
struct OscFixture : ::testing::Test
{
    WaveTableList tables;
    OscWaves osc { &tables };
};

using WaveTables = OscFixture;
using Oscillator = OscFixture;

constexpr double n = WaveTableList::tableSize;
} // namespace

TEST_F (WaveTables, HoldTheFourSingleCycles)
{
    for (const auto& table : tables.tables)
        EXPECT_EQ (table.size(), WaveTableList::tableSize);

    // The saw climbs by 2 / 1024 per entry, so entry 1023 stops one step short of 1. The last
    // three cases ask for an index or table out of range, which must read as 0.
    struct Entry { int table; int index; double value; };
    const Entry entries[] = {
        { WaveTableList::sine, 0, 0.0 },         { WaveTableList::sine, 256, 1.0 },
        { WaveTableList::sine, 768, -1.0 },      { WaveTableList::saw, 0, -1.0 },
        { WaveTableList::saw, 512, 0.0 },        { WaveTableList::saw, 1023, 1.0 - 2.0 / n },
        { WaveTableList::triangle, 0, 1.0 },     { WaveTableList::triangle, 256, 0.0 },
        { WaveTableList::triangle, 512, -1.0 },  { WaveTableList::triangle, 1023, 1.0 - 4.0 / n },
        { WaveTableList::square, 0, 1.0 },       { WaveTableList::square, 511, 1.0 },
        { WaveTableList::square, 512, -1.0 },    { WaveTableList::square, 1023, -1.0 },
        { WaveTableList::sine, -1, 0.0 },        { WaveTableList::square, 1024, 0.0 },
        { 4, 0, 0.0 },
    };
    for (const auto& e : entries)
        EXPECT_NEAR (tables.valueAt (e.table, e.index), e.value, 1.0e-12) << e.table << "[" << e.index << "]";
}

TEST_F (Oscillator, ZeroFrequencyHoldsThePhaseWithoutCorrection)
{
    // The fraction 0.25 sets apart waves that interpolate from waves that do not: sine and
    // triangle mix entries 100 and 101 by 0.75 and 0.25, saw and square take entry 100 as it is.
    osc.phase = 100.25;
    struct Case { int wave; double expected; };
    const Case cases[] = {
        { OscWaves::sine, 0.75 * std::sin (2 * M_PI * 100 / n) + 0.25 * std::sin (2 * M_PI * 101 / n) },
        { OscWaves::saw, 2.0 * 100 / n - 1.0 },
        { OscWaves::triangle, 0.75 * tables.valueAt (2, 100) + 0.25 * tables.valueAt (2, 101) },
        { OscWaves::square, 1.0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (osc.get_nextSample (0.0, c.wave), c.expected, 1.0e-6) << c.wave;
        EXPECT_EQ (osc.phase, 100.25);
    }
}

TEST_F (Oscillator, NegativeFrequencyRunsBackwardsAndWrapsUncorrected)
{
    osc.phase = 1.0;
    const auto twoEntriesBack = -2.0 * osc.sampleRate / n;

    // Phase 1 less 2 wraps to 1023, and the next call goes on to 1021, where the saw is 2 * 1021 /
    // 1024 - 1 = 1 - 6 / 1024.
    EXPECT_DOUBLE_EQ (osc.get_nextSample (twoEntriesBack, OscWaves::saw), 1.0 - 2.0 / n);
    EXPECT_NEAR (osc.phase, n - 1.0, 1.0e-9);
    EXPECT_DOUBLE_EQ (osc.get_nextSample (twoEntriesBack, OscWaves::saw), 1.0 - 6.0 / n);
    EXPECT_NEAR (osc.phase, n - 3.0, 1.0e-9);
}

// Saw at 1000 Hz / 44100 Hz: the bare table value, raised by (1 - x)^2 just after the wrap and
// lowered by (x + 1)^2 just before it.
TEST_F (Oscillator, SawPolyBlepAroundTheWrap)
{
    const auto dt = 1000.0 / 44100.0;
    int afterWrap = 0, beforeWrap = 0;

    for (int i = 0; i < 441; ++i)
    {
        const auto out = osc.get_nextSample (1000.0, OscWaves::saw);
        const auto t = osc.phase / n;
        const auto bare = tables.valueAt (WaveTableList::saw, static_cast<int> (osc.phase));

        if (t < dt)
        {
            // A quarter of a step past the wrap, t / dt = 0.25, the saw is raised by 0.75 squared,
            // 0.5625.
            EXPECT_NEAR (out, bare + std::pow (1.0 - t / dt, 2.0), 1.0e-12);
            ++afterWrap;
        }
        else if (t > 1.0 - dt)
        {
            EXPECT_NEAR (out, bare - std::pow ((t - 1.0) / dt + 1.0, 2.0), 1.0e-12);
            ++beforeWrap;
        }
        else
        {
            EXPECT_EQ (out, bare);
        }
    }
    EXPECT_GE (afterWrap, 9); // one per cycle, ten cycles
    EXPECT_GE (beforeWrap, 9);
}

TEST_F (Oscillator, SquareEdgesCarryOppositeCorrections)
{
    const auto inc = 1000.0 * n / osc.sampleRate;

    // Landing 0.3 of a step past the edge gives a correction of 0.7 squared: 0.51 after the rise,
    // -0.51 after the fall. The quarter points lie about eleven steps from an edge and stay exact.
    osc.phase = n - inc + 0.3 * inc; // the next sample lands just after phase 0
    const auto afterRise = osc.get_nextSample (1000.0, OscWaves::square);
    osc.phase = n / 2 - inc + 0.3 * inc; // just after phase 0.5
    const auto afterFall = osc.get_nextSample (1000.0, OscWaves::square);
    osc.phase = n / 4 - inc;
    const auto midHigh = osc.get_nextSample (1000.0, OscWaves::square);
    osc.phase = 3 * n / 4 - inc;
    const auto midLow = osc.get_nextSample (1000.0, OscWaves::square);

    EXPECT_NEAR (afterRise, 1.0 - 0.7 * 0.7, 1.0e-9);
    EXPECT_NEAR (afterFall, -1.0 + 0.7 * 0.7, 1.0e-9);
    EXPECT_EQ (midHigh, 1.0);
    EXPECT_EQ (midLow, -1.0);
}

TEST_F (Oscillator, NoiseStaysWithinAnEighthOfFullScale)
{
    double lowest = 1.0, highest = -1.0, sum = 0.0;
    const auto phaseBefore = osc.phase;
    for (int i = 0; i < 100000; ++i)
    {
        const auto v = osc.get_nextSample (440.0, OscWaves::noise);
        ASSERT_GE (v, -0.125);
        ASSERT_LT (v, 0.125);
        lowest = std::min (lowest, v);
        highest = std::max (highest, v);
        sum += v;
    }
    EXPECT_LT (lowest, -0.12);
    EXPECT_GT (highest, 0.12);
    // With an even spread over this range the mean of 100000 samples typically strays by about
    // 0.0002, so 0.002 leaves wide room.
    EXPECT_NEAR (sum / 100000, 0.0, 0.002);
    EXPECT_NE (osc.phase, phaseBefore); // noise still advances the phase
}

// Any frequency, however far beyond the sample rate, keeps the phase in range and every wave
// within its usual peak, including rapid swings such as strong FM produces.
TEST_F (Oscillator, StaysBoundedForExtremeFrequencies)
{
    const double peaks[] = { 1.0, 1.0, 1.0, 1.0, 0.125 };
    const auto r = osc.sampleRate;
    // Infinity and NaN come last, and the random swings follow on the same oscillator, so a phase
    // they had spoiled would show in the later checks.
    const double frequencies[] = { 0.3 * r, 0.5 * r, 0.7 * r, r - 1.0, r, r + 1.0, 2.5 * r, 1000.3 * r, 3.0e9,
                                   -0.7 * r, -r, -2.5 * r, -3.0e9, std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN() };
    juce::Random random (7);

    for (int wave = 0; wave < 5; ++wave)
    {
        SCOPED_TRACE (wave);
        double worst = 0.0;
        // An ASSERT inside the lambda returns from the lambda only, so after a failure the loops
        // go on with the next sample.
        auto check = [&] (double frequency)
        {
            const auto v = osc.get_nextSample (frequency, wave);
            ASSERT_TRUE (std::isfinite (v));
            ASSERT_TRUE (osc.phase >= 0.0 && osc.phase < n) << osc.phase;
            worst = std::max (worst, std::abs (v));
        };

        for (const auto f : frequencies)
            for (int i = 0; i < 3000; ++i)
                check (f);
        for (int i = 0; i < 200000; ++i)
            check ((random.nextDouble() * 10.0 - 5.0) * r);

        EXPECT_LE (worst, peaks[wave] + 1.0e-9);
    }
}

TEST_F (Oscillator, AboveTheSampleRateSoundsLikeItsAlias)
{
    // The extra sample rate adds 1024 entries per step, a whole turn, so both phases stay together
    // apart from rounding.
    OscWaves alias (&tables);
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR (osc.get_nextSample (osc.sampleRate + 1000.0, OscWaves::sine),
                     alias.get_nextSample (1000.0, OscWaves::sine), 1.0e-6);
}
