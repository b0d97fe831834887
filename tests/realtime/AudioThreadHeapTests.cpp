#include "AbuseScenario.h"
#include "AllocationHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

// The message queue is driven by hand here, as JUCE's Linux plug-in wrapper does.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

using namespace vorna::test;

TEST (HeapWatch, CountsEveryAllocatorEntryOnTheWatchingThreadOnly)
{
    resetWatchedHeapCalls();
    {
        ScopedHeapWatch watch;
        void* volatile object = ::operator new (64);
        ::operator delete (object);
        void* volatile block = std::malloc (8);
        block = std::realloc (block, 4096);
        std::free (block);
        void* volatile zeroed = std::calloc (4, 4);
        std::free (zeroed);
    }
    EXPECT_EQ (watchedHeapCalls(), 7);
    EXPECT_EQ (watchedMutexLocks(), 0);

    std::mutex standard;
    juce::CriticalSection critical;
    {
        ScopedHeapWatch watch;
        const std::lock_guard<std::mutex> first (standard);
        const juce::ScopedLock second (critical);
        const juce::ScopedTryLock third (critical);
    }
    EXPECT_EQ (watchedMutexLocks(), 3);
    EXPECT_EQ (watchedMutexes().size(), 2u);
    EXPECT_NE (firstWatchedHeapCallStack().find ("HeapWatch"), std::string::npos) << firstWatchedHeapCallStack();

    std::atomic<int> step { 0 };
    std::thread other ([&step] {
        while (step.load() != 1)
            std::this_thread::yield();
        std::vector<float> elsewhere (1000, 1.0f);
        std::mutex notWatched;
        const std::lock_guard<std::mutex> lock (notWatched);
        step = elsewhere.size() == 1000 ? 2 : 3;
    });

    resetWatchedHeapCalls();
    {
        ScopedHeapWatch watch;
        step = 1;
        while (step.load() == 1)
            std::this_thread::yield();
    }
    other.join();
    EXPECT_EQ (watchedHeapCalls(), 0);
    EXPECT_EQ (watchedMutexLocks(), 0);
}

namespace
{
struct VoiceMode
{
    const char* name;
    float mono;
};

class AudioThreadHeap : public ::testing::TestWithParam<VoiceMode>
{
};

// Stands in for a plug-in format wrapper told a parameter value: like JUCE's VST3 wrapper, it asks
// which thread it is on, which takes the message manager's mutex.
struct CountingHostListener : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++messageThreadCalls;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::atomic<long> messageThreadCalls { 0 };
};

// The mutexes the render cycle may take: the keyboard state's, while it merges the on-screen
// keyboard's events, and the synthesiser's, while it renders. Found by watching each on its own.
std::vector<const void*> renderCycleMutexes (VornaSynthAudioProcessor& processor)
{
    juce::MidiBuffer midi;
    resetWatchedHeapCalls();
    {
        ScopedHeapWatch watch;
        processor.keyboardState.processNextMidiBuffer (midi, 0, 16, true);
    }
    auto mutexes = watchedMutexes();
    mutexes.push_back (&processor.synth.getLock());
    return mutexes;
}

int activeVoices (juce::Synthesiser& synth)
{
    int active = 0;
    for (int v = 0; v < synth.getNumVoices(); ++v)
        active += synth.getVoice (v)->isVoiceActive() ? 1 : 0;
    return active;
}
} // namespace

// Host MIDI of every kind, blocks longer than prepared, voice stealing, automation of every
// parameter (the mono switch too), program switches, state restores and matrix edits from another
// thread while the audio thread renders: processBlock must never reach the heap nor take a lock
// besides the two the render cycle takes, while the parameters are re-announced to the host's
// wrapper and the voices follow the mono switch.
TEST_P (AudioThreadHeap, ProcessBlockNeverAllocatesOrFrees)
{
    constexpr double rate = 48000.0;
    constexpr int maxBlock = 512;
    constexpr int blocks = 3000;

    auto processor = std::make_unique<VornaSynthAudioProcessor>();
    setParam (*processor, "syhthMono", GetParam().mono);
    processor->setPlayConfigDetails (0, 2, rate, maxBlock);
    processor->prepareToPlay (rate, maxBlock);
    auto chain = chainOfAllEffects();
    processor->seyEffectmatrixProcessor (chain);
    const auto state = saveState (*processor);
    CountingHostListener hostWrapper;
    processor->addListener (&hostWrapper);
    const auto allowedMutexes = renderCycleMutexes (*processor);

    BackgroundLoop messageThread ([&processor, &state, random = juce::Random (11)]() mutable {
        const int action = random.nextInt (10);
        if (action < 6)
        {
            for (auto* parameter : processor->getParameters())
                if (random.nextInt (4) == 0)
                    parameter->setValueNotifyingHost (random.nextFloat());
        }
        else if (action < 9)
        {
            auto matrix = action == 6 ? chainOfAllEffects() : action == 7 ? fanOfAllEffects() : randomMatrix (random);
            processor->seyEffectmatrixProcessor (matrix);
        }
        else if (random.nextBool())
        {
            processor->setCurrentProgram (random.nextInt (juce::jmax (1, processor->getNumPrograms())));
        }
        else
        {
            processor->setStateInformation (state.getData(), (int) state.getSize());
        }
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    });

    RandomMidi midiSource (5);
    juce::Random random (3);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    BlockStorage storage (2, 4 * maxBlock);
    int mostVoicesActive = 0, monoBlocks = 0;
    const auto* monoSwitch = processor->treeState.getRawParameterValue ("syhthMono");

    resetWatchedHeapCalls();
    for (int b = 0; b < blocks; ++b)
    {
        // Now and then a block longer than prepared, as some hosts send.
        const int numSamples = b % 50 == 0 ? maxBlock + 1 + random.nextInt (3 * maxBlock)
                                           : (random.nextBool() ? maxBlock : 1 + random.nextInt (maxBlock));
        midiSource.fill (midi, numSamples, 12);
        if (b % 40 == 0)
            RandomMidi::addChord (midi, { 48, 52, 55, 59, 62, 65, 69, 72 }); // more notes than voices
        auto block = storage.view (numSamples);

        const bool monoBefore = monoSwitch->load() == 1.0f;
        {
            ScopedHeapWatch watch;
            processor->processBlock (block, midi);
        }
        monoBlocks += monoBefore && monoSwitch->load() == 1.0f ? 1 : 0;

        mostVoicesActive = juce::jmax (mostVoicesActive, activeVoices (processor->synth));
        if (b % 16 == 0)
            while (juce::dispatchNextMessageOnSystemQueue (true)) {}
    }

    EXPECT_EQ (watchedHeapCalls(), 0) << "first heap call on the audio thread:\n" << firstWatchedHeapCallStack();
    EXPECT_GT (watchedMutexLocks(), 0) << "the render cycle's own locks are seen";
    for (const void* mutex : watchedMutexes())
        EXPECT_NE (std::find (allowedMutexes.begin(), allowedMutexes.end(), mutex), allowedMutexes.end())
            << "the audio thread took a lock that is neither the keyboard state's nor the synthesiser's";
    EXPECT_EQ (mostVoicesActive, 6) << "the scenario must reach full polyphony";
    EXPECT_GT (monoBlocks, 0) << "the scenario must play in mono mode too";
    EXPECT_GT (hostWrapper.messageThreadCalls.load(), 0) << "the scenario must make the processor re-announce its parameters";
}

INSTANTIATE_TEST_SUITE_P (VoiceModes, AudioThreadHeap,
                          ::testing::Values (VoiceMode { "Polyphonic", 0.0f }, VoiceMode { "Mono", 1.0f }),
                          [] (const auto& instance) { return std::string (instance.param.name); });
