#include "processor/HostViewResync.h"

#include <thread>

HostViewResync::HostViewResync (juce::AudioProcessor& processorToAnnounce) : processor (processorToAnnounce)
{
    // Often enough for a host's display; a tick without a request costs two atomic loads.
    startTimerHz (30);
}

HostViewResync::~HostViewResync()
{
    stopTimer();
}

void HostViewResync::addListener (juce::AudioProcessorListener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock lock (listenersLock);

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
    {
        const juce::ScopedLock lock (listenersLock);
        for (auto& slot : listeners)
        {
            auto* expected = listener;
            slot.compare_exchange_strong (expected, nullptr);
        }
    }

    // The message thread raises `announcing` before it reads a slot, and this thread cleared the slot
    // before reading the flag (both sequentially consistent): once the flag reads false, no announcement
    // can still hold the listener. On the message thread itself no announcement is running.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        while (announcing.load())
            std::this_thread::yield();
}

void HostViewResync::timerCallback()
{
    const auto latest = requestCount.load();
    const auto blocks = blocksProcessed.load();
    const auto now = juce::Time::getMillisecondCounter();

    if (latest != servedRequest)
    {
        if (! announcePending)
        {
            announcePending = true;
            firstPendingAt = now;
        }

        // A host delivers the changes it queued right after a program change or restore with its next
        // block, so the announcement waits for the block in flight and that one: told earlier, the
        // host would replace its queued values with the ones they change. A host that is not
        // processing, or requests that keep coming, are served after a while all the same.
        if (blocks - blocksAtLatestRequest.load() >= 2 || now - firstPendingAt >= notProcessingMs)
        {
            servedRequest = latest;
            announcePending = false;
            blocksAtAnnouncement = blocks;
            announceAfterBlocks = true;
            announce();
        }
        return;
    }

    if (announceAfterBlocks && blocks - blocksAtAnnouncement >= 2)
    {
        announceAfterBlocks = false;
        announce();
    }
}

void HostViewResync::announce()
{
    announcing.store (true);

    const auto& parameters = processor.getParameters();
    forEachListener ([&] (auto* listener) {
        for (auto* parameter : parameters)
            listener->audioProcessorParameterChanged (&processor, parameter->getParameterIndex(), parameter->getValue());
    });

    announcing.store (false);
}
