#include "TestProcessor.h"
#include "realtime/AbuseScenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vorna::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int prepared = 512;
constexpr int hostBlocks = 4;

struct Rendered
{
    std::vector<float> left, right;
    std::vector<std::pair<int, int>> midiOut; // (sample, note) of every note-on handed back to the host
};

// Notes and a bend spread over the whole stream, several of them in the second half of a long block.
juce::MidiBuffer timeline()
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 57, 0.9f), 3);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.7f), 700);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 1100);
    midi.addEvent (juce::MidiMessage::noteOn (1, 69, 0.8f), 1900);
    midi.addEvent (juce::MidiMessage::noteOff (1, 57), 2600);
    midi.addEvent (juce::MidiMessage::noteOn (1, 72, 1.0f), 3500);
    midi.addEvent (juce::MidiMessage::noteOff (1, 64), 5000);
    return midi;
}

std::unique_ptr<VornaSynthAudioProcessor> makeProcessor()
{
    auto processor = makePreparedProcessor (rate, prepared);
    processor->seedRandomSources (5);
    auto matrix = chainOfAllEffects();
    processor->seyEffectmatrixProcessor (matrix);
    return processor;
}

// Renders the timeline in calls of the given lengths, one after another.
Rendered render (VornaSynthAudioProcessor& processor, const std::vector<int>& lengths)
{
    const auto events = timeline();
    Rendered out;
    int position = 0;
    for (const int length : lengths)
    {
        juce::AudioBuffer<float> buffer (2, length);
        juce::MidiBuffer midi;
        midi.addEvents (events, position, length, -position);
        processor.processBlock (buffer, midi);

        out.left.insert (out.left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
        out.right.insert (out.right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + length);
        for (const auto metadata : midi)
            if (metadata.getMessage().isNoteOn())
                out.midiOut.emplace_back (position + metadata.samplePosition, metadata.getMessage().getNoteNumber());
        position += length;
    }
    return out;
}

// The lengths a host that keeps to the prepared size would use for the same calls.
std::vector<int> splitAtPreparedSize (const std::vector<int>& lengths)
{
    std::vector<int> split;
    for (int length : lengths)
        for (; length > 0; length -= prepared)
            split.push_back (std::min (length, prepared));
    return split;
}

double rms (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) (to - from));
}

struct LongBlockCase
{
    const char* name;
    int length;
};

class LongBlock : public ::testing::TestWithParam<LongBlockCase>
{
};
} // namespace

// A host that calls with more samples than it prepared gets, sample for sample, what a host that
// splits the call at the prepared size gets: every sample rendered, every note where it was sent.
TEST_P (LongBlock, SoundsExactlyAsTheSameBlocksSplitAtThePreparedSize)
{
    const std::vector<int> calls (hostBlocks, GetParam().length);
    const auto total = (size_t) (hostBlocks * GetParam().length);

    auto longProcessor = makeProcessor();
    auto splitProcessor = makeProcessor();
    const auto whole = render (*longProcessor, calls);
    const auto split = render (*splitProcessor, splitAtPreparedSize (calls));

    ASSERT_EQ (whole.left.size(), total);
    ASSERT_EQ (split.left.size(), total);
    for (size_t i = 0; i < total; ++i)
    {
        ASSERT_TRUE (std::isfinite (whole.left[i]) && std::isfinite (whole.right[i])) << i;
        ASSERT_EQ (whole.left[i], split.left[i]) << "sample " << i;
        ASSERT_EQ (whole.right[i], split.right[i]) << "sample " << i;
    }

    // The last prepared-size stretch of the stream sounds: nothing past the first piece is left empty.
    EXPECT_GT (rms (whole.left, total - prepared, total), 0.01);
    EXPECT_EQ (whole.midiOut, split.midiOut);
    EXPECT_FALSE (whole.midiOut.empty());
}

INSTANTIATE_TEST_SUITE_P (HostBlockLengths, LongBlock,
                          ::testing::Values (LongBlockCase { "Prepared", prepared }, LongBlockCase { "Twice", 2 * prepared },
                                             LongBlockCase { "SevenAndAHalfTimes", 15 * prepared / 2 }, LongBlockCase { "JustOver", 600 }),
                          [] (const auto& instance) { return std::string (instance.param.name); });
