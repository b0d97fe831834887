#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// The threads that have rendered an instance lately, so that a call from one of them (a host may
// switch programs on its audio threads) can leave out work that must not run there.
class RenderThreads
{
public:
    // Audio thread, every block: lock-free, allocates nothing.
    void noteCurrentThread() noexcept
    {
        const auto current = juce::Thread::getCurrentThreadId();
        for (const auto& id : ids)
            if (id.load (std::memory_order_relaxed) == current)
                return;

        ids[next.fetch_add (1, std::memory_order_relaxed) % ids.size()].store (current, std::memory_order_relaxed);
    }

    bool includesCurrentThread() const noexcept
    {
        const auto current = juce::Thread::getCurrentThreadId();
        for (const auto& id : ids)
            if (id.load (std::memory_order_relaxed) == current)
                return true;
        return false;
    }

private:
    // Hosts with a pool of audio threads hand an instance to any of them; a few slots hold them all
    // in the usual pools of up to eight.
    std::array<std::atomic<juce::Thread::ThreadID>, 8> ids {};
    std::atomic<size_t> next { 0 };
};
