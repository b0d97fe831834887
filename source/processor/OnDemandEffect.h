#pragma once

#include <atomic>
#include <memory>

// An effect whose memory (a delay line or history of seconds, megabytes at high rates) is made only
// once the effect is wired, so an instance pays only for the effects it uses. The effect is made
// and prepared off the audio thread and handed over by one atomic pointer store; once made it stays
// until the processor is reset or destroyed, neither of which happens while the audio thread renders.
template <typename Effect>
class OnDemandEffect
{
public:
    OnDemandEffect() = default;
    ~OnDemandEffect() { drop(); }

    // The effect, or nullptr while it has no memory. Any thread; lock-free.
    Effect* live() const noexcept { return made.load (std::memory_order_acquire); }

    // Makes and prepares the effect if it is wanted and has none yet; the audio thread finds it
    // from its next look on. Never on the audio thread; may run while it renders.
    template <typename Prepare>
    void makeIfMissing (bool wanted, Prepare&& prepare)
    {
        if (! wanted || live() != nullptr)
            return;

        auto fresh = std::make_unique<Effect>();
        prepare (*fresh);

        // Two threads making it at once: the first one's stays, the other's is let go here.
        Effect* expected = nullptr;
        if (made.compare_exchange_strong (expected, fresh.get(), std::memory_order_acq_rel))
            fresh.release();
    }

    // Prepares the effect if it exists, or makes it if it is wanted. While no other thread renders.
    template <typename Prepare>
    void prepare (bool wanted, Prepare&& prepareEffect)
    {
        if (auto* existing = live())
            prepareEffect (*existing);
        else
            makeIfMissing (wanted, prepareEffect);
    }

    // Lets the memory go, as in a new instance. While no other thread renders.
    void drop() noexcept { delete made.exchange (nullptr, std::memory_order_acq_rel); }

private:
    std::atomic<Effect*> made { nullptr };

    OnDemandEffect (const OnDemandEffect&) = delete;
    OnDemandEffect& operator= (const OnDemandEffect&) = delete;
};
