// Message-thread cost of the editor: one spectrum tick (transform and repaint), one oscilloscope
// repaint, at their sizes in the 1150 x 670 window, software renderer.

#include "TestProcessor.h"
#include "editor/SpectrumView.h"
#include "editor/Visualiser.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace vorna::test;

namespace
{
// A chord's worth of signal: three sines at unrelated bin positions.
float chordSample (int n)
{
    const auto phase = juce::MathConstants<float>::twoPi * (float) n / 1024.0f;
    return 0.3f * (std::sin (9.4f * phase) + std::sin (11.8f * phase) + std::sin (14.1f * phase));
}

void BM_SpectrumTick (benchmark::State& state)
{
    VornaSynthAudioProcessor processor;
    SpectrumView view (processor);
    view.stopTimer();
    view.setSize (287, 131);
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);

    float block[1024];
    for (int n = 0; n < 1024; ++n)
        block[n] = chordSample (n);

    for (auto _ : state)
    {
        std::copy (block, block + 1024, processor.spectrumData);
        processor.spectrumBlockReady = true;
        view.timerCallback();
        juce::Graphics g (image);
        view.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_SpectrumTick)->Unit (benchmark::kMicrosecond);

void BM_ScopeRepaint (benchmark::State& state)
{
    VornaSynthAudioProcessor processor;
    Visualiser scope (processor);
    scope.stopTimer();
    scope.setSize (267, 111);
    auto* ring = processor.scopeBuffer.getWritePointer (0);
    for (int n = 0; n < processor.scopeBuffer.getNumSamples(); ++n)
        ring[n] = chordSample (n) / 3.0f;
    juce::Image image (juce::Image::ARGB, scope.getWidth(), scope.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        scope.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_ScopeRepaint)->Unit (benchmark::kMicrosecond);
} // namespace
