/*
 * Runs the vector filter kernels and the scalar CascadeFilter over the same data and demands
 * identical bits. For each supported instruction-set path and several lane counts, the test gives
 * both sides the same starting states, then stores inputs and cutoffs in one interleaved buffer.
 * The kernel processes that buffer in a single call through a view, and the scalar filters then
 * replay it sample by sample. Outputs are compared as the replay goes, and the four stage states
 * once a lane has finished.
 */
#include "shared/InstructionSet.h"
#include "voice/CascadeFilter.h"
#include "voice/FilterLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
// Rows keep this width even when fewer lanes run, so sample i of a lane sits at i * stride + lane:
// sample 2 of lane 5 is element 37. It must not be smaller than the largest lane count tested.
constexpr int stride = 16;
constexpr int samples = 64;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A row of 16 doubles takes 128 bytes, so with the arrays aligned to 64 bytes each row also starts
// on a 64-byte boundary.
struct alignas (64) Lanes
{
    alignas (64) double stage1[stride] {}, stage2[stride] {}, stage3[stride] {}, stage4[stride] {};
    alignas (64) double q[stride] {}, type[stride] {};
    alignas (64) double input[samples * stride] {}, cutoff[samples * stride] {}, output[samples * stride] {};

    // The view refers to this object's own arrays, so the object must stay alive and in place
    // while a kernel uses it.
    FilterLaneView view() { return { stage1, stage2, stage3, stage4, q, type, input, cutoff, output, stride }; }
};

// What a lane starts from, and what it is fed.
struct LaneCase
{
    const char* what;
    int type;
    double q;
    // Plain function pointers, so the lambdas in the table cannot capture; randomness comes in
    // through the shared generator.
    double (*input) (int i, std::mt19937& random);
    double (*cutoff) (int i, std::mt19937& random);
};

double uniform (std::mt19937& random, double low, double high) { return std::uniform_real_distribution<double> (low, high) (random); }

// Special values arrive partway through a run, such as the NaN input at sample 20, so the samples
// before and after them are compared too.
const LaneCase cases[] = {
    { "low-pass, noise, moving cutoff", 0, 0.3, [] (int, std::mt19937& r) { return uniform (r, -1, 1); }, [] (int, std::mt19937& r) { return uniform (r, 0.001, 1.01); } },
    { "high-pass, resonant", 1, 0.99, [] (int, std::mt19937& r) { return uniform (r, -1, 1); }, [] (int, std::mt19937&) { return 0.2; } },
    { "band-pass, full resonance", 2, 1.0, [] (int i, std::mt19937&) { return i == 0 ? 1.0 : 0.0; }, [] (int, std::mt19937&) { return 0.6; } },
    { "no such type", 3, 0.5, [] (int, std::mt19937& r) { return uniform (r, -1, 1); }, [] (int, std::mt19937&) { return 0.5; } },
    { "negative type", -1, 0.5, [] (int, std::mt19937& r) { return uniform (r, -1, 1); }, [] (int, std::mt19937&) { return 0.5; } },
    { "cutoffs beyond both clamps", 0, 0.7, [] (int, std::mt19937& r) { return uniform (r, -1, 1); }, [] (int i, std::mt19937&) { return i % 2 == 0 ? -3.0 : 7.0; } },
    { "inputs that drive the first stage to its limit", 0, 0.9, [] (int i, std::mt19937&) { return i % 3 == 0 ? 1.0e9 : -1.0e9; }, [] (int, std::mt19937&) { return 0.9; } },
    { "a NaN input resets the stages", 1, 0.5, [] (int i, std::mt19937& r) { return i == 20 ? nan : uniform (r, -1, 1); }, [] (int, std::mt19937&) { return 0.4; } },
    { "an infinite input", 1, 0.5, [] (int i, std::mt19937& r) { return i == 7 ? inf : uniform (r, -1, 1); }, [] (int, std::mt19937&) { return 0.4; } },
    { "a NaN cutoff", 2, 0.5, [] (int, std::mt19937& r) { return uniform (r, -1, 1); }, [] (int i, std::mt19937&) { return i == 33 ? nan : 0.3; } },
    { "a held cutoff that steps to another", 0, 0.8, [] (int, std::mt19937& r) { return uniform (r, -1, 1); }, [] (int i, std::mt19937&) { return i < 30 ? 0.25 : 0.75; } },
    { "zero cutoffs of either sign", 0, 0.6, [] (int, std::mt19937& r) { return uniform (r, -1, 1); }, [] (int i, std::mt19937&) { return i % 5 == 0 ? -0.0 : 0.0; } },
    { "tiny signals", 0, 0.3, [] (int, std::mt19937& r) { return uniform (r, -1, 1) * 1.0e-300; }, [] (int, std::mt19937&) { return 0.05; } },
};

// Comparing with == would reject two identical NaNs and accept 0.0 against -0.0.
bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof (double)) == 0; }
} // namespace

// Every lane must compute what CascadeFilter computes for the same chain, bit for bit, on every
// instruction-set path, whatever the other lanes hold and however many lanes run.
TEST (FilterLanes, EveryLaneStepsExactlyAsACascadeFilter)
{
    for (const auto path : isa::supportedPaths())
    {
        const auto kernel = filterlanes::kernelFor (path);

        for (const int numLanes : { 4, 8, 12, 16 })
        {
            // Seeding by lane count gives each path the same numbers for that count.
            std::mt19937 random (static_cast<unsigned> (numLanes));
            Lanes lanes;
            std::vector<CascadeFilter> reference ((size_t) numLanes);

            for (int lane = 0; lane < numLanes; ++lane)
            {
                // With 13 cases and a step of 5, neighbouring lanes differ: four lanes take cases
                // 4, 9, 1 and 6, and sixteen lanes cover the whole table.
                const auto& c = cases[(size_t) (lane * 5 + numLanes) % std::size (cases)];
                auto& filter = reference[(size_t) lane];
                filter.type = c.type;
                filter.q = c.q;
                filter.stage1 = uniform (random, -0.5, 0.5); // a chain that has been playing
                filter.stage2 = uniform (random, -0.5, 0.5);
                filter.stage3 = uniform (random, -0.5, 0.5);
                filter.stage4 = uniform (random, -0.5, 0.5);
                lanes.stage1[lane] = filter.stage1;
                lanes.stage2[lane] = filter.stage2;
                lanes.stage3[lane] = filter.stage3;
                lanes.stage4[lane] = filter.stage4;
                lanes.q[lane] = c.q;
                lanes.type[lane] = c.type;
                for (int i = 0; i < samples; ++i)
                {
                    // Drawn once and stored, because a second draw for the scalar filter would
                    // give different numbers.
                    lanes.input[i * stride + lane] = c.input (i, random);
                    lanes.cutoff[i * stride + lane] = c.cutoff (i, random);
                }
            }

            const auto view = lanes.view();
            kernel (view, numLanes, samples);

            for (int lane = 0; lane < numLanes; ++lane)
            {
                // Must repeat the selection used during setup, or a failure message would name the
                // wrong case.
                const auto& c = cases[(size_t) (lane * 5 + numLanes) % std::size (cases)];
                auto& filter = reference[(size_t) lane];
                for (int i = 0; i < samples; ++i)
                {
                    // The cutoff is set before each sample is processed, matching the kernel's one
                    // cutoff per sample.
                    filter.setCutoff (lanes.cutoff[i * stride + lane]);
                    const auto expected = filter.process (lanes.input[i * stride + lane]);
                    ASSERT_TRUE (sameBits (lanes.output[i * stride + lane], expected))
                        << isa::name (path) << ", " << numLanes << " lanes, lane " << lane << " (" << c.what << "), sample " << i
                        << ": " << lanes.output[i * stride + lane] << " instead of " << expected;
                }
                // The kernel leaves its final states in the lane arrays, where the next block
                // would pick them up.
                EXPECT_TRUE (sameBits (lanes.stage1[lane], filter.stage1) && sameBits (lanes.stage2[lane], filter.stage2)
                             && sameBits (lanes.stage3[lane], filter.stage3) && sameBits (lanes.stage4[lane], filter.stage4))
                    << isa::name (path) << ", lane " << lane << " (" << c.what << ") ends in other states";
            }
        }
    }
}
