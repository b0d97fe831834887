#pragma once

#include <string>
#include <vector>

namespace vorna::test
{
/** While an instance lives, every heap call (malloc family, operator new/delete) and every mutex lock
    (pthread_mutex_lock, pthread_mutex_trylock: JUCE's CriticalSection and std::mutex both end there)
    made on the constructing thread is counted. Calls on other threads are never counted. */
class ScopedHeapWatch
{
public:
    ScopedHeapWatch() noexcept;
    ~ScopedHeapWatch();

    ScopedHeapWatch (const ScopedHeapWatch&) = delete;
    ScopedHeapWatch& operator= (const ScopedHeapWatch&) = delete;
};

/** Heap calls seen inside watched scopes since the last reset. */
long watchedHeapCalls() noexcept;

/** Symbolised call stack of the first watched heap call since the last reset (empty if none). */
std::string firstWatchedHeapCallStack();

/** Mutex locks seen inside watched scopes since the last reset. */
long watchedMutexLocks() noexcept;

/** The distinct mutexes locked inside watched scopes since the last reset (the first 16 of them). */
std::vector<const void*> watchedMutexes();

/** Forgets the heap calls and mutex locks seen so far. */
void resetWatchedHeapCalls() noexcept;
} // namespace vorna::test
