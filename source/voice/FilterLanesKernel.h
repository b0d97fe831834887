#pragma once

// Included only by the files that compile the lanes for one instruction set each. It uses nothing
// but xsimd, so no function shared with other files is compiled here for a wider instruction set
// than theirs.

#include "FilterLanes.h"

#include <xsimd/xsimd.hpp>

namespace filterlanes
{
namespace
{
// A block of up to four vectors of lanes stepped together, their states in registers.
template <class Arch, int vectors>
void runBlock (const FilterLaneView& lanes, int firstLane, int numSamples) noexcept
{
    using V = xsimd::batch<double, Arch>;
    constexpr int width = static_cast<int> (V::size);

    const V zero (0.0), one (1.0), two (2.0);
    const V lowestCutoff (0.01), highestCutoff (0.99);
    const V lowestState (-1.0e5), highestState (1.0e5); // CascadeFilter::stateLimit

    V s1[(size_t) vectors], s2[(size_t) vectors], s3[(size_t) vectors], s4[(size_t) vectors];
    // The feedback of the cutoffs last seen: a held cutoff (NaN never counts as held) skips the division.
    V heldCutoff[(size_t) vectors], heldFeedback[(size_t) vectors];
    for (int v = 0; v < vectors; ++v)
    {
        const auto lane = firstLane + v * width;
        heldCutoff[v] = xsimd::constants::nan<V>();
        heldFeedback[v] = zero;
        s1[v] = V::load_aligned (lanes.stage1 + lane);
        s2[v] = V::load_aligned (lanes.stage2 + lane);
        s3[v] = V::load_aligned (lanes.stage3 + lane);
        s4[v] = V::load_aligned (lanes.stage4 + lane);
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto row = i * lanes.stride + firstLane;

        for (int v = 0; v < vectors; ++v)
        {
            const auto lane = firstLane + v * width;
            const auto x = V::load_aligned (lanes.input + row + v * width);
            const auto c = V::load_aligned (lanes.cutoff + row + v * width);
            const auto q = V::load_aligned (lanes.q + lane);

            // std::clamp (c, lo, hi) is c < lo ? lo : (hi < c ? hi : c): max (lo, c) then
            // min (hi, .), operands in this order, return the same, NaN included.
            const auto g = xsimd::min (highestCutoff, xsimd::max (lowestCutoff, c));
            if (! xsimd::all (c == heldCutoff[v]))
            {
                heldCutoff[v] = c;
                heldFeedback[v] = q + q / (one - g);
            }
            const auto feedback = heldFeedback[v];

            s1[v] = xsimd::min (highestState, xsimd::max (lowestState, s1[v] + g * ((x - s1[v]) + feedback * (s1[v] - s2[v]))));
            s2[v] = s2[v] + g * (s1[v] - s2[v]);
            s3[v] = s3[v] + g * (s2[v] - s3[v]);
            s4[v] = s4[v] + g * (s3[v] - s4[v]);

            // A branch, not a blend: the test then stays off the chain from one step to the next.
            const auto broken = ! xsimd::isfinite (s4[v]);
            if (xsimd::any (broken))
            {
                s1[v] = xsimd::select (broken, zero, s1[v]);
                s2[v] = xsimd::select (broken, zero, s2[v]);
                s3[v] = xsimd::select (broken, zero, s3[v]);
                s4[v] = xsimd::select (broken, zero, s4[v]);
            }

            const auto type = V::load_aligned (lanes.type + lane);
            const auto y = xsimd::select (type == zero, s4[v],
                                          xsimd::select (type == one, x - s4[v],
                                                         xsimd::select (type == two, s1[v] - s4[v], zero)));
            y.store_aligned (lanes.output + row + v * width);
        }
    }

    for (int v = 0; v < vectors; ++v)
    {
        const auto lane = firstLane + v * width;
        s1[v].store_aligned (lanes.stage1 + lane);
        s2[v].store_aligned (lanes.stage2 + lane);
        s3[v].store_aligned (lanes.stage3 + lane);
        s4[v].store_aligned (lanes.stage4 + lane);
    }
}

template <class Arch>
void run (const FilterLaneView& lanes, int numLanes, int numSamples) noexcept
{
    constexpr int width = static_cast<int> (xsimd::batch<double, Arch>::size);
    constexpr int blockLanes = 4 * width; // more vectors than four would not stay in registers

    for (int first = 0; first < numLanes; first += blockLanes)
    {
        switch ((numLanes - first < blockLanes ? numLanes - first : blockLanes) / width)
        {
            case 1:  runBlock<Arch, 1> (lanes, first, numSamples); break;
            case 2:  runBlock<Arch, 2> (lanes, first, numSamples); break;
            case 3:  runBlock<Arch, 3> (lanes, first, numSamples); break;
            default: runBlock<Arch, 4> (lanes, first, numSamples); break;
        }
    }
}
} // namespace
} // namespace filterlanes
