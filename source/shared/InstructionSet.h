#pragma once

#include <vector>

// The hot render paths are compiled for several x86-64 instruction sets in one binary; the
// fastest one the CPU runs is chosen at start-up. Every path computes exactly the same samples
// (no fused multiply-add contraction), so the choice changes speed only.
//
// The environment variable VORNA_ISA (sse2 or avx2) read at start-up asks for a slower path, e.g.
// to compare them; a path the CPU lacks is never chosen. (An AVX-512 path was measured and rendered
// no faster than AVX2, so there is none.)
namespace isa
{
enum class Path { sse2 = 0, avx2 = 1 };

bool supported (Path path) noexcept;

// The paths this CPU can run, slowest first.
std::vector<Path> supportedPaths();

const char* name (Path path) noexcept;

// The path objects created from now on render with.
Path chosen() noexcept;

// Makes objects created from now on render with `wanted`, or with the fastest supported path
// below it if the CPU lacks it. Returns the path chosen.
Path choose (Path wanted) noexcept;
} // namespace isa

// Compiles a function for one path. Everything it calls is inlined into it (flatten), so the
// work below it is compiled for that path too.
#if defined(__x86_64__) && defined(__GNUC__)
 #define VORNA_HAS_ISA_PATHS 1
 #define VORNA_FOR_SSE2 __attribute__ ((flatten))
 #define VORNA_FOR_AVX2 __attribute__ ((target ("avx2"), flatten))
#else
 #define VORNA_HAS_ISA_PATHS 0
 #define VORNA_FOR_SSE2
 #define VORNA_FOR_AVX2
#endif
