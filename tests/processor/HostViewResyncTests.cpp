#include "TestProcessor.h"
#include "processor/ProgramParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vorna::test;

namespace
{
// Stands in for a plug-in format wrapper: records what the processor announces, per parameter index.
struct RecordingListener : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        ++calls;
        values[index] = value;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int calls = 0;
    std::map<int, float> values;
};

void renderBlock (VornaSynthAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

struct Trigger
{
    const char* name;
    std::function<void (VornaSynthAudioProcessor&, const juce::MemoryBlock&)> apply;
};

class HostAnnouncement : public ::testing::TestWithParam<Trigger>
{
};
} // namespace

// After a restore or a program change, the next two blocks hand every parameter's current value to
// the wrappers; later blocks and blocks without such an event hand nothing.
TEST_P (HostAnnouncement, NextTwoBlocksAnnounceEveryCurrentValue)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    setParam (*processor, "REVERBROOMSIZE", 0.9f);
    const auto saved = saveState (*processor);
    processor->programs = { captureProgram (processor->treeState, "Saved") };
    setParam (*processor, "REVERBROOMSIZE", 0.1f);

    RecordingListener listener;
    processor->addListener (&listener);
    renderBlock (*processor);
    EXPECT_EQ (listener.calls, 0) << "nothing to announce without a restore or a program change";

    GetParam().apply (*processor, saved); // notifies directly too: only the blocks are counted below
    const int count = processor->getParameters().size();
    for (int block = 0; block < 2; ++block)
    {
        listener.calls = 0;
        renderBlock (*processor);
        EXPECT_EQ (listener.calls, count) << "block " << block;
    }
    EXPECT_FLOAT_EQ (rawValue (*processor, "REVERBROOMSIZE"), 0.9f);
    for (auto* parameter : processor->getParameters())
        EXPECT_EQ (listener.values.at (parameter->getParameterIndex()), parameter->getValue());

    listener.calls = 0;
    renderBlock (*processor);
    EXPECT_EQ (listener.calls, 0);

    GetParam().apply (*processor, saved);
    processor->removeListener (&listener);
    listener.calls = 0;
    renderBlock (*processor);
    EXPECT_EQ (listener.calls, 0) << "a removed listener hears nothing";
}

INSTANTIATE_TEST_SUITE_P (
    Triggers, HostAnnouncement,
    ::testing::Values (
        Trigger { "Restore", [] (VornaSynthAudioProcessor& p, const juce::MemoryBlock& b) { p.setStateInformation (b.getData(), (int) b.getSize()); } },
        Trigger { "ProgramChange", [] (VornaSynthAudioProcessor& p, const juce::MemoryBlock&) { p.setCurrentProgram (1); } }),
    [] (const auto& instance) { return std::string (instance.param.name); });
