// Replaces the process's allocator entry points and its mutex locking so the tests can see heap use
// and locks on the audio thread. The replacements forward to glibc's own implementations; they only count.

#include "AllocationHook.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <pthread.h>

extern "C"
{
// Calling these directly goes past the replacements below, which is what keeps a replacement from
// calling itself.
void* __libc_malloc (size_t);
void __libc_free (void*);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);

// glibc's own entry points, exported only under an old version name.
int glibcMutexLock (pthread_mutex_t*);
int glibcMutexTryLock (pthread_mutex_t*);
// Binds the local name to the versioned glibc symbol. The version string is the x86-64 baseline,
// so another architecture needs a different one.
__asm__ (".symver glibcMutexLock, __pthread_mutex_lock@GLIBC_2.2.5");
__asm__ (".symver glibcMutexTryLock, __pthread_mutex_trylock@GLIBC_2.2.5");
}

namespace
{
// Constant-initialised thread-locals of the executable need no allocation to be reached.
thread_local bool watching = false;
// Set while a stack is being captured, so that an allocation made by backtrace() itself is neither
// counted nor sent round in a loop.
thread_local bool recording = false;

std::atomic<long> heapCalls { 0 };

constexpr int maxFrames = 48;
// Not atomic: it is written only by the thread whose call took heapCalls from 0 to 1.
void* firstFrames[maxFrames];
int firstFrameCount = 0;

// backtrace() loads its unwinder on first use, which allocates: do that before anything is watched.
const int unwinderLoaded = [] {
    // One frame is enough to make the unwinder load.
    void* frame[1];
    return backtrace (frame, 1);
}();

// Runs inside the allocator, so it must not allocate unguarded. Threads that are not being watched
// leave at the first test and cost almost nothing.
void noteHeapCall() noexcept
{
    if (! watching || recording)
        return;

    recording = true;
    // fetch_add returns the old count, so only the first watched call after a reset sees 0 and
    // stores its stack; later calls just count.
    if (heapCalls.fetch_add (1) == 0)
        firstFrameCount = backtrace (firstFrames, maxFrames);
    recording = false;
}

std::atomic<long> mutexLocks { 0 };
// Limits only the list of distinct mutexes. A 17th one still adds to mutexLocks but is not
// remembered.
constexpr int maxMutexes = 16;
std::array<std::atomic<const void*>, maxMutexes> mutexesSeen {};

// Counts the lock, then looks for the mutex in the slots or claims the first empty one. It uses
// atomics alone, since taking a lock here would lead straight back into it.
void noteMutexLock (const void* mutex) noexcept
{
    if (! watching)
        return;

    mutexLocks.fetch_add (1);
    for (auto& slot : mutexesSeen)
    {
        // Set afresh for each slot, because a failed compare_exchange_strong overwrites it with
        // the slot's current content.
        const void* empty = nullptr;
        if (slot.load() == mutex || slot.compare_exchange_strong (empty, mutex))
            return;
    }
}

void* alignedAllocate (size_t alignment, size_t size)
{
    noteHeapCall();
    return __libc_memalign (alignment, size);
}
} // namespace

namespace vorna::test
{
// The flag is thread-local and not a counter: a watch covers only the thread that creates it, has
// to end on that thread, and an inner watch switches the outer one off when it ends.
ScopedHeapWatch::ScopedHeapWatch() noexcept { watching = true; }
ScopedHeapWatch::~ScopedHeapWatch() { watching = false; }

long watchedHeapCalls() noexcept { return heapCalls.load(); }

long watchedMutexLocks() noexcept { return mutexLocks.load(); }

// The vector allocates, so call this after the watch has ended or the query itself is counted.
// Empty slots are left out.
std::vector<const void*> watchedMutexes()
{
    std::vector<const void*> mutexes;
    for (const auto& slot : mutexesSeen)
        if (const void* mutex = slot.load())
            mutexes.push_back (mutex);
    return mutexes;
}

// The count and the stored stack belong together: bringing heapCalls back to 0 is what lets the
// next watched call record its stack. Call it while no thread is being watched, as the fields are
// cleared one by one.
void resetWatchedHeapCalls() noexcept
{
    heapCalls = 0;
    firstFrameCount = 0;
    mutexLocks = 0;
    for (auto& slot : mutexesSeen)
        slot = nullptr;
}

std::string firstWatchedHeapCallStack()
{
    std::string text;
    if (firstFrameCount == 0)
        return text;

    // backtrace_symbols() returns one malloc'd block holding both the array and its strings, so
    // the single free below releases everything. It gives null on failure, and the frames are then
    // printed as "?".
    char** symbols = backtrace_symbols (firstFrames, firstFrameCount);
    for (int i = 0; i < firstFrameCount; ++i)
        text += std::string ("  ") + (symbols != nullptr ? symbols[i] : "?") + "\n";
    std::free (symbols);
    return text;
}
} // namespace vorna::test

//==============================================================================
extern "C"
{
void* malloc (size_t size)
{
    noteHeapCall();
    return __libc_malloc (size);
}

void free (void* pointer)
{
    // Freeing null does no heap work, so it is not counted.
    if (pointer != nullptr)
        noteHeapCall();
    __libc_free (pointer);
}

void* calloc (size_t count, size_t size)
{
    noteHeapCall();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    // Counts as one heap call, whether the block grows in place, moves or is newly allocated.
    noteHeapCall();
    return __libc_realloc (pointer, size);
}

void* memalign (size_t alignment, size_t size) { return alignedAllocate (alignment, size); }

void* aligned_alloc (size_t alignment, size_t size) { return alignedAllocate (alignment, size); }

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    noteMutexLock (mutex);
    return glibcMutexLock (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    // Noted before the attempt, so a trylock that finds the mutex taken counts too.
    noteMutexLock (mutex);
    return glibcMutexTryLock (mutex);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    void* pointer = alignedAllocate (alignment, size);
    // posix_memalign reports failure through its return value, and *result is left untouched in
    // that case.
    if (pointer == nullptr)
        return ENOMEM;
    *result = pointer;
    return 0;
}
}

//==============================================================================
namespace
{
void* allocateOrThrow (std::size_t size)
{
    // operator new must return a distinct non-null pointer even for size 0, while malloc (0) may
    // return null, hence the 1. std::malloc is the replacement above, so the call is counted
    // there.
    if (void* pointer = std::malloc (size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    // alignedAllocate does the counting here, so an aligned new is also counted once.
    if (void* pointer = alignedAllocate ((size_t) alignment, size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
// The nothrow forms pass a null result on to the caller instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return alignedAllocate ((size_t) alignment, size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return alignedAllocate ((size_t) alignment, size == 0 ? 1 : size);
}

// All the delete forms end in the replaced free, aligned ones included, because glibc releases
// memalign memory through the same call. Sizes and alignments are therefore ignored, and deleting
// null is not counted.
void operator delete (void* pointer) noexcept { std::free (pointer); }
void operator delete[] (void* pointer) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { std::free (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free (pointer); }
