/*
 * Picks the lane kernel for a path; builds without ISA paths always get runSse2.
 */
#include "FilterLanes.h"

#include "shared/InstructionSet.h"

namespace filterlanes
{
Kernel kernelFor (isa::Path path) noexcept
{
#if VORNA_HAS_ISA_PATHS
    if (path == isa::Path::avx2)
        return &runAvx2;
#endif
    (void) path;
    return &runSse2;
}
} // namespace filterlanes
