#include "VoiceTestRig.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
std::vector<float> renderProcessor (VornaSynthAudioProcessor& processor, int blocks, const juce::MidiBuffer& firstBlockMidi)
{
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        juce::AudioBuffer<float> buffer (2, 512);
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
        flushed = juce::FloatVectorOperations::areDenormalsDisabled();
        ConstantVoice::renderNextBlock (output, start, num);
    }

    bool flushed = false;
};
} // namespace

TEST (VoiceInProcessor, FreshPluginPlaysANoteThroughTheDefaultConnection)
{
    auto processor = makePreparedProcessor (48000.0, 512);
    VoiceRig dry;

    const auto out = renderProcessor (*processor, 40, midiEvents ({ noteOn (69) }));
    const auto reference = dry.render (40 * 512, midiEvents ({ noteOn (69) }));

    EXPECT_NEAR (measureFrequency (out, 4800, (int) out.size(), 48000.0), 440.0, 0.05);
    // Connection volume 0.95, full wet mix, master volume 0.5.
    for (size_t i = 4800; i < out.size(); ++i)
        ASSERT_NEAR (out[i], 0.475f * reference[i], 1.0e-5f) << i;
}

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

TEST (VoiceInProcessor, SixVoicesOrOneFollowingMonoAtPrepare)
{
    auto processor = makePreparedProcessor();
    EXPECT_EQ (processor->synth.getNumVoices(), 6);

    setParam (*processor, "syhthMono", 1.0f);
    EXPECT_EQ (processor->synth.getNumVoices(), 6); // automation alone does not rebuild
    processor->prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor->synth.getNumVoices(), 1);

    setParam (*processor, "syhthMono", 0.0f);
    processor->prepareToPlay (44100.0, 256);
    EXPECT_EQ (processor->synth.getNumVoices(), 6);
}

TEST (VoiceInProcessor, RendersWithDenormalsFlushed)
{
    auto processor = makePreparedProcessor();
    auto* probe = new DenormalProbeVoice();
    processor->synth.clearVoices();
    processor->synth.addVoice (probe);

    renderBlock (*processor, 512);
    EXPECT_TRUE (probe->flushed);
    EXPECT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled()); // restored after the block
}
