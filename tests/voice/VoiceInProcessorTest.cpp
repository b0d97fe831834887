/*
 * Runs notes through the processor's whole processBlock and compares the output with the
 * synthesiser rendered on its own, or with a second processor. The tests cover the level after the
 * effects network, the exact sample a note starts on, how many voices sound once mono is switched
 * after preparing, and denormal flushing while voices render. Audio is gathered over several
 * blocks with MIDI in the first one. The mono tests then count active voices or measure single
 * tones.
 */
#include "VoiceTestRig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorna::test;

namespace
{
// Blocks are fixed at 512 samples, so the processor has to be prepared for that size. The result
// holds channel 0 alone: 40 blocks give 20480 values.
std::vector<float> renderProcessor (VornaSynthAudioProcessor& processor, int blocks, const juce::MidiBuffer& firstBlockMidi)
{
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        // processBlock takes its MIDI by non-const reference, so it gets a copy and the caller's
        // buffer stays as it was.
        auto midi = b == 0 ? firstBlockMidi : juce::MidiBuffer();
        processor.processBlock (buffer, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 512);
    }
    return out;
}

// Notes whether the render call ran with denormals flushed.
struct DenormalProbeVoice : ConstantVoice
{
    DenormalProbeVoice() : ConstantVoice (0.0f) {}

    using ConstantVoice::renderNextBlock;

    void renderNextBlock (juce::AudioBuffer<float>& output, int start, int num) override
    {
        // Read inside the call, because the flush mode belongs to the running thread and may be
        // set just for the duration of the block.
        flushed = juce::FloatVectorOperations::areDenormalsDisabled();
        ConstantVoice::renderNextBlock (output, start, num);
    }

    // Starts false, so a probe that is never rendered fails the test.
    bool flushed = false;
};
} // namespace

TEST (VoiceInProcessor, FreshPluginPlaysANoteThroughTheDefaultConnection)
{
    auto processor = makePreparedProcessor (48000.0, 512);
    VoiceRig dry;

    const auto out = renderProcessor (*processor, 40, midiEvents ({ noteOn (69) }));
    const auto reference = dry.render (40 * 512, midiEvents ({ noteOn (69) }));

    // Measuring starts at sample 4800, 0.1 s in, past the note's onset. The level check below uses
    // 0.95 * 0.5 = 0.475.
    EXPECT_NEAR (measureFrequency (out, 4800, (int) out.size(), 48000.0), 440.0, 0.05);
    // Connection volume 0.95, full wet mix, master volume 0.5.
    for (size_t i = 4800; i < out.size(); ++i)
        ASSERT_NEAR (out[i], 0.475f * reference[i], 1.0e-5f) << i;
}

// By default juce::Synthesiser handles an event early if it follows another by fewer than 32
// samples. Both gaps are below that: with a gap of 20 the note would start at 280 instead of 300.
TEST (VoiceInProcessor, NoteStartsAtItsOwnSampleWhateverEventComesJustBeforeIt)
{
    auto noteAlone = makePreparedProcessor (48000.0, 512);
    juce::MidiBuffer alone;
    alone.addEvent (noteOn (69), 300);
    const auto reference = renderProcessor (*noteAlone, 4, alone);

    // An event a few samples earlier in the same block must not pull the note's start forward.
    for (const int gap : { 1, 20 })
    {
        auto processor = makePreparedProcessor (48000.0, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 64), 300 - gap);
        midi.addEvent (noteOn (69), 300);
        EXPECT_EQ (renderProcessor (*processor, 4, midi), reference) << "gap " << gap;
    }
}

namespace
{
int activeVoices (VornaSynthAudioProcessor& processor)
{
    int active = 0;
    for (int v = 0; v < processor.synth.getNumVoices(); ++v)
        active += processor.synth.getVoice (v)->isVoiceActive() ? 1 : 0;
    return active;
}

// How many voices a three-note chord sets sounding after the mono switch was set some way.
int voicesForAChord (VornaSynthAudioProcessor& processor)
{
    // Three notes stay below the six voices of polyphonic mode, so no voice is stolen and the
    // count is 3, or 1 in mono.
    renderProcessor (processor, 2, midiEvents ({ noteOn (57), noteOn (64), noteOn (69) }));
    return activeVoices (processor);
}

// One way of changing the mono switch. `name` becomes the test's suffix, so it may hold only
// letters, digits and underscores.
struct MonoRoute
{
    const char* name;
    std::function<void (VornaSynthAudioProcessor&, bool mono)> apply;
};

class MonoAfterPrepare : public ::testing::TestWithParam<MonoRoute>
{
};

// Preset 2 is a mono program, Preset 1 a polyphonic one.
constexpr int monoProgram = 2, polyProgram = 1;
} // namespace

// However the mono switch changes after preparing - automation, a program the host chooses, a
// restored state - the voices follow it at the next block, with the editor closed.
TEST_P (MonoAfterPrepare, TheVoicesFollowTheSwitch)
{
    for (const bool mono : { true, false, true })
    {
        auto processor = makePreparedProcessor (48000.0, 512);
        processor->programs = processor->buildFactoryPresets();
        if (! mono)
            setParam (*processor, "syhthMono", 1.0f); // from mono to polyphonic
        // Prepares again while the switch is still opposite to the wanted mode, so the change made
        // by the route comes strictly after preparing.
        processor->prepareToPlay (48000.0, 512);

        GetParam().apply (*processor, mono);
        // Confirms that the route really moved the parameter; if the voice count below then fails,
        // the voices did not follow it.
        ASSERT_EQ (rawValue (*processor, "syhthMono"), mono ? 1.0f : 0.0f);
        EXPECT_EQ (voicesForAChord (*processor), mono ? 1 : 3) << (mono ? "to mono" : "to polyphonic");
    }
}

INSTANTIATE_TEST_SUITE_P (
    Routes, MonoAfterPrepare,
    ::testing::Values (
        MonoRoute { "Automation", [] (VornaSynthAudioProcessor& p, bool mono) { setParam (p, "syhthMono", mono ? 1.0f : 0.0f); } },
        MonoRoute { "HostProgram", [] (VornaSynthAudioProcessor& p, bool mono) { p.setCurrentProgram (mono ? monoProgram : polyProgram); } },
        MonoRoute { "RestoredState",
                    [] (VornaSynthAudioProcessor& p, bool mono) {
                        // The state comes from a separate processor, so `p` keeps its old mode
                        // until setStateInformation.
                        auto source = makePreparedProcessor (48000.0, 512);
                        setParam (*source, "syhthMono", mono ? 1.0f : 0.0f);
                        const auto state = saveState (*source);
                        p.setStateInformation (state.getData(), (int) state.getSize());
                    } }),
    [] (const auto& instance) { return std::string (instance.param.name); });

// Switching mono on while a chord is held keeps its latest note sounding alone.
TEST (VoiceInProcessor, MonoOnDuringAChordKeepsTheLatestNote)
{
    VoiceRig rig;
    const int notes[] = { 57, 64, 69 };
    // Starts at samples 0, 64 and 128 make 69 clearly the latest note.
    juce::MidiBuffer chord;
    for (int k = 0; k < 3; ++k)
        chord.addEvent (noteOn (notes[k]), k * 64);

    const auto before = rig.render (rig.seconds (1.0), chord);
    const auto latestBefore = toneAmplitude (before, rig.seconds (0.5), rig.seconds (1.0), noteHz (69), rig.sampleRate);
    ASSERT_GT (latestBefore, 0.02);

    // The rig calls the synthesiser directly, so the switch has to reach the voices without
    // processBlock.
    setParam (*rig.processor, "syhthMono", 1.0f);
    const auto after = rig.render (rig.seconds (1.0));
    // The first half second is skipped to let the dropped notes fade before they are measured.
    const auto from = rig.seconds (0.5), to = rig.seconds (1.0);
    EXPECT_NEAR (toneAmplitude (after, from, to, noteHz (69), rig.sampleRate), latestBefore, 0.1 * latestBefore);
    for (const int released : { 57, 64 })
        EXPECT_LT (toneAmplitude (after, from, to, noteHz (released), rig.sampleRate), 0.01 * latestBefore) << released;
}

TEST (VoiceInProcessor, RendersWithDenormalsFlushed)
{
    auto processor = makePreparedProcessor();
    auto* probe = new DenormalProbeVoice();
    // Leaves the probe as the sole voice. The synthesiser owns it after addVoice, so the raw
    // pointer is valid as long as the processor lives.
    processor->synth.clearVoices();
    processor->synth.addVoice (probe);

    renderBlock (*processor, 512);
    EXPECT_TRUE (probe->flushed);
    EXPECT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled()); // restored after the block
}
