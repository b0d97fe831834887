// Message-thread cost of the editor, software renderer: one full repaint of the 1150 x 670 window
// at each size the user can pick,
// one spectrum tick (transform and repaint) and one oscilloscope repaint at their sizes in it, and
// the message thread's CPU share with the window open on a display while a chord plays
// ("editor_cpu_percent", of one core; needs a display, e.g. scripts/with-virtual-display).

#include "TestProcessor.h"
#include "editor/PluginEditor.h"
#include "editor/displays/SpectrumView.h"
#include "editor/displays/Visualiser.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>

// JUCE's Linux plug-in wrapper drives the message queue with this function.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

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

// The argument is the window's size in percent: the whole window painted into as many device
// pixels as it covers at that size.
void BM_EditorRepaint (benchmark::State& state)
{
    VornaSynthAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    const auto scale = (float) state.range (0) / 100.0f;

    for (auto _ : state)
        benchmark::DoNotOptimize (editor->createComponentSnapshot (editor->getLocalBounds(), true, scale));
}
BENCHMARK (BM_EditorRepaint)->Arg (75)->Arg (100)->Arg (125)->Arg (150)->Arg (200)->Unit (benchmark::kMillisecond);

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

// The window on the desktop, the message loop running its timers and repaints, and an audio thread
// rendering a held chord in real time, as a host would.
void BM_EditorOpenWhilePlaying (benchmark::State& state)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("needs a display: scripts/with-virtual-display");
        return;
    }

    constexpr double rate = 48000.0;
    constexpr int block = 512;
    auto processor = makePreparedProcessor (rate, block);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    editor->addToDesktop (0);
    editor->setVisible (true);

    std::atomic<bool> playing { true };
    std::thread audio ([&]
    {
        juce::MidiBuffer midi;
        for (int note : { 48, 60, 64, 67 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        juce::AudioBuffer<float> buffer (2, block);
        const auto period = std::chrono::duration<double> (block / rate);
        auto next = std::chrono::steady_clock::now();
        while (playing)
        {
            processor->processBlock (buffer, midi);
            midi.clear();
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    });

    const auto runMessageLoopUntil = [] (std::chrono::steady_clock::time_point end)
    {
        while (std::chrono::steady_clock::now() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
    };
    // The first second opens the window and paints it whole; the steady state is measured after it.
    runMessageLoopUntil (std::chrono::steady_clock::now() + std::chrono::seconds (1));

    double cpu = 0.0, wall = 0.0;
    for (auto _ : state)
    {
        const auto startCpu = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        runMessageLoopUntil (start + std::chrono::seconds (5));
        cpu += threadCpuSeconds() - startCpu;
        wall += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    playing = false;
    audio.join();
    editor.reset();
    state.counters["editor_cpu_percent"] = 100.0 * cpu / wall;
}
BENCHMARK (BM_EditorOpenWhilePlaying)->Iterations (1)->Unit (benchmark::kSecond);
} // namespace
