#include "TestProcessor.h"
#include "processor/ProgramParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vorna::test;

// The message queue is driven by hand here, as JUCE's Linux plug-in wrapper does.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
// Stands in for a plug-in format wrapper: records what the processor announces, per parameter index,
// and whether every announcement came on the message thread.
struct RecordingListener : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        ++calls;
        values[index] = value;
        offMessageThread += juce::MessageManager::existsAndIsCurrentThread() ? 0 : 1;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int calls = 0, offMessageThread = 0;
    std::map<int, float> values;
};

void renderBlock (VornaSynthAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// Runs the message loop for a while (the announcements come from a timer on it).
void runMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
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

// After a restore or a program change every parameter's current value is handed to the wrappers on
// the message thread once the host's next two blocks have run (those deliver what the host queued
// meanwhile), and again after two more; nothing is announced otherwise.
TEST_P (HostAnnouncement, EveryCurrentValueIsAnnouncedAfterTwoBlocksAndAgainAfterTwoMore)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    setParam (*processor, "REVERBROOMSIZE", 0.9f);
    const auto saved = saveState (*processor);
    processor->programs = { captureProgram (processor->treeState, "Saved") };
    setParam (*processor, "REVERBROOMSIZE", 0.1f);

    RecordingListener listener;
    processor->addListener (&listener);
    renderBlock (*processor);
    runMessages (100);
    EXPECT_EQ (listener.calls, 0) << "nothing to announce without a restore or a program change";

    GetParam().apply (*processor, saved);
    listener.calls = 0; // the trigger notifies directly too: only the announcements are counted below
    const int count = processor->getParameters().size();
    runMessages (100);
    EXPECT_EQ (listener.calls, 0) << "not before the host's next blocks";
    renderBlock (*processor);
    runMessages (100);
    EXPECT_EQ (listener.calls, 0) << "the block in flight may have started before the host queued its changes";
    renderBlock (*processor);
    runMessages (100);
    EXPECT_EQ (listener.calls, count) << "announced after two blocks";

    listener.calls = 0;
    renderBlock (*processor);
    runMessages (100);
    EXPECT_EQ (listener.calls, 0) << "one block is not enough for the wrapper to have handed over its marks";
    renderBlock (*processor);
    runMessages (100);
    EXPECT_EQ (listener.calls, count) << "announced again after two more blocks";

    EXPECT_FLOAT_EQ (rawValue (*processor, "REVERBROOMSIZE"), 0.9f);
    for (auto* parameter : processor->getParameters())
        EXPECT_EQ (listener.values.at (parameter->getParameterIndex()), parameter->getValue());
    EXPECT_EQ (listener.offMessageThread, 0);

    listener.calls = 0;
    renderBlock (*processor);
    renderBlock (*processor);
    runMessages (100);
    EXPECT_EQ (listener.calls, 0);

    GetParam().apply (*processor, saved);
    processor->removeListener (&listener);
    listener.calls = 0;
    renderBlock (*processor);
    renderBlock (*processor);
    runMessages (100);
    EXPECT_EQ (listener.calls, 0) << "a removed listener hears nothing";
}

// A host that is not processing (its engine stopped) is told all the same, a moment later.
TEST_P (HostAnnouncement, AHostThatDoesNotProcessIsToldAfterAWhile)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    const auto saved = saveState (*processor);
    processor->programs = { captureProgram (processor->treeState, "Saved") };

    RecordingListener listener;
    processor->addListener (&listener);
    GetParam().apply (*processor, saved);
    listener.calls = 0;
    runMessages (400);
    EXPECT_EQ (listener.calls, 0) << "a processing host would have run its blocks by now";
    runMessages (1400);
    EXPECT_EQ (listener.calls, processor->getParameters().size());
    processor->removeListener (&listener);
}

INSTANTIATE_TEST_SUITE_P (
    Triggers, HostAnnouncement,
    ::testing::Values (
        Trigger { "Restore", [] (VornaSynthAudioProcessor& p, const juce::MemoryBlock& b) { p.setStateInformation (b.getData(), (int) b.getSize()); } },
        Trigger { "ProgramChange", [] (VornaSynthAudioProcessor& p, const juce::MemoryBlock&) { p.setCurrentProgram (1); } }),
    [] (const auto& instance) { return std::string (instance.param.name); });
