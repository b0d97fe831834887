/*
 * Checks when the delay, vibrato, pitch shifter and comb filter get their large buffers: not while
 * unwired, at once when wired off the audio thread, and through the message thread when wired on
 * it. Heap totals and effectMemoryReady show what is held, and rendered samples show what is
 * heard. AudioThread supplies a second thread that both changes parameters and renders, while the
 * test's own thread plays the message thread. The last test compares a processor wired after
 * preparing with one wired before.
 */
#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <thread>

using namespace vorna::test;

// The message queue is driven by hand here, as JUCE's Linux plug-in wrapper does.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
constexpr double rate = 48000.0;
constexpr int n = 512;
// The order here is also the order in which nodesWithMemory lists its results.
constexpr int onDemandNodes[] { effectNode::delay, effectNode::vibrato, effectNode::pitchShifter, effectNode::combFilter };

// Bytes in use across the process, so only the difference between two calls means something.
double heapBytes()
{
    const auto info = mallinfo2();
    // glibc counts large blocks that are mapped separately in hblkhd and not in uordblks, and big
    // audio buffers can be of that kind.
    return (double) (info.uordblks + info.hblkhd);
}

std::vector<int> nodesWithMemory (const VornaSynthAudioProcessor& processor)
{
    std::vector<int> nodes;
    for (int node : onDemandNodes)
        if (processor.effectMemoryReady (node))
            nodes.push_back (node);
    return nodes;
}

// The ways the wiring reaches a processor off the audio thread, each wiring In -> node -> Out.
struct WiringPath
{
    const char* name;
    std::function<void (VornaSynthAudioProcessor&, int node)> wire;
};

void wireByState (VornaSynthAudioProcessor& processor, int node)
{
    // The wires are made in a separate processor, so the one under test meets them only through
    // setStateInformation.
    VornaSynthAudioProcessor donor;
    setMatrix (donor, { { inputNode, node }, { node, outputNode } });
    const auto state = saveState (donor);
    processor.setStateInformation (state.getData(), (int) state.getSize());
}

void wireByProgram (VornaSynthAudioProcessor& processor, int node)
{
    // A copy of a factory preset supplies the other fields; its matrix is emptied so that the two
    // wires below are the only ones.
    auto program = processor.buildFactoryPresets().front();
    for (auto& row : program.effectConn)
        std::fill (row.begin(), row.end(), 0);
    program.effectConn[(size_t) inputNode][(size_t) node] = 1;
    program.effectConn[(size_t) node][(size_t) outputNode] = 1;
    processor.programs = { program };
    processor.setCurrentProgram (1);
}

void wireByEditor (VornaSynthAudioProcessor& processor, int node)
{
    setMatrix (processor, { { inputNode, node }, { node, outputNode } });
}

void wireByHostParameters (VornaSynthAudioProcessor& processor, int node)
{
    // Two separate changes: after the first one the node has an input but does not lead to Out
    // yet.
    setParam (processor, connectionId (inputNode, node), 1.0f);
    setParam (processor, connectionId (node, outputNode), 1.0f);
}

// Runs work on one thread that also renders, as a host's audio thread applies automation
// between the blocks it renders.
class AudioThread
{
public:
    AudioThread() : thread ([this] { loop(); }) {}
    ~AudioThread()
    {
        // The empty job makes loop return, and only then can join finish.
        run ({});
        thread.join();
    }

    // Runs job on the audio thread and waits for it; an empty job ends the thread.
    void run (std::function<void()> job)
    {
        // One mutex and one condition serve both directions: hasJob set wakes the thread, hasJob
        // cleared wakes the caller. A job must not call run itself, because it executes with this
        // mutex held.
        std::unique_lock<std::mutex> lock (mutex);
        pending = std::move (job);
        hasJob = true;
        changed.notify_all();
        changed.wait (lock, [this] { return ! hasJob; });
    }

private:
    void loop()
    {
        for (;;)
        {
            std::unique_lock<std::mutex> lock (mutex);
            changed.wait (lock, [this] { return hasJob; });
            // Noted before the job runs. The thread still clears hasJob and notifies before it
            // returns, or the run call in the destructor would wait forever.
            const bool end = ! pending;
            if (pending)
                pending();
            hasJob = false;
            changed.notify_all();
            if (end)
                return;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> pending;
    bool hasJob = false;
    // Declared last so that the mutex, the condition and hasJob exist before the thread starts
    // using them.
    std::thread thread;
};
} // namespace

TEST (EffectMemory, APreparedInstanceWithTheDefaultWiringHoldsNoEffectMemory)
{
    // Taken before the processor is constructed, so the total covers construction as well as
    // preparing.
    const double before = heapBytes();
    auto processor = makePreparedProcessor (rate, n);
    const double held = heapBytes() - before;

    EXPECT_TRUE (nodesWithMemory (*processor).empty());
    // The four memories alone took 7.7 MB at 48 kHz.
    EXPECT_LT (held, 3.0 * 1024 * 1024);
}

TEST (EffectMemory, AnEffectGetsItsMemoryAsSoonAsItIsWiredOffTheAudioThread)
{
    const WiringPath paths[] { { "state restore", wireByState },
                               { "program change", wireByProgram },
                               { "network window", wireByEditor },
                               { "host parameters", wireByHostParameters } };

    for (const auto& path : paths)
    {
        for (int node : onDemandNodes)
        {
            SCOPED_TRACE (std::string (path.name) + ", node " + std::to_string (node));
            // A new processor for each of the 16 combinations, which has already rendered a block
            // with the default wiring before the node is wired.
            auto processor = makePreparedProcessor (rate, n);
            renderBlock (*processor, n);

            path.wire (*processor, node);
            // Read directly after the wiring call, with no block rendered in between; the other
            // three nodes must stay without memory.
            EXPECT_EQ (nodesWithMemory (*processor), std::vector<int> { node });

            // Its line or history is a few seconds of stereo audio.
            const double before = heapBytes();
            processor->prepareToPlay (rate, n);
            // One second of stereo float audio at 48 kHz is 48000 * 2 * 4 = 384,000 bytes, so a
            // second copy or a lost one would stand out against 64 KB.
            EXPECT_LT (std::abs (heapBytes() - before), 64.0 * 1024) << "preparing again keeps the same memory";
        }
    }
}

TEST (EffectMemory, WiringAutomatedOnTheAudioThreadJoinsFadedInOnceTheMessageThreadMadeTheMemory)
{
    constexpr float level = 0.5f;
    auto processor = makePreparedProcessor (rate, n);
    setParam (*processor, "DELAYDREYWETDELAY", 0.0f); // the delay then gives back its input
    playConstant (*processor, level);
    // Reads the delay's own buffer instead of the plug-in's output, so no other node affects the
    // value.
    const auto delayOutput = [&] (int sample) { return processor->effectBuffers[effectNode::delay].getSample (0, sample); };

    AudioThread audio;
    audio.run ([&] { renderBlock (*processor, n); });
    // The locals can be captured by reference because run returns only after the job is done.
    audio.run ([&] {
        setParam (*processor, connectionId (inputNode, effectNode::delay), 1.0f);
        setParam (*processor, connectionId (effectNode::delay, outputNode), 1.0f);
        renderBlock (*processor, n);
        renderBlock (*processor, n);
    });

    EXPECT_FALSE (processor->effectMemoryReady (effectNode::delay)) << "nothing is allocated on the audio thread";
    EXPECT_EQ (delayOutput (n - 1), 0.0f) << "the delay waits for its memory in silence";

    // Dispatches messages until the memory is there, but for 5 seconds at most, so a request that
    // never arrives fails the test instead of hanging it. The short sleep applies only when the
    // queue is empty.
    const auto giveUp = juce::Time::getMillisecondCounter() + 5000;
    while (! processor->effectMemoryReady (effectNode::delay) && juce::Time::getMillisecondCounter() < giveUp)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    ASSERT_TRUE (processor->effectMemoryReady (effectNode::delay));

    audio.run ([&] { renderBlock (*processor, n); });
    // 0.5 * 0.95 = 0.475. The fade rises in a straight line over the block: 0 at sample 0, about
    // 0.2375 at sample 256 and 0.474 at sample 511.
    const float full = level * 0.95f;
    EXPECT_EQ (delayOutput (0), 0.0f);
    EXPECT_NEAR (delayOutput (n / 2), full * 0.5f, 1e-3f);
    EXPECT_NEAR (delayOutput (n - 1), full, 1e-2f);

    audio.run ([&] { renderBlock (*processor, n); });
    // The fade lasts exactly one block, so the next one is at full level from its first sample.
    EXPECT_NEAR (delayOutput (0), full, 1e-6f);
    EXPECT_NEAR (delayOutput (n - 1), full, 1e-6f);
}

TEST (EffectMemory, ADelayWiredByARestoreSoundsAsOnePreparedWithItWired)
{
    VornaSynthAudioProcessor donor;
    setMatrix (donor, { { inputNode, effectNode::chorus }, { effectNode::chorus, effectNode::delay },
                        { effectNode::delay, effectNode::reverb }, { effectNode::reverb, outputNode }, { inputNode, effectNode::reverb } });
    setParam (donor, "DELAYDREYWETDELAY", 0.5f);
    setParam (donor, "DELAYFEEDBACKDELAY", 0.6f);
    setParam (donor, "DELAYTIMEDELAY", 0.05f);
    const auto state = saveState (donor);

    auto render = [&] (VornaSynthAudioProcessor& processor) {
        std::vector<float> samples;
        for (int b = 0; b < 60; ++b)
        {
            juce::AudioBuffer<float> buffer (2, n);
            juce::MidiBuffer midi;
            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 3);
            if (b == 20)
                midi.addEvent (juce::MidiMessage::noteOff (1, 57), 0);
            processor.processBlock (buffer, midi);
            // Each block adds its left samples and then its right ones, 2 * n = 1024 values in
            // all.
            for (int c = 0; c < 2; ++c)
                samples.insert (samples.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + n);
        }
        return samples;
    };

    auto restoredAfterPreparing = makePreparedProcessor (rate, n);
    // Both processors get the same seed, as differing random values would break the exact
    // comparison at the end.
    restoredAfterPreparing->seedRandomSources (7);
    ASSERT_TRUE (nodesWithMemory (*restoredAfterPreparing).empty());
    restoredAfterPreparing->setStateInformation (state.getData(), (int) state.getSize());

    // The opposite order: the state comes first, so preparing already finds the delay wired.
    VornaSynthAudioProcessor preparedWired;
    preparedWired.seedRandomSources (7);
    preparedWired.setStateInformation (state.getData(), (int) state.getSize());
    preparedWired.setPlayConfigDetails (0, 2, rate, n);
    preparedWired.prepareToPlay (rate, n);

    const auto restored = render (*restoredAfterPreparing);
    const auto reference = render (preparedWired);
    // Block 20, where the note ends, starts at value 20 * 1024 = 20480. A peak after it shows that
    // the comparison is not between two silences.
    EXPECT_GT (*std::max_element (reference.begin() + 20 * 2 * n, reference.end()), 0.01f) << "the echoes ring on after the note";
    // Exact equality, with no tolerance for any sample.
    EXPECT_EQ (restored, reference);
}
