#pragma once

#include <string>

namespace vorna::test
{
/** While an instance lives, every heap call (malloc family, operator new/delete) made on the
    constructing thread is counted. Calls on other threads are never counted. */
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

void resetWatchedHeapCalls() noexcept;
} // namespace vorna::test
