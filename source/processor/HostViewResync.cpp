#include "processor/HostViewResync.h"

#include <thread>

void HostViewResync::addListener (juce::AudioProcessorListener* listener)
{
    if (listener == nullptr)
        return;

    for (auto& slot : listeners)
        if (slot.load() == listener)
            return;

    for (auto& slot : listeners)
    {
        juce::AudioProcessorListener* empty = nullptr;
        if (slot.compare_exchange_strong (empty, listener))
            return;
    }

    jassertfalse; // more listeners than slots: the extra ones only miss the re-announcements
}

void HostViewResync::removeListener (juce::AudioProcessorListener* listener)
{
    for (auto& slot : listeners)
    {
        auto* expected = listener;
        slot.compare_exchange_strong (expected, nullptr);
    }

    // The audio thread raises `announcing` before it reads a slot, and this thread cleared the slot
    // before reading the flag (both sequentially consistent): once the flag reads false, no block can
    // still hold the listener.
    while (announcing.load())
        std::this_thread::yield();
}

void HostViewResync::request() noexcept
{
    requestCount.fetch_add (1);
}

void HostViewResync::announceIfRequested (juce::AudioProcessor& processor) noexcept
{
    const auto latest = requestCount.load();
    if (latest != servedRequest)
    {
        servedRequest = latest;
        blocksLeft = 2;
    }

    if (blocksLeft == 0)
        return;

    --blocksLeft;
    announcing.store (true);

    const auto& parameters = processor.getParameters();
    for (auto& slot : listeners)
        if (auto* listener = slot.load())
            for (auto* parameter : parameters)
                listener->audioProcessorParameterChanged (&processor, parameter->getParameterIndex(), parameter->getValue());

    announcing.store (false);
}
