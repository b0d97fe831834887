// The renderer's early end never cuts an effect's tail: a render stops only once the output has been
// silent for a while and no effect's memory still holds sound, so echoes that come back after a silent
// stretch are kept. Each row renders a 0.05 s note through one effect with a five-second tail and
// compares it with the same processor run for the whole length without the early end.

#include "RenderToolRunner.h"
#include "TestProcessor.h"

#include "BatchManifest.h"
#include "RenderSession.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace vorna::render;
using namespace vorna::test;

namespace
{
struct TailCase
{
    const char* name;
    int node;
    std::vector<std::pair<const char*, float>> settings;
};

constexpr float belowHundredDb = 1.0e-5f;

void setUp (VornaSynthAudioProcessor& p, const TailCase& tail)
{
    for (const auto& [id, value] : tail.settings)
        setParam (p, id, value);
    setMatrix (p, { { 0, tail.node }, { tail.node, 11 } });
}

RenderOptions tailOptions()
{
    RenderOptions options;
    options.tailSeconds = 5.0;
    options.format = SampleFormat::float32;
    return options;
}

// What the session writes, read back.
juce::AudioBuffer<float> renderWithSession (const TailCase& tail, std::int64_t& maximumLength)
{
    VornaSynthAudioProcessor processor;
    setUp (processor, tail);
    const auto options = tailOptions();
    prepareForRendering (processor, options);

    const auto midi = notesAsMidi ({ { 60.0, 100.0, 0.0, 0.05 } });
    RenderSession session (processor, midi, options);
    maximumLength = session.maximumLength();

    juce::MemoryBlock bytes;
    {
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            new juce::MemoryOutputStream (bytes, false), options.sampleRate, 2, 32, {}, 0));
        session.render (*writer, [] (double) {});
    }

    std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (new juce::MemoryInputStream (bytes, false), true));
    juce::AudioBuffer<float> written (2, (int) reader->lengthInSamples);
    reader->read (&written, 0, written.getNumSamples(), 0, true, true);
    return written;
}

// The same note on a processor rendered for the whole length, block by block.
juce::AudioBuffer<float> renderWhole (const TailCase& tail, std::int64_t length)
{
    VornaSynthAudioProcessor processor;
    setUp (processor, tail);
    const auto options = tailOptions();
    prepareForRendering (processor, options);

    const int noteOff = (int) std::llround (0.05 * options.sampleRate);
    juce::AudioBuffer<float> whole (2, (int) length);
    for (int start = 0; start < whole.getNumSamples(); start += options.blockSize)
    {
        const int n = std::min (options.blockSize, whole.getNumSamples() - start);
        juce::AudioBuffer<float> block (whole.getArrayOfWritePointers(), 2, start, n);
        juce::MidiBuffer midi;
        if (start == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        if (noteOff >= start && noteOff < start + n)
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), noteOff - start);
        processor.processBlock (block, midi);
    }
    return whole;
}

int lastSampleAbove (const juce::AudioBuffer<float>& buffer, float level)
{
    for (int i = buffer.getNumSamples(); --i >= 0;)
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            if (std::abs (buffer.getSample (c, i)) > level)
                return i;
    return -1;
}
} // namespace

TEST (EffectTails, TheEarlyEndKeepsEveryTailAnEffectStillHolds)
{
    const std::vector<TailCase> cases {
        { "delay 1 s, feedback 0.5", 2, { { "DELAYTIMEDELAY", 1.0f }, { "DELAYFEEDBACKDELAY", 0.5f }, { "DELAYDREYWETDELAY", 1.0f } } },
        { "reverb, largest room", 1, { { "REVERBROOMSIZE", 1.0f }, { "REVERBWETLEVEL", 1.0f }, { "REVERBDRYLEVEL", 0.0f } } },
        { "comb filter", 10, { { "COMBFILTERDELAY", 10.0f } } },
        { "chorus, strong feedback", 3, { { "CHORUSFEEDBACK", 0.99f } } },
        { "phaser, strong feedback", 4, { { "PHASERPEEDBAC", 0.99f } } },
        { "pitch shifter, fifth up", 9, { { "PITCHVALUE", 0.58f } } },
    };

    for (const auto& tail : cases)
    {
        std::int64_t maximumLength = 0;
        const auto written = renderWithSession (tail, maximumLength);
        const auto whole = renderWhole (tail, maximumLength);

        const int lastHeard = lastSampleAbove (whole, belowHundredDb);
        ASSERT_GT (lastHeard, 0) << tail.name;
        EXPECT_GT (written.getNumSamples(), lastHeard) << tail.name << ": the render stops before the tail ends";

        float difference = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < std::min (written.getNumSamples(), whole.getNumSamples()); ++i)
                difference = std::max (difference, std::abs (written.getSample (c, i) - whole.getSample (c, i)));
        EXPECT_LE (difference, 1.0e-6f) << tail.name << ": the render is the whole render, cut";
    }
}

TEST (EffectTails, EchoesAfterASilentStretchAreRendered)
{
    // The 1 s delay's echoes at 1, 2, 3 and 4 s each follow close to a second of silence.
    const TailCase delay { "delay", 2, { { "DELAYTIMEDELAY", 1.0f }, { "DELAYFEEDBACKDELAY", 0.5f }, { "DELAYDREYWETDELAY", 1.0f } } };
    std::int64_t maximumLength = 0;
    const auto written = renderWithSession (delay, maximumLength);
    const double rate = tailOptions().sampleRate;

    ASSERT_GT (written.getNumSamples(), (int) (4.1 * rate));
    float previous = 1.0f;
    for (int echo = 1; echo <= 4; ++echo)
    {
        // The delay time glides up from 0 after preparing, so each echo comes a little late.
        const float level = written.getMagnitude ((int) ((echo - 0.05) * rate), (int) (0.2 * rate));
        EXPECT_GT (level, belowHundredDb * 100.0f) << "echo " << echo;
        EXPECT_LT (level, previous) << "echo " << echo << " is quieter than the one before";
        previous = level;
    }
}
