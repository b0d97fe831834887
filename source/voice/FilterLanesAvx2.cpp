// Compiled with -mavx2 (CMakeLists.txt) where the instruction set has such a path.
#include "FilterLanesKernel.h"

#if defined(__AVX2__)
namespace filterlanes
{
void runAvx2 (const FilterLaneView& lanes, int numLanes, int numSamples) noexcept
{
    run<xsimd::avx2> (lanes, numLanes, numSamples);
}
} // namespace filterlanes
#endif
