// The chorus, phaser and reverb are JUCE's algorithms in our own code, so that they can tell what
// they hold and rest. They must sound as JUCE's classes do: the same samples for the same settings,
// glides and block lengths. The reverb differs only where JUCE's tank would cycle for ever below
// -120 dBFS: ours falls silent there.

#include "EffectTestSignals.h"
#include "effects/Chorus.h"
#include "effects/Phaser.h"
#include "effects/ReverbTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace effect_test;

namespace
{
// One run of a modulation effect: the first settings apply to blocks that start before the middle
// of the signal, the second to the rest. Where both sets are equal, the run checks steady settings
// without a glide.
struct Case
{
    double sampleRate;
    int blockSize;
    // rate (Hz), depth, centre (ms for the chorus, Hz for the phaser), feedback, mix
    std::array<float, 5> first, second;
};

// Chorus and phaser cases: settings changed halfway, so the LFO rate, depth, feedback and mix glide.
const std::vector<Case> modulationCases {
    { 44100.0, 512, { 0.5f, 0.3f, 7.0f, 0.0f, 0.5f }, { 3.0f, 1.0f, 2.0f, 0.9f, 1.0f } },
    { 48000.0, 97, { 12.0f, 0.6f, 40.0f, -0.7f, 0.3f }, { 12.0f, 0.6f, 40.0f, -0.7f, 0.3f } },
    { 96000.0, 333, { 1.7f, 1.0f, 99.0f, 0.99f, 1.0f }, { 0.1f, 0.0f, 1.0f, -1.0f, 0.0f } },
};

// A pair of channels of equal length; render and largestDifference take the length from the left
// one and index the right one with it.
struct Stereo
{
    std::vector<float> left, right;
};

// Noise on the left and a sine on the right, so that swapped or mixed channels would show. The
// sine is always computed for 44100 Hz, so its pitch follows the rate of the case: at 96000 Hz it
// sounds at about 718 Hz. That is harmless, as both effects get the same samples.
Stereo testInput (int numSamples)
{
    return { noise (numSamples, 11), sine (330.0, 44100.0, numSamples, 0.7f) };
}

// Runs the input in blocks through an effect given as "apply settings" and "process a stereo block".
template <typename Settings, typename Process>
Stereo render (const Stereo& input, int blockSize, Settings&& settingsAt, Process&& process)
{
    // The effect works in place on this copy, so the same input can be rendered again through the
    // other effect.
    Stereo out = input;
    const auto total = (int) input.left.size();
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        // Settings are applied before each block with the index of its first sample, so a change
        // takes effect at a block boundary: with 88200 samples in blocks of 512, the first block
        // to get the second half's settings starts at 44544, not at 44100.
        settingsAt (start);
        // The audio block owns no samples; it refers to the output vectors through this array,
        // which has to live until process returns.
        float* channels[] { out.left.data() + start, out.right.data() + start };
        process (juce::dsp::AudioBlock<float> (channels, 2, (size_t) n));
    }
    return out;
}

// Runs over the length of a, so b must be at least as long.
float largestDifference (const Stereo& a, const Stereo& b)
{
    float largest = 0.0f;
    for (size_t i = 0; i < a.left.size(); ++i)
        largest = std::max ({ largest, std::abs (a.left[i] - b.left[i]), std::abs (a.right[i] - b.right[i]) });
    return largest;
}

// A template, because JUCE's class and ours have the same setters: both get the same values in the
// same order, which the exact comparison depends on.
template <typename Effect>
void setChorusLike (Effect& effect, const std::array<float, 5>& s)
{
    effect.setRate (s[0]);
    effect.setDepth (s[1]);
    effect.setCentreDelay (s[2]);
    effect.setFeedback (s[3]);
    effect.setMix (s[4]);
}

template <typename Effect>
void setPhaserLike (Effect& effect, const std::array<float, 5>& s, double sampleRate)
{
    effect.setRate (s[0]);
    effect.setDepth (s[1]);
    // The shared table gives the centre in the chorus's milliseconds; times 50 it becomes a useful
    // frequency for the phaser, so 7 turns into 350 Hz. The cap at 0.45 of the sample rate keeps
    // the centre below half the sample rate.
    effect.setCentreFrequency (std::min (s[2] * 50.0f, (float) sampleRate * 0.45f));
    effect.setFeedback (s[3]);
    effect.setMix (s[4]);
}

constexpr double seconds = 2.0;
} // namespace

TEST (JuceEquivalentEffects, TheChorusGivesTheSamplesOfJucesChorus)
{
    for (const auto& c : modulationCases)
    {
        const int total = (int) (seconds * c.sampleRate);
        const auto input = testInput (total);
        const juce::dsp::ProcessSpec spec { c.sampleRate, (juce::uint32) c.blockSize, 2 };

        juce::dsp::Chorus<float> theirs;
        Chorus ours;
        // Both objects go through the same sequence, settings before prepare, so their smoothed
        // values start out alike.
        setChorusLike (theirs, c.first);
        setChorusLike (ours, c.first);
        theirs.prepare (spec);
        ours.prepare (spec);

        const auto expected = render (input, c.blockSize, [&] (int at) { setChorusLike (theirs, at < total / 2 ? c.first : c.second); },
                                      [&] (juce::dsp::AudioBlock<float> b) { theirs.process (juce::dsp::ProcessContextReplacing<float> (b)); });
        const auto actual = render (input, c.blockSize, [&] (int at) { setChorusLike (ours, at < total / 2 ? c.first : c.second); },
                                    [&] (juce::dsp::AudioBlock<float> b) { ours.process (b); });

        // Two silent outputs would also be equal, so the reference must be heard before the
        // comparison means anything.
        EXPECT_GT (peakAbs (expected.left, 0, expected.left.size()), 0.1f);
        // Exact equality is intended: a different order of floating-point operations in our code
        // could already fail here.
        EXPECT_EQ (largestDifference (actual, expected), 0.0f) << c.sampleRate << " Hz, blocks of " << c.blockSize;
    }
}

TEST (JuceEquivalentEffects, ThePhaserGivesTheSamplesOfJucesPhaser)
{
    for (const auto& c : modulationCases)
    {
        const int total = (int) (seconds * c.sampleRate);
        const auto input = testInput (total);
        const juce::dsp::ProcessSpec spec { c.sampleRate, (juce::uint32) c.blockSize, 2 };

        juce::dsp::Phaser<float> theirs;
        Phaser ours;
        theirs.prepare (spec);
        ours.prepare (spec);
        // Unlike the chorus, the phaser gets its settings after prepare, once it knows the sample
        // rate, and the reset that follows makes both start from these settings with cleared
        // state.
        setPhaserLike (theirs, c.first, c.sampleRate);
        setPhaserLike (ours, c.first, c.sampleRate);
        theirs.reset();
        ours.reset();

        // A generic lambda, so that one rule for the switch at the middle serves both classes.
        const auto settings = [&] (auto& effect, int at) { setPhaserLike (effect, at < total / 2 ? c.first : c.second, c.sampleRate); };
        const auto expected = render (input, c.blockSize, [&] (int at) { settings (theirs, at); },
                                      [&] (juce::dsp::AudioBlock<float> b) { theirs.process (juce::dsp::ProcessContextReplacing<float> (b)); });
        const auto actual = render (input, c.blockSize, [&] (int at) { settings (ours, at); },
                                    [&] (juce::dsp::AudioBlock<float> b) { ours.process (b); });

        EXPECT_GT (peakAbs (expected.left, 0, expected.left.size()), 0.1f);
        EXPECT_EQ (largestDifference (actual, expected), 0.0f) << c.sampleRate << " Hz, blocks of " << c.blockSize;
    }
}

TEST (JuceEquivalentEffects, TheReverbSoundsAsJucesUntilItsTailFallsSilent)
{
    struct ReverbCase
    {
        double sampleRate;
        ReverbTank::Settings settings;
    };
    const std::vector<ReverbCase> cases {
        { 44100.0, {} },
        { 48000.0, { 0.6f, 0.2f, 1.0f, 0.0f, 1.0f } },
        { 22050.0, { 0.9f, 0.7f, 0.6f, 0.5f, 0.3f } },
        { 96000.0, { 0.2f, 1.0f, 0.33f, 1.0f, 0.0f } },
    };
    // The tail is this long because our tank has to decay all the way to silence within it, at the
    // largest room size too.
    constexpr double burstSeconds = 0.5, tailSeconds = 40.0;

    for (const auto& c : cases)
    {
        const int burst = (int) (burstSeconds * c.sampleRate);
        const int total = (int) ((burstSeconds + tailSeconds) * c.sampleRate);
        auto input = testInput (total);
        // Cuts the input to a half-second burst followed by exact zeros, so that whatever sounds
        // later comes from the tank alone.
        std::fill (input.left.begin() + burst, input.left.end(), 0.0f);
        std::fill (input.right.begin() + burst, input.right.end(), 0.0f);

        juce::Reverb theirs;
        // The last parameter is JUCE's freeze mode; at 0 the tail decays instead of being held.
        theirs.setParameters ({ c.settings.roomSize, c.settings.damping, c.settings.wetLevel, c.settings.dryLevel, c.settings.width, 0.0f });
        theirs.setSampleRate (c.sampleRate);
        ReverbTank ours;
        ours.setSettings (c.settings);
        ours.setSampleRate (c.sampleRate);

        constexpr int blockSize = 512;
        const auto expected = render (input, blockSize, [] (int) {}, [&] (juce::dsp::AudioBlock<float> b) {
            theirs.processStereo (b.getChannelPointer (0), b.getChannelPointer (1), (int) b.getNumSamples());
        });
        const auto actual = render (input, blockSize, [] (int) {}, [&] (juce::dsp::AudioBlock<float> b) {
            ours.processStereo (b.getChannelPointer (0), b.getChannelPointer (1), (int) b.getNumSamples());
        });

        // The same samples while the tail is well above the tank's floor.
        const Stereo head { { expected.left.begin(), expected.left.begin() + 2 * burst },
                            { expected.right.begin(), expected.right.begin() + 2 * burst } };
        // Twice the burst is the first second: the burst itself and the first half second of the
        // tail.
        const Stereo oursHead { { actual.left.begin(), actual.left.begin() + 2 * burst },
                                { actual.right.begin(), actual.right.begin() + 2 * burst } };
        EXPECT_EQ (largestDifference (oursHead, head), 0.0f) << c.sampleRate << " Hz";
        // Over the whole length the outputs may part, but by less than 1.0e-5, which is -100 dB
        // relative to full scale.
        EXPECT_LT (largestDifference (actual, expected), 1.0e-5f) << "below -100 dBFS at " << c.sampleRate << " Hz";

        // The last second: JUCE's tank still cycles, ours is silent and says so.
        const auto lastSecond = (size_t) (total - (int) c.sampleRate);
        // Shows that the reference really is still sounding here; otherwise the silence of our
        // tank would prove nothing about the difference between the two.
        EXPECT_GT (peakAbs (expected.left, lastSecond, expected.left.size()), 0.0f) << c.sampleRate << " Hz";
        EXPECT_EQ (peakAbs (actual.left, lastSecond, actual.left.size()), 0.0f) << c.sampleRate << " Hz";
        EXPECT_EQ (peakAbs (actual.right, lastSecond, actual.right.size()), 0.0f) << c.sampleRate << " Hz";
        EXPECT_TRUE (ours.isQuiet());
    }
}

namespace
{
// Lets the chorus pass over a stretch of time without processing audio. The group is new for each
// call and goes to skip first; advancing it afterwards by the same number of samples moves the LFO
// on as if the stretch had been played.
void rest (Chorus& chorus, int numSamples)
{
    PhaseGroup lfoPhases;
    chorus.skip (numSamples, lfoPhases);
    lfoPhases.advance (numSamples);
}

// As for the chorus, but the phaser also needs land once the phases have been advanced; it must
// come last.
void rest (Phaser& phaser, int numSamples)
{
    PhaseGroup lfoPhases;
    phaser.skip (numSamples, lfoPhases);
    lfoPhases.advance (numSamples);
    phaser.land();
}

// A burst, silence until the effect is quiet and its glides have ended, then `restBlocks` blocks
// either skipped (resting) or processed, then a second burst: returns the second burst's output.
template <typename Effect>
Stereo secondBurst (Effect& effect, bool resting, double sampleRate, int restBlocks)
{
    juce::ScopedNoDenormals noDenormals; // as in the processor: tails end in zeros
    constexpr int blockSize = 100; // not a multiple of the phaser's four samples per cutoff
    // At 44100 Hz this is 8820 samples, so render ends each burst with a short block of 20.
    const int burst = (int) (0.2 * sampleRate);
    const auto input = testInput (burst);
    const Stereo silence { std::vector<float> ((size_t) blockSize), std::vector<float> ((size_t) blockSize) };
    const auto process = [&] (juce::dsp::AudioBlock<float> b) { effect.process (b); };

    render (input, blockSize, [] (int) {}, process);
    // 661 blocks, just under 1.5 s. The same silent block can be used throughout because render
    // processes a copy of it.
    for (int b = 0; b < (int) (1.5 * sampleRate) / blockSize; ++b)
        render (silence, blockSize, [] (int) {}, process);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return
    // one.
    EXPECT_TRUE (effect.isQuiet()) << "quiet 1.5 s after the burst";

    for (int b = 0; b < restBlocks; ++b)
    {
        if (resting)
            rest (effect, blockSize);
        else
            render (silence, blockSize, [] (int) {}, process);
    }
    // Only the second burst is returned: its samples depend on where the LFO stands after the
    // pause, so a phase lost or gained while resting shows up here.
    return render (input, blockSize, [] (int) {}, process);
}
} // namespace

TEST (JuceEquivalentEffects, AChorusOrPhaserThatRestedPlaysAsOneThatRan)
{
    constexpr double sampleRate = 44100.0;
    const juce::dsp::ProcessSpec spec { sampleRate, 256, 2 };
    // Pauses of 100, 700 and 50000 samples. The longest is about 1.1 s, in which the LFOs of both
    // effects pass through more than two full cycles.
    for (const int restBlocks : { 1, 7, 500 })
    {
        // Each call builds a new effect, so the rested and the running one share the same history
        // up to the pause.
        const auto chorusAfter = [&] (bool resting) {
            Chorus chorus;
            setChorusLike (chorus, { 2.3f, 0.8f, 9.0f, 0.4f, 0.7f });
            chorus.prepare (spec);
            return secondBurst (chorus, resting, sampleRate, restBlocks);
        };
        const auto phaserAfter = [&] (bool resting) {
            Phaser phaser;
            phaser.prepare (spec);
            setPhaserLike (phaser, { 3.1f, 0.9f, 30.0f, 0.6f, 0.8f }, sampleRate);
            phaser.reset();
            return secondBurst (phaser, resting, sampleRate, restBlocks);
        };

        // A small tolerance instead of equality leaves room for rounding, since a rested phase
        // moves on in larger steps than one that runs sample by sample.
        EXPECT_LE (largestDifference (chorusAfter (true), chorusAfter (false)), 1.0e-6f) << restBlocks << " blocks";
        EXPECT_LE (largestDifference (phaserAfter (true), phaserAfter (false)), 1.0e-6f) << restBlocks << " blocks";
    }
}

TEST (JuceEquivalentEffects, AChorusOrPhaserHoldsSoundUntilItsMemoryIsQuiet)
{
    juce::ScopedNoDenormals noDenormals; // as in the processor: tails end in zeros
    const juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    Chorus chorus;
    Phaser phaser;
    chorus.prepare (spec);
    phaser.prepare (spec);
    // A freshly prepared effect holds nothing, so it must count as quiet before it has processed a
    // block.
    EXPECT_TRUE (chorus.isQuiet());
    EXPECT_TRUE (phaser.isQuiet());

    // One click at the end of a block: the chorus holds it in its line for the line's length, the
    // phaser in its stages.
    Stereo click { std::vector<float> (512, 0.0f), std::vector<float> (512, 0.0f) };
    // With the click on the last sample the block ends before the effect has had time to play it
    // out, so the sound is still inside when isQuiet is asked.
    click.left.back() = click.right.back() = 1.0f;
    const Stereo silence { std::vector<float> (44100, 0.0f), std::vector<float> (44100, 0.0f) };
    const auto runChorus = [&] (juce::dsp::AudioBlock<float> b) { chorus.process (b); };
    const auto runPhaser = [&] (juce::dsp::AudioBlock<float> b) { phaser.process (b); };

    // The rendered output is dropped; what matters is the state the effect keeps from one render
    // to the next.
    render (click, 512, [] (int) {}, runChorus);
    render (click, 512, [] (int) {}, runPhaser);
    // An effect that judged by its input or by most of its last output block could already report
    // quiet here and be rested too early, cutting off the delayed click.
    EXPECT_FALSE (chorus.isQuiet());
    EXPECT_FALSE (phaser.isQuiet());

    render (silence, 512, [] (int) {}, runChorus);
    render (silence, 512, [] (int) {}, runPhaser);
    EXPECT_TRUE (chorus.isQuiet()) << "a second of silence outlasts the line";
    EXPECT_TRUE (phaser.isQuiet());
}
