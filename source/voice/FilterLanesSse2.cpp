/*
 * Instantiates the shared lane kernel for SSE2 on x86-64, elsewhere for xsimd's default
 * architecture.
 */
#include "FilterLanesKernel.h"

namespace filterlanes
{
void runSse2 (const FilterLaneView& lanes, int numLanes, int numSamples) noexcept
{
#if defined(__x86_64__)
    run<xsimd::sse2> (lanes, numLanes, numSamples);
#else
    run<xsimd::default_arch> (lanes, numLanes, numSamples);
#endif
}
} // namespace filterlanes
