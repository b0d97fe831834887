#include "VoiceTestRig.h"

#include "voice/SynthSound.h"
#include "voice/SynthVoice.h"
#include "voice/Wavefolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorna::test;

namespace
{
struct OtherSound : juce::SynthesiserSound
{
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

// Start of the first cycle, between two upward zero crossings, whose frequency exceeds `hz`.
double firstPeriodAbove (const std::vector<float>& x, double hz, double sampleRate)
{
    double previous = -1.0;
    for (size_t i = 1; i < x.size(); ++i)
    {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            const auto at = static_cast<double> (i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (previous >= 0.0 && sampleRate / (at - previous) > hz)
                return previous;
            previous = at;
        }
    }
    return -1.0;
}

int activeVoices (VornaSynthAudioProcessor& processor)
{
    int active = 0;
    for (int i = 0; i < processor.synth.getNumVoices(); ++i)
        active += processor.synth.getVoice (i)->isVoiceActive() ? 1 : 0;
    return active;
}
} // namespace

TEST (SynthVoice, PlaysOnlyTheSynthSound)
{
    VoiceRig rig;
    SynthVoice voice (&rig.processor->waveTables, rig.processor->parameters, 0);
    SynthSound synthSound;
    OtherSound other;
    EXPECT_TRUE (voice.canPlaySound (&synthSound));
    EXPECT_FALSE (voice.canPlaySound (&other));
}

TEST (SynthVoice, NotePitchFollowsOctaveAndFineTune)
{
    struct Case
    {
        std::initializer_list<std::pair<const char*, float>> params;
        double hz;
    };
    const Case cases[] = {
        { {}, 440.0 },
        { { { "ocatave", 1.0f }, { "ocatave2", 1.0f } }, 880.0 },
        { { { "ocatave", -2.0f }, { "ocatave2", -2.0f } }, 110.0 },
        { { { "finetune", 12.0f }, { "finetune2", 12.0f } }, 440.0 * std::pow (1.0594631, 12.0) },
        { { { "finetune", -7.0f }, { "finetune2", -7.0f } }, 440.0 * std::pow (1.0594631, -7.0) },
        { { { "volumeosc2", 0.0f }, { "ocatave", 1.0f } }, 880.0 },  // chain 1 alone
        { { { "volumeosc1", 0.0f }, { "ocatave2", -1.0f } }, 220.0 }, // chain 2 alone
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (c.params);
        const auto out = rig.render (rig.seconds (0.6), midiEvents ({ noteOn (69) }));
        EXPECT_NEAR (measureFrequency (out, rig.seconds (0.1), rig.seconds (0.6), rig.sampleRate), c.hz, c.hz * 1.0e-4);
    }
}

TEST (SynthVoice, PitchWheelBendsOneOctaveEachWay)
{
    struct Case { int wheel; double hz; };
    const Case cases[] = { { 0, 220.0 }, { 8192, 440.0 }, { 16383, 440.0 * std::pow (2.0, 8191.0 / 8192.0) } };

    for (const auto& c : cases)
    {
        VoiceRig rig;
        rig.render (rig.seconds (0.1), midiEvents ({ noteOn (69) }));
        const auto out = rig.render (rig.seconds (0.5), midiEvents ({ juce::MidiMessage::pitchWheel (1, c.wheel) }));
        EXPECT_NEAR (measureFrequency (out, rig.seconds (0.05), rig.seconds (0.5), rig.sampleRate), c.hz, c.hz * 1.0e-4) << c.wheel;

        // A note started with the wheel already moved is bent too.
        const auto next = rig.render (rig.seconds (0.5), midiEvents ({ noteOff (69), noteOn (81) }));
        EXPECT_NEAR (measureFrequency (next, rig.seconds (0.1), rig.seconds (0.5), rig.sampleRate), 2.0 * c.hz, 2.0e-4 * c.hz) << c.wheel;
    }
}

TEST (SynthVoice, SixNotesSoundInPolyModeAndOnlyTheLastInMonoMode)
{
    const int notes[] = { 48, 52, 55, 60, 64, 67 };
    const auto chord = midiEvents ({ noteOn (48), noteOn (52), noteOn (55), noteOn (60), noteOn (64), noteOn (67) });

    VoiceRig poly;
    VoiceRig mono ({ { "syhthMono", 1.0f } });
    ASSERT_EQ (poly.processor->synth.getNumPlayableVoices(), 6);
    ASSERT_EQ (mono.processor->synth.getNumPlayableVoices(), 1);

    const auto polyOut = poly.render (poly.seconds (0.6), chord);
    const auto monoOut = mono.render (mono.seconds (0.6), chord);
    const auto from = poly.seconds (0.1), to = poly.seconds (0.6);
    const auto lastLevel = toneAmplitude (monoOut, from, to, noteHz (67), mono.sampleRate);
    EXPECT_GT (lastLevel, 0.05);

    for (const auto note : notes)
    {
        const auto polyLevel = toneAmplitude (polyOut, from, to, noteHz (note), poly.sampleRate);
        EXPECT_NEAR (polyLevel, lastLevel, 0.2 * lastLevel) << note;
        if (note != 67)
        {
            EXPECT_LT (toneAmplitude (monoOut, from, to, noteHz (note), mono.sampleRate), 0.01 * lastLevel) << note;
        }
    }
    EXPECT_EQ (activeVoices (*poly.processor), 6);
    EXPECT_EQ (activeVoices (*mono.processor), 1);
}

TEST (SynthVoice, ReleaseZeroFreesTheVoiceAtTheNextRender)
{
    VoiceRig rig;
    for (const auto& params : rig.processor->parameters.ampEnvParams)
        params[3]->store (0.0f); // below the host range: the voice must still cope

    const auto held = rig.render (rig.seconds (0.2), midiEvents ({ noteOn (69) }));
    EXPECT_GT (toneAmplitude (held, 0, rig.seconds (0.2), 440.0, rig.sampleRate), 0.05);
    ASSERT_EQ (activeVoices (*rig.processor), 1);

    const auto released = rig.render (rig.blockSize, midiEvents ({ noteOff (69) }));
    EXPECT_EQ (activeVoices (*rig.processor), 0);
    for (const auto v : released)
        ASSERT_EQ (v, 0.0f);
}

TEST (SynthVoice, ShortestLegalReleaseFadesOutWithinItsTime)
{
    VoiceRig rig ({ { "releaseEnvAmp", 0.01f }, { "releaseEnvAmp2", 0.01f } });
    const auto held = rig.render (rig.seconds (0.2), midiEvents ({ noteOn (69) }));
    const auto level = toneAmplitude (held, rig.seconds (0.1), rig.seconds (0.2), 440.0, rig.sampleRate);
    const auto tail = rig.render (rig.seconds (0.1), midiEvents ({ noteOff (69) }));

    // The envelope reaches zero after 10 ms; only the filter's ring-out is left until the voice
    // frees itself at the end of that render call, and then nothing.
    EXPECT_GT (std::abs (tail[10]), 0.01 * level);
    for (size_t i = (size_t) rig.seconds (0.01) + 1; i < tail.size(); ++i)
    {
        ASSERT_LT (std::abs (tail[i]), 1.0e-4 * level) << i;
        if (i >= (size_t) rig.blockSize)
        {
            ASSERT_EQ (tail[i], 0.0f) << i;
        }
    }
    EXPECT_EQ (activeVoices (*rig.processor), 0);
}

// With equal chains o1 = o2 = o and chain 1 muted, chain 2's filter input is
// x = (1 - r) * 0.1 * o + 0.25 * r * o^2. The squared part shows as DC, which the low-pass passes
// unchanged, and the linear part as the note's own frequency.
TEST (SynthVoice, RingMixesTheProductOfBothOscillatorsIntoChainTwo)
{
    // Envelope at full sustain and gain: o = (1 + 0.01 * velocity) * sin.
    const auto k = 1.01;
    struct Case { float ring; double dc; double fundamental; };
    const Case cases[] = { { 0.0f, 0.0, 0.1 * k }, { 0.5f, 0.0625 * k * k, 0.05 * k }, { 1.0f, 0.125 * k * k, 0.0 } };

    for (const auto& c : cases)
    {
        VoiceRig rig ({ { "ring", c.ring }, { "volumeosc1", 0.0f }, { "sustainEnvAmp", 1.0f }, { "sustainEnvAmp2", 1.0f },
                        { "envGainEnvAmp", 1.0f }, { "envGainEnvAmp2", 1.0f }, { "envVelEnvAmp", 0.01f }, { "envVelEnvAmp2", 0.01f } });
        const auto out = rig.render (rig.seconds (1.0), midiEvents ({ noteOn (57) }));
        const auto from = rig.seconds (0.5), to = rig.seconds (1.0);

        EXPECT_NEAR (mean (out, from, to), c.dc, 2.0e-3) << c.ring;
        EXPECT_NEAR (toneAmplitude (out, from, to, 220.0, rig.sampleRate), c.fundamental, 0.01 + 0.1 * c.fundamental) << c.ring;
    }
}

TEST (SynthVoice, FmZeroLeavesChainTwoUnmodulated)
{
    struct Case { float fm; bool sidebands; };
    for (const auto& c : { Case { 0.0f, false }, Case { 2.0f, true } })
    {
        // Chain 1 at 880 Hz modulates but is muted; chain 2 plays 440 Hz.
        VoiceRig rig ({ { "fm", c.fm }, { "volumeosc1", 0.0f }, { "ocatave", 1.0f } });
        const auto out = rig.render (rig.seconds (0.6), midiEvents ({ noteOn (69) }));
        const auto from = rig.seconds (0.1), to = rig.seconds (0.6);

        const auto carrier = toneAmplitude (out, from, to, 440.0, rig.sampleRate);
        const auto sideband = toneAmplitude (out, from, to, 1320.0, rig.sampleRate);
        if (c.sidebands)
        {
            EXPECT_GT (sideband, 0.2 * carrier);
        }
        else
        {
            EXPECT_LT (sideband, 1.0e-3 * carrier);
        }
    }
}

TEST (SynthVoice, WaveFrontFoldsTheSumOnce)
{
    EXPECT_DOUBLE_EQ (foldOnce (0.5, 1.0 - 0.99), 0.02 - 0.5);
    EXPECT_DOUBLE_EQ (foldOnce (-0.5, 1.0 - 0.99), -0.02 + 0.5);
    EXPECT_DOUBLE_EQ (foldOnce (0.005, 1.0 - 0.99), 0.005);
    EXPECT_DOUBLE_EQ (foldOnce (3.0, 1.0), -1.0); // one reflection only

    // Rendered: the folded voice is the plain voice reflected sample by sample.
    VoiceRig plain;
    VoiceRig folded ({ { "wvefront", 0.99f } });
    const auto a = plain.render (plain.seconds (0.2), midiEvents ({ noteOn (69) }));
    const auto b = folded.render (folded.seconds (0.2), midiEvents ({ noteOn (69) }));
    int reflected = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_NEAR (b[i], foldOnce (a[i], 0.01), 1.0e-6) << i;
        reflected += std::abs (a[i]) > 0.01f ? 1 : 0;
    }
    EXPECT_GT (reflected, static_cast<int> (a.size()) / 2);
}

// Glide from 220 Hz to 440 Hz with gliss 1 at 48 kHz: one step every 32 samples from the note-on,
// floor(2 * 220 * 48000 / (32 * 250)) steps, so about 2 * 220 * 48000 / 250 samples. The steps are
// counted from the note, not from the host's blocks: every block length gives the same samples.
TEST (SynthVoice, MonoGlideLastsAsLongAsItsFormulaSaysInBlocksOfAnyLength)
{
    constexpr double stepLength = 32.0;
    const auto steps = std::floor (2.0 * 220.0 * 48000.0 / (stepLength * 250.0));
    std::vector<float> first;

    for (const auto blockSize : { 512, 1, 7, 64, 4096 })
    {
        VoiceRig rig ({ { "syhthMono", 1.0f }, { "gliss", 0.0f } }, 48000.0, blockSize);
        rig.render (rig.seconds (0.3) + 5, midiEvents ({ noteOn (57) })); // the glide's note starts inside a block
        setParam (*rig.processor, "gliss", 1.0f);

        const auto out = rig.render (rig.seconds (2.5), midiEvents ({ noteOn (69) }));

        const auto early = measureFrequency (out, 0, rig.seconds (0.1), rig.sampleRate);
        EXPECT_NEAR (early, 220.0 + 220.0 * rig.seconds (0.05) / stepLength / steps, 2.0) << blockSize;

        // The last step lands with step number `steps`, one step before the formula's duration.
        const auto arrival = firstPeriodAbove (out, 440.0 - 110.0 / steps, rig.sampleRate);
        EXPECT_NEAR (arrival, (steps - 1) * stepLength, 120.0) << blockSize;
        EXPECT_NEAR (measureFrequency (out, rig.seconds (2.0), rig.seconds (2.5), rig.sampleRate), 440.0, 0.05);

        if (first.empty())
            first = out;
        else
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ (out[i], first[i]) << "block " << blockSize << ", sample " << i;
    }
}

// Everything that pushes the filter: full resonance, cutoff forced to its ceiling by the velocity
// amount, a square cutoff LFO at the fastest synced rate, strong FM, ring and noise.
TEST (SynthVoice, HeldNoteAtFilterExtremesStaysFinite)
{
    for (const auto type : { 0.0f, 1.0f, 2.0f })
    {
        VoiceRig rig ({ { "q", 1.0f }, { "q2", 1.0f }, { "cutoff", 1.0f }, { "cutoff2", 0.5f }, { "ftype", type }, { "ftype2", type },
                        { "envVelEnvFilter", 100.0f }, { "envVelEnvFilter2", 100.0f }, { "envGainEnvFilter", 1.0f },
                        { "lfodept2", 1.0f }, { "lfotypr2", 3.0f }, { "lfosync2", 1.0f }, { "lforate2sync", 0.0f },
                        { "_2lfodept2", 1.0f }, { "_2lfotypr2", 3.0f }, { "_2lforate2", 10.0f },
                        { "waveselect", 1.0f }, { "waveselect2", 4.0f }, { "fm", 8.0f }, { "ring", 0.5f },
                        { "lfodept3", 10.0f }, { "lforate3", 10.0f } });
        rig.processor->parameters.wholeNotesPerSecond = 999.0f / 240.0f; // fastest host tempo

        const auto out = rig.render (rig.seconds (10.0), midiEvents ({ noteOn (36), noteOn (60), noteOn (96) }));
        for (const auto v : out)
        {
            ASSERT_TRUE (std::isfinite (v));
            // Three voices of two chains, each at most twice the state limit (band-pass), plus input and fold.
            ASSERT_LE (std::abs (v), 3.0 * (4.0 * CascadeFilter::stateLimit + 100.0));
        }
    }
}

// The voice renders in fixed-length runs inside each call; where the host's blocks start and end
// must not change a single sample (LFOs, FM, ring, envelopes and both filters all moving).
TEST (SynthVoice, OutputDoesNotDependOnHowTheHostSplitsBlocks)
{
    const std::initializer_list<std::pair<const char*, float>> patch {
        { "waveselect", 1.0f }, { "waveselect2", 3.0f }, { "fm", 1.5f }, { "ring", 0.4f }, { "q", 0.7f },
        { "cutoff", 0.4f }, { "ftype2", 2.0f }, { "lfodept", 0.5f }, { "lfodept2", 0.3f }, { "lfodept3", 20.0f },
        { "_2lfodept", 0.4f }, { "_2lfodept3", 5.0f }, { "_2lfotypr2", 3.0f }, { "wvefront", 0.2f },
    };
    const auto events = [] (const VoiceRig& rig)
    {
        juce::MidiBuffer midi;
        midi.addEvent (noteOn (57, 0.8f), 0);
        midi.addEvent (noteOn (64, 0.5f), rig.seconds (0.05) + 3);
        midi.addEvent (noteOff (57), rig.seconds (0.3) + 11);
        return midi;
    };

    VoiceRig reference (patch, 48000.0, 512);
    const auto expected = reference.render (reference.seconds (0.5), events (reference));
    ASSERT_GT (*std::max_element (expected.begin(), expected.end()), 0.01f);

    for (const int block : { 1, 7, 63, 64, 65, 129, 1000 })
    {
        VoiceRig rig (patch, 48000.0, block);
        const auto out = rig.render (rig.seconds (0.5), events (rig));
        ASSERT_EQ (out.size(), expected.size());
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ (out[i], expected[i]) << "block " << block << " sample " << i;
    }
}
