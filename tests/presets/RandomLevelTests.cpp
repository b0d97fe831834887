#include "PlayedLevels.h"
#include "PresetTestSupport.h"
#include "TestProcessor.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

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

/** RMS in dBFS of a six-note chord at velocity 127 held for one second, over that second: the
    measure the factory presets' loudness and the random sounds' spread are compared on. */
double chordLoudness (VornaSynthAudioProcessor& synth) { return decibels (play (synth, fullChord (1.0), 1.0).rms); }

/** The quietest and loudest factory program (Init and the 49 presets) on chordLoudness. */
std::pair<double, double> factoryLoudnessRange()
{
    VornaSynthAudioProcessor synth;
    const auto presets = synth.buildFactoryPresets();
    synth.programs = presets;
    double quietest = 1000.0, loudest = -1000.0;
    for (int k = 0; k <= (int) presets.size(); ++k)
    {
        synth.setCurrentProgram (k);
        synth.seedRandomSources (k);
        const auto loudness = chordLoudness (synth);
        quietest = std::min (quietest, loudness);
        loudest = std::max (loudest, loudness);
    }
    return { quietest, loudest };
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

// Random sounds spread over the factory presets' loudness: their median lies inside the presets'
// range and 19 in 20 sounds do, and no chord at full velocity reaches the clipper. Sounds whose
// draws left them nearly silent are drawn again where they are heard, so few stay below.
TEST (RandomSoundLevel, RandomChordsSpreadWithinTheFactoryPresetsLoudness)
{
    ScopedPresetFolder presetFolder;
    const auto [quietest, loudest] = factoryLoudnessRange();
    std::vector<double> loudness;

    for (int seed = 1; seed <= 40; ++seed)
    {
        VornaSynthAudioProcessor synth;
        juce::Random random (seed);
        synth.randomizeParam (random);
        synth.seedRandomSources (seed);
        const auto levels = play (synth, fullChord (1.0), 1.3);
        EXPECT_EQ (synth.clipPeak.load(), 0.0f) << "seed " << seed;
        EXPECT_LT (levels.peak, 1.0f) << "seed " << seed;
        loudness.push_back (chordLoudness (synth));
    }

    std::sort (loudness.begin(), loudness.end());
    const auto median = loudness[loudness.size() / 2];
    EXPECT_GE (median, quietest);
    EXPECT_LE (median, loudest);
    const auto inside = std::count_if (loudness.begin(), loudness.end(),
                                       [q = quietest, l = loudest] (double x) { return x >= q && x <= l; });
    EXPECT_GE (inside * 20, (long) loudness.size() * 19)
        << inside << " of " << loudness.size() << " inside " << quietest << " to " << loudest << " dBFS; quietest "
        << loudness.front() << ", loudest " << loudness.back();
}

// Drawing quiet values again never touches a marked knob, however quiet its value leaves the sound.
TEST (RandomSoundLevel, MarkedKnobsKeepTheirValuesWhenAQuietSoundIsDrawnAgain)
{
    ScopedPresetFolder presetFolder;
    const std::pair<const char*, float> marked[] = {
        { "volumeosc1", 0.02f },     { "volumeosc2", 0.02f },       { "attackEnvAmp", 4.5f },
        { "sustainEnvAmp2", 0.1f },  { "envGainEnvAmp", 0.05f },    { "cutoff", 0.01f },
        { "ftype2", 1.0f },          { "cutoff2", 0.9f },           { "attackEnvFlter", 4.0f },
    };

    for (int seed = 1; seed <= 6; ++seed)
    {
        VornaSynthAudioProcessor synth;
        std::vector<float> kept;
        for (const auto& [id, value] : marked)
        {
            setParam (synth, id, value);
            synth.addRandomizeFilter (id, true);
            kept.push_back (rawValue (synth, id));
        }

        juce::Random random (seed);
        synth.randomizeParam (random);

        for (size_t k = 0; k < std::size (marked); ++k)
            EXPECT_EQ (rawValue (synth, marked[k].first), kept[k]) << marked[k].first << ", seed " << seed;
    }
}

// The level probe, redraws included, stays short enough for a button press on the message thread.
TEST (RandomSoundLevel, LevellingARandomSoundTakesUnderThreeQuartersOfASecond)
{
    ScopedPresetFolder presetFolder;
    VornaSynthAudioProcessor synth;
    double slowest = 0.0;
    for (int seed = 1; seed <= 30; ++seed)
    {
        juce::Random random (seed);
        const auto start = std::chrono::steady_clock::now();
        synth.randomizeParam (random);
        slowest = std::max (slowest, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
    EXPECT_LT (slowest, 0.75 * timeBoundScale) << "slowest of 30 randomisations, in s";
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

// The master volume follows what the listener hears: a network that passes the voices at a fifth of
// their level gets a sound levelled on its output, not on the voices before it.
TEST (RandomSoundLevel, ASoundIsLevelledOnTheOutputOfItsEffectsNetwork)
{
    ScopedPresetFolder presetFolder;
    const auto [quietest, loudest] = factoryLoudnessRange();
    int inside = 0;
    for (int seed = 1; seed <= 10; ++seed)
    {
        VornaSynthAudioProcessor synth;
        setParam (synth, "PAREFFECTCONNVOL0-11", 0.2f);
        juce::Random random (seed);
        synth.randomizeParam (random);
        synth.seedRandomSources (seed);
        const auto loudness = chordLoudness (synth);
        inside += loudness >= quietest && loudness <= loudest ? 1 : 0;
    }
    EXPECT_GE (inside, 9) << "of 10 inside " << quietest << " to " << loudest << " dBFS";
}

// Sounds whose spikes (a resonant filter pinged by a stepping cutoff LFO, deep FM) stand 30 dB and
// more above their body get those values drawn again, so the body reaches the presets' loudness
// without the spikes clipping.
TEST (RandomSoundLevel, SpikySoundsAreTamedUntilTheirBodyReachesThePresetsLoudness)
{
    ScopedPresetFolder presetFolder;
    const auto [quietest, loudest] = factoryLoudnessRange();
    for (const int seed : { 14, 61, 142, 148 })
    {
        VornaSynthAudioProcessor synth;
        juce::Random random (seed);
        synth.randomizeParam (random);
        synth.seedRandomSources (seed);
        const auto levels = play (synth, fullChord (1.0), 1.0);
        EXPECT_GE (decibels (levels.rms), quietest) << "seed " << seed;
        EXPECT_LT (levels.peak, 1.0f) << "seed " << seed;
    }
}
