#pragma once

#include "FilterLanes.h"
#include "SynthVoice.h"
#include "shared/InstructionSet.h"

#include <algorithm>
#include <array>

// Renders voices together, a chunk at a time: each sounding voice's chains up to their filters,
// then all their filters side by side in SIMD lanes (two lanes a voice), then each voice's fold,
// added to the output in the voices' order. For every sample that is the order in which rendering
// one voice after another adds them, so the output is the same bit for bit.
template <int maxVoices>
class VoiceBatch
{
public:
    VoiceBatch() = default;
    VoiceBatch (const VoiceBatch&) = delete; // the view points into the batch
    VoiceBatch& operator= (const VoiceBatch&) = delete;

    // One render call for each of `count` voices (the synthesiser's renderNextBlock).
    void render (SynthVoice* const* voices, int count, juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept
    {
        std::array<SynthVoice*, (size_t) maxVoices> sounding {};
        int numSounding = 0;
        for (int v = 0; v < count; ++v)
        {
            if (! voices[v]->beginBlock())
                continue;

            sounding[(size_t) numSounding++] = voices[v];
            if (numSounding == maxVoices)
            {
                renderSounding (sounding.data(), numSounding, output, startSample, numSamples);
                numSounding = 0;
            }
        }

        if (numSounding > 0)
            renderSounding (sounding.data(), numSounding, output, startSample, numSamples);
    }

private:
    static constexpr int chunkLength = SynthVoice::chunkLength;
    static constexpr int stride = filterlanes::paddedLanes (2 * maxVoices);

    void renderSounding (SynthVoice* const* voices, int count, juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept
    {
        const auto lanesUsed = filterlanes::paddedLanes (2 * count);

        for (int done = 0; done < numSamples; done += chunkLength)
        {
            const auto n = std::min (chunkLength, numSamples - done);

            for (int v = 0; v < count; ++v)
                voices[v]->renderChunkInputs (n, view, 2 * v);
            silenceLanes (2 * count, lanesUsed, n);

            kernel (view, lanesUsed, n);

            for (int v = 0; v < count; ++v)
                voices[v]->finishChunk (output, startSample + done, view, 2 * v);
        }

        for (int v = 0; v < count; ++v)
            voices[v]->endBlock();
    }

    // The lanes that fill the last vector beyond the voices' run an empty filter nobody listens to.
    void silenceLanes (int firstLane, int endLane, int numSamples) noexcept
    {
        for (int lane = firstLane; lane < endLane; ++lane)
        {
            stage1[lane] = stage2[lane] = stage3[lane] = stage4[lane] = q[lane] = type[lane] = 0.0;
            for (int i = 0; i < numSamples; ++i)
            {
                input[i * stride + lane] = 0.0;
                cutoff[i * stride + lane] = 0.5;
            }
        }
    }

    alignas (64) double stage1[(size_t) stride] {};
    alignas (64) double stage2[(size_t) stride] {};
    alignas (64) double stage3[(size_t) stride] {};
    alignas (64) double stage4[(size_t) stride] {};
    alignas (64) double q[(size_t) stride] {};
    alignas (64) double type[(size_t) stride] {};
    alignas (64) double input[(size_t) (chunkLength * stride)] {};
    alignas (64) double cutoff[(size_t) (chunkLength * stride)] {};
    alignas (64) double filtered[(size_t) (chunkLength * stride)] {};

    const FilterLaneView view { stage1, stage2, stage3, stage4, q, type, input, cutoff, filtered, stride };
    const filterlanes::Kernel kernel = filterlanes::kernelFor (isa::chosen());
};
