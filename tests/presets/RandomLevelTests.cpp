#include "PlayedLevels.h"
#include "PresetTestSupport.h"
#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vorna::test;

namespace
{
// Long enough for the slowest amplitude envelope (5 s attack, 2 s decay) to reach its sustain.
constexpr double heldSeconds = 7.5;

Levels playRandomSound (int seed, const std::vector<juce::String>& marked = {})
{
    VornaSynthAudioProcessor synth;
    for (const auto& id : marked)
        synth.addRandomizeFilter (id, true);
    juce::Random random (seed);
    synth.randomizeParam (random);
    synth.seedRandomSources (seed);
    const auto levels = play (synth, fullChord (heldSeconds), heldSeconds + 0.5);
    EXPECT_EQ (synth.clipPeak.load(), 0.0f) << "seed " << seed;
    return levels;
}
} // namespace

// A random sound comes out at about the factory presets' level: the six-note chord at full velocity
// never reaches the clipper, and almost every sound is clearly audible.
TEST (RandomSoundLevel, ChordsOfRandomSoundsStayBelowFullScaleAtPresetLoudness)
{
    ScopedPresetFolder presetFolder;
    const float headroom = std::pow (10.0f, -1.0f / 20.0f);
    std::vector<double> loudness;

    for (int seed = 1; seed <= 40; ++seed)
    {
        const auto chord = playRandomSound (seed);
        EXPECT_LT (chord.peak, headroom) << "seed " << seed;
        loudness.push_back (decibels (chord.loudest));
    }

    std::sort (loudness.begin(), loudness.end());
    const auto median = loudness[loudness.size() / 2];
    EXPECT_GT (median, -24.0);
    EXPECT_LT (median, -14.0);
    const auto quiet = std::count_if (loudness.begin(), loudness.end(), [] (double l) { return l < -30.0; });
    EXPECT_LE (quiet, 8) << "of " << loudness.size() << " sounds below -30 dBFS";
}

// A marked master volume is the user's: the randomiser neither levels it nor returns it to 0.5.
TEST (RandomSoundLevel, AMarkedMasterVolumeIsNotLevelled)
{
    ScopedPresetFolder presetFolder;
    for (const float master : { 0.05f, 1.7f })
    {
        VornaSynthAudioProcessor synth;
        setParam (synth, "volumegen", master);
        synth.addRandomizeFilter ("volumegen", true);
        juce::Random random (3);
        synth.randomizeParam (random);
        EXPECT_EQ (rawValue (synth, "volumegen"), master);
    }
}
