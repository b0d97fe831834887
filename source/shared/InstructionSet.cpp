/*
 * Holds one process-wide path, set on first use from VORNA_ISA and the CPU's abilities and
 * replaceable through choose, with requests lowered to a supported path before they are stored.
 */
#include "InstructionSet.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace isa
{
namespace
{
Path fastestSupported (Path limit) noexcept
{
    // Stops above 0 because sse2 is the fallback: without AVX2, a limit of avx2 tests 1, fails and
    // returns sse2.
    for (auto p = static_cast<int> (limit); p > 0; --p)
        if (supported (static_cast<Path> (p)))
            return static_cast<Path> (p);
    return Path::sse2;
}

Path requestedAtStartUp() noexcept
{
    const char* requested = std::getenv ("VORNA_ISA");
    // An unset variable or an unknown name falls through to the fastest path.
    if (requested != nullptr)
        for (auto path : { Path::sse2, Path::avx2 })
            if (std::strcmp (requested, name (path)) == 0)
                return fastestSupported (path);
    return fastestSupported (Path::avx2);
}

std::atomic<Path>& current() noexcept
{
    // Initialised once, on the first call, so later changes to the environment have no effect.
    static std::atomic<Path> path { requestedAtStartUp() };
    return path;
}
} // namespace

bool supported (Path path) noexcept
{
#if VORNA_HAS_ISA_PATHS
    __builtin_cpu_init();
    switch (path)
    {
        case Path::sse2:   return true;
        case Path::avx2:   return __builtin_cpu_supports ("avx2");
    }
    return false;
#else
    return path == Path::sse2;
#endif
}

std::vector<Path> supportedPaths()
{
    std::vector<Path> paths;
    for (auto path : { Path::sse2, Path::avx2 })
        if (supported (path))
            paths.push_back (path);
    return paths;
}

const char* name (Path path) noexcept
{
    switch (path)
    {
        case Path::sse2:   return "sse2";
        case Path::avx2:   return "avx2";
    }
    return "";
}

Path chosen() noexcept
{
    return current().load (std::memory_order_relaxed);
}

Path choose (Path wanted) noexcept
{
    const auto path = fastestSupported (wanted);
    current().store (path, std::memory_order_relaxed);
    return path;
}
} // namespace isa
