#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// Hands the current value of every parameter to the plug-in format wrappers again, from the message thread.
//
// JUCE's VST3 wrapper cannot pass a parameter change made off its message thread straight to the host: it keeps
// the value with a "changed" mark and hands it over after the next processed block. A program change
// made on the host's thread leaves such marks for every parameter. A state restore that follows is not
// reported at all (the wrapper mutes notifications while the host restores), and neither is the host's
// own automation. The marks then deliver the program's values after the restore or the automation, and
// the host's copies go stale (a host that pushes them back into the plug-in even changes its sound).
//
// A program is therefore applied with the wrappers not listening, so that it leaves no marks, and after a
// restore or a program change every current value is announced on the message thread once two blocks
// have been processed (or a host that does not process has had a while), and again after two more, by
// which time the wrapper has handed over any mark it still held (the later blocks cover one that ran
// while the wrapper was still muting the end of a restore).
// Telling a wrapper about a value takes locks, so the audio thread never does: it only counts its blocks.
class HostViewResync : private juce::Timer
{
public:
    explicit HostViewResync (juce::AudioProcessor& processorToAnnounce);
    ~HostViewResync() override;

    // Wrappers register as processor listeners on a non-audio thread; the processor mirrors them here.
    void addListener (juce::AudioProcessorListener* listener);
    // Returns once no announcement is reaching the listener any more.
    void removeListener (juce::AudioProcessorListener* listener);

    // Any thread, the audio thread too: announce the current values after two blocks, and again after two more.
    void request() noexcept
    {
        blocksAtLatestRequest.store (blocksProcessed.load());
        requestCount.fetch_add (1);
    }

    // Any thread but the audio thread: runs apply while the wrappers do not listen to the processor,
    // then requests the announcement that tells them the outcome.
    template <typename Apply>
    void applyUnheard (Apply&& apply)
    {
        {
            const juce::ScopedLock lock (listenersLock);
            forEachListener ([this] (auto* listener) { processor.juce::AudioProcessor::removeListener (listener); });
            apply();
            forEachListener ([this] (auto* listener) { processor.juce::AudioProcessor::addListener (listener); });
        }
        request();
    }

    // Audio thread, at the end of every block: no locks, no allocation.
    void blockProcessed() noexcept { blocksProcessed.fetch_add (1, std::memory_order_relaxed); }

private:
    void timerCallback() override;
    void announce();

    template <typename Function>
    void forEachListener (Function&& function)
    {
        for (auto& slot : listeners)
            if (auto* listener = slot.load())
                function (listener);
    }

    // More than the format wrappers and host-side helpers that listen to one processor.
    static constexpr int maxListeners = 8;

    juce::AudioProcessor& processor;
    std::array<std::atomic<juce::AudioProcessorListener*>, maxListeners> listeners {};
    std::atomic<bool> announcing { false };
    // Keeps the listener list still while a program is applied unheard (never on the audio thread).
    juce::CriticalSection listenersLock;

    std::atomic<juce::uint32> requestCount { 0 }, blocksProcessed { 0 }, blocksAtLatestRequest { 0 };

    // Far longer than a processing host takes for two blocks of any usual size.
    static constexpr juce::uint32 notProcessingMs = 1000;

    // Message thread only.
    juce::uint32 servedRequest = 0, blocksAtAnnouncement = 0, firstPendingAt = 0;
    bool announcePending = false, announceAfterBlocks = false;
};
