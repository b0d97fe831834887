#pragma once

namespace isa
{
enum class Path; // shared/InstructionSet.h; not included, see FilterLanesKernel.h
}

// The voices' chain filters run side by side, one SIMD lane per chain. A cascade filter's step
// depends on the step before through four stages, so one filter at a time leaves the CPU waiting
// on that chain; a dozen in lanes share the wait. Each lane computes exactly what
// CascadeFilter::setCutoff and CascadeFilter::process compute, in the same order, so the lanes give
// the same samples bit for bit.
//
// Per lane: the stages (in and out), q and the type. Per sample and lane, at
// [sample * stride + lane]: the input, the cutoff set before the step, and the output.
struct FilterLaneView
{
    double* stage1;
    double* stage2;
    double* stage3;
    double* stage4;
    double* q;
    double* type;
    double* input;
    double* cutoff;
    double* output;
    int stride; // a multiple of laneGroup; every array aligned to 64 bytes
};

namespace filterlanes
{
// The widest vector holds four doubles; lanes are run in groups of that many.
constexpr int laneGroup = 4;

constexpr int paddedLanes (int lanes) noexcept { return (lanes + laneGroup - 1) / laneGroup * laneGroup; }

// Steps lanes [0, numLanes) through numSamples samples; numLanes is a multiple of laneGroup.
using Kernel = void (*) (const FilterLaneView& lanes, int numLanes, int numSamples) noexcept;

Kernel kernelFor (isa::Path path) noexcept;

void runSse2 (const FilterLaneView& lanes, int numLanes, int numSamples) noexcept;
void runAvx2 (const FilterLaneView& lanes, int numLanes, int numSamples) noexcept;
} // namespace filterlanes
