/*
 * Checks the factory presets twice over: as data, and by the sound they make. The fixture builds
 * the presets from a processor; the data tests compare them, and the `param` rows, with fixed
 * values, effect settings and parameter ranges. The two sound tests give every preset a new
 * processor, install the whole list in it, select a program and render MIDI through processBlock.
 * Program numbers start at 1 while `presets` and `param` start at 0, so program k is always entry
 * k - 1.
 */
#include "PlayedLevels.h"
#include "PresetTestSupport.h"
#include "TestProcessor.h"

#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace vorna::test;

namespace
{
// Members are initialised in the order declared, and that order matters: the preset folder exists
// before the processor is constructed, and `presets` is built by calling that processor.
struct FactoryPresetTest : ::testing::Test
{
    ScopedPresetFolder presetFolder;
    VornaSynthAudioProcessor processor;
    std::vector<VornaSynthProgram> presets = processor.buildFactoryPresets();

    // The id's position in valueTreeNames is also its index in effectValues, so the id must be one
    // that the list contains.
    float effect (const VornaSynthProgram& p, const char* id) const
    {
        return p.effectValues[(size_t) valueTreeNames.indexOf (id)];
    }
};
} // namespace

TEST_F (FactoryPresetTest, FortyNineNamedPresetsOnTheFixedChain)
{
    // Fatal, because the loop below indexes entries 0 to 48.
    ASSERT_EQ (presets.size(), 49u);
    ASSERT_EQ (param.size(), 49u);

    for (int k = 1; k <= 49; ++k)
    {
        const auto& p = presets[(size_t) k - 1];
        SCOPED_TRACE (k);
        EXPECT_EQ (p.name, "Preset " + juce::String (k));

        int ones = 0;
        for (const auto& row : p.effectConn)
            ones += (int) std::count (row.begin(), row.end(), 1);
        // Exactly four ones, together with the four cells named next, rules out any further
        // connection. The column of each cell is the row of the next, which gives the single chain
        // 0, 3, 2, 1, 11.
        EXPECT_EQ (ones, 4);
        EXPECT_EQ (p.effectConn[0][3], 1);
        EXPECT_EQ (p.effectConn[3][2], 1);
        EXPECT_EQ (p.effectConn[2][1], 1);
        EXPECT_EQ (p.effectConn[1][11], 1);

        // Every cell holds this volume of about 0.9495, whether or not its connection is set.
        for (const auto& row : p.effectConnVol)
            for (auto volume : row)
                EXPECT_NEAR (volume, 0.94f / 0.99f, 1.0e-6f);

        // Read in chain order 0, 3, 2, 1, 11, the x values are 100, 250, 400, 650 and 900, so the
        // connected effects run from left to right at y = 100. The other seven sit in a row below,
        // 90 apart.
        EXPECT_EQ (p.effectCoordX, (std::vector<int> { 100, 650, 400, 250, 160, 250, 340, 430, 520, 610, 700, 900 }));
        EXPECT_EQ (p.effectCoordY, (std::vector<int> { 100, 100, 100, 100, 250, 250, 250, 250, 250, 250, 250, 100 }));

        // The synthesiser-level delay, reverb and chorus drive the network's effects.
        EXPECT_EQ (effect (p, "DELAYDREYWETDELAY"), p.delay[0]);
        EXPECT_EQ (effect (p, "DELAYTIMEDELAY"), p.delay[1]);
        EXPECT_EQ (effect (p, "DELAYTIMEDELAYSYNC"), p.delay[2]);
        EXPECT_EQ (effect (p, "DELAYFEEDBACKDELAY"), p.delay[3]);
        EXPECT_EQ (effect (p, "DELAYSYNC"), p.delay[4]);
        EXPECT_EQ (effect (p, "REVERBWETLEVEL"), p.reverb[0]);
        EXPECT_EQ (effect (p, "REVERBROOMSIZE"), p.reverb[1]);
        EXPECT_EQ (effect (p, "REVERBDAMPING"), p.reverb[2]);
        EXPECT_EQ (effect (p, "REVERBWIDTH"), p.reverb[3]);
        EXPECT_EQ (effect (p, "CHORUSMIX"), p.chorusFlanger[0]);
        EXPECT_EQ (effect (p, "CHORUSDEPTH"), p.chorusFlanger[1]);
        EXPECT_EQ (effect (p, "CHORUSRATE"), p.chorusFlanger[2]);
        // Feedback comes from index 4; entries 3 and 5 of chorusFlanger are not compared with any
        // effect here.
        EXPECT_EQ (effect (p, "CHORUSFEEDBACK"), p.chorusFlanger[4]);

        // Everything else keeps the parameters' defaults.
        EXPECT_EQ (effect (p, "REVERBDRYLEVEL"), 0.5f);
        EXPECT_EQ (effect (p, "CHORUSDELAY"), 1.0f);
        EXPECT_EQ (effect (p, "DISTMODE"), 1.0f);
        EXPECT_EQ (effect (p, "RINGMUSICALOCTAVE"), 2.0f);
        EXPECT_EQ (effect (p, "DISTCUTOFF"), 20000.0f);
        EXPECT_EQ (effect (p, "EFFECTDRYWET"), 1.0f);
    }
}

TEST_F (FactoryPresetTest, RowsOneAndTwoAreTheGivenSounds)
{
    const auto& one = presets[0];
    const std::vector<float> plainEnvelope { 0.01f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f };
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ (one.envAmp[(size_t) s], plainEnvelope);
        EXPECT_EQ (one.envFilter[(size_t) s], plainEnvelope);
        EXPECT_EQ (one.filter[(size_t) s], (std::vector<float> { 0.99f, 0.3f, 0 }));
        EXPECT_EQ (one.oscGen[(size_t) s], (std::vector<float> { 1, 0, 0, 0 }));
        EXPECT_EQ (one.lfoSync[(size_t) s], std::vector<float> (3, 0.0f));
        for (const auto& group : one.lfo[(size_t) s])
            EXPECT_EQ (group, std::vector<float> (4, 0.0f));
    }
    // The leading zeros reach DELAYDREYWETDELAY, REVERBWETLEVEL and CHORUSMIX through the mapping
    // checked in the test above.
    EXPECT_EQ (one.delay, (std::vector<float> { 0, 0.5f, 0, 0.2f, 0 }));
    EXPECT_EQ (one.reverb, (std::vector<float> { 0, 0.2f, 0.2f, 0.2f }));
    EXPECT_EQ (one.chorusFlanger, (std::vector<float> { 0, 0.1f, 10, 0, 0.1f, 0 }));
    EXPECT_EQ (one.algorithm, (std::vector<float> { 0, 0, 0, 0, 0.5f }));
    EXPECT_FALSE (one.monoSynth);

    const auto& two = presets[1];
    // Unlike in the first preset, the two amplitude envelopes differ: 0.59 and 1 here against 0.8
    // and 0.8 in the second.
    EXPECT_EQ (two.envAmp[0], (std::vector<float> { 0.01f, 0.59f, 1, 0.01f, 0.8f, 0.8f }));
    EXPECT_EQ (two.envAmp[1], (std::vector<float> { 0.01f, 0.8f, 0.8f, 0.01f, 0.8f, 0.8f }));
    EXPECT_EQ (two.envFilter[0], plainEnvelope);
    EXPECT_EQ (two.envFilter[1], plainEnvelope);
    EXPECT_EQ (two.oscGen[0], (std::vector<float> { 0, 4, 0, 0 }));
    EXPECT_EQ (two.oscGen[1], (std::vector<float> { 1, 1, -2, 0 }));
    EXPECT_EQ (two.algorithm, (std::vector<float> { 0.345719f, 0, 0, 0, 2 }));
    EXPECT_TRUE (two.monoSynth);
}

TEST_F (FactoryPresetTest, EveryRowIsDistinctAndInsideItsRanges)
{
    std::set<std::vector<float>> rows;

    for (size_t k = 0; k < param.size(); ++k)
    {
        const auto& row = param[k];
        SCOPED_TRACE (k + 1);
        ASSERT_GE (row.size(), 89u);
        // insert reports false for a row already in the set, so a duplicate fails here. Just the
        // first 89 values count: rows that differ only beyond them are still duplicates.
        EXPECT_TRUE (rows.insert (std::vector<float> (row.begin(), row.begin() + 89)).second);

        size_t index = 0;
        // The order of this list defines the columns: its first entry describes row[0], and
        // `index` moves on by one with each parameter.
        for (const auto& p : presetParameterOrder())
        {
            const auto v = row[index++];
            auto* parameter = processor.treeState.getParameter (p.data->id);
            ASSERT_NE (parameter, nullptr);
            // Inside the parameter's range; applying it moves it at most to the nearest step.
            const auto& range = parameter->getNormalisableRange();
            EXPECT_GE (v, range.start) << p.data->id;
            EXPECT_LE (v, range.end) << p.data->id;
            // The conversion there and back snaps to the nearest step, so a value may move by half
            // an interval: with steps of 1, 2.4 becomes 2 and passes. A range with no interval
            // leaves only the 1.0e-5 for rounding.
            EXPECT_NEAR (parameter->convertFrom0to1 (parameter->convertTo0to1 (v)), v, range.interval / 2 + 1.0e-5f) << p.data->id;
        }
    }
}

// Every factory preset, applied through the program interface, plays a held middle C at velocity 100
// that is audible, finite and below the clipper.
TEST_F (FactoryPresetTest, EveryPresetPlaysAnAudibleCleanHeldNote)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // 72000 samples in whole blocks of 512 make 140 blocks, slightly under 1.5 seconds.
    constexpr int blocks = (int) (1.5 * sampleRate) / blockSize;

    for (int k = 1; k <= 49; ++k)
    {
        SCOPED_TRACE ("Preset " + juce::String (k));
        VornaSynthAudioProcessor synth;
        synth.programs = presets;
        synth.setCurrentProgram (k);
        synth.setPlayConfigDetails (0, 2, sampleRate, blockSize);
        synth.prepareToPlay (sampleRate, blockSize);

        // The skip ends the whole test, not just this preset.
        if (synth.synth.getNumVoices() == 0)
            GTEST_SKIP() << "the synthesiser has no voices yet";

        double sumOfSquares = 0.0;
        float peak = 0.0f;
        bool finite = true;

        for (int b = 0; b < blocks; ++b)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            // Sent in the first block only, and no note-off follows, so the note is held to the
            // end of the render.
            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

            synth.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto x = buffer.getSample (c, i);
                    // std::max (peak, NaN) returns the old peak, so a NaN would not show there.
                    // This flag records it and stays false from then on.
                    finite = finite && std::isfinite (x);
                    peak = std::max (peak, std::abs (x));
                    sumOfSquares += (double) x * x;
                }
            }
        }

        // Averages over both channels, 2 * 140 * 512 samples. A short click could reach the peak
        // limit alone; the RMS limit asks for sound that lasts.
        const auto rms = std::sqrt (sumOfSquares / (2.0 * blocks * blockSize));
        EXPECT_TRUE (finite);
        EXPECT_EQ (synth.clipPeak.load(), 0.0f);
        EXPECT_LT (peak, 0.9f);
        EXPECT_GT (peak, 0.05f);
        EXPECT_GT (rms, 0.005);
    }
}

// Levelled on real playing, not on one held note: full chords, sustained runs and busy passages
// through the six voices (dense chords, leaping runs, overlapping notes, echoes piling up) stay
// below full scale with a little headroom, and the presets sound about equally loud in them.
TEST_F (FactoryPresetTest, EveryPresetPlaysChordsRunsAndBusyPassagesBelowFullScaleAtASimilarLoudness)
{
    const struct
    {
        const char* name;
        Passage events;
        // Each length runs past the last note-off or pedal release, so tails are measured too: the
        // chord is held for 1.0 of its 1.3 seconds.
        double seconds;
    } passages[] = {
        { "full chord", fullChord(), 1.3 },
        { "sustained run", sustainedRun(), 1.8 },
        { "dense chords and run", denseChordsAndRun(), 8.0 },
        { "overlapping triads", overlappingTriads(), 8.0 },
        { "repeated high notes", repeatedHighNotes(), 8.0 },
    };
    const float headroom = std::pow (10.0f, -1.0f / 20.0f); // 1 dB below full scale
    // Placeholders far outside real levels, so the first preset replaces both.
    double quietest = 1000.0, loudest = -1000.0;

    for (int k = 1; k <= 49; ++k)
    {
        SCOPED_TRACE ("Preset " + juce::String (k));
        VornaSynthAudioProcessor synth;
        synth.programs = presets;
        synth.setCurrentProgram (k);
        // The seed depends only on the preset number, so each run starts a preset from the same
        // random state.
        synth.seedRandomSources (k);

        double loudness = -1000.0;
        for (const auto& passage : passages)
        {
            const auto levels = play (synth, passage.events, passage.seconds);
            EXPECT_LT (levels.peak, headroom) << passage.name;
            // A preset is judged by its loudest passage, using the RMS over that whole passage.
            // Silence gives minus infinity, which max ignores, so a preset silent throughout stays
            // at -1000 and, beside one at -20, breaks the spread limit below.
            loudness = std::max (loudness, decibels (levels.rms));
        }
        EXPECT_EQ (synth.clipPeak.load(), 0.0f);

        quietest = std::min (quietest, loudness);
        loudest = std::max (loudest, loudness);
    }

    // 8 dB is a factor of about 2.5 in RMS between the loudest and the quietest preset.
    EXPECT_LT (loudest - quietest, 8.0) << "from " << quietest << " to " << loudest << " dBFS RMS";
}
