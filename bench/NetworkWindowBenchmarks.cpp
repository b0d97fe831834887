// G: the "Effect Network" window with every one of the 144 connections wired: one full paint of
// the window (graph and panel strip) at each size the user can pick, and the hit tests a mouse move or press runs.

#include "TestProcessor.h"
#include "editor/network/MainWindow.h"

#include <benchmark/benchmark.h>

namespace
{
struct FullyWiredWindow
{
    FullyWiredWindow()
    {
        std::vector<std::vector<int>> all (numEffectNodes, std::vector<int> (numEffectNodes, 1));
        processor->seyEffectmatrixProcessor (all);
        for (int k = 0; k < numEffectNodes; ++k)
        {
            vorna::test::setParam (*processor, EffectCoordXStr + juce::String (k), (float) (40 + (k % 4) * 230));
            vorna::test::setParam (*processor, EffectCoordYStr + juce::String (k), (float) (20 + (k / 4) * 110));
        }
        paint();
    }

    void paint()
    {
        juce::Graphics g (image);
        window.paintEntireComponent (g, true);
    }

    /** Draws the window at percent of its size, as the user can pick it. */
    void setScale (int percent)
    {
        window.setScale ((float) percent / 100.0f);
        image = juce::Image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    }

    juce::MouseEvent at (juce::Point<int> p)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), juce::ModifierKeys(),
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &window, &window, now, p.toFloat(), now, 1, false };
    }

    std::unique_ptr<VornaSynthAudioProcessor> processor = std::make_unique<VornaSynthAudioProcessor>();
    MainWindow window { *processor };
    juce::Image image { juce::Image::ARGB, MainWindow::contentWidth, MainWindow::contentHeight, true };
};
} // namespace

// The argument is the window's size in percent.
static void G_NetworkWindowFullPaint (benchmark::State& state)
{
    FullyWiredWindow rig;
    rig.setScale ((int) state.range (0));
    for (auto _ : state)
        rig.paint();
}
BENCHMARK (G_NetworkWindowFullPaint)->Arg (75)->Arg (100)->Arg (125)->Arg (150)->Arg (200)->Unit (benchmark::kMillisecond);

// A point that is near no handle, no wire and no node: every test walks the whole matrix.
static void G_NetworkHitTestMiss (benchmark::State& state)
{
    FullyWiredWindow rig;
    const auto grid = [&rig] {
        graph::ConnectionGrid g {};
        for (auto& row : g)
            row.fill (true);
        return g;
    }();
    const juce::Point<int> nowhere { 990, 340 };

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (graph::nodeNearCentre (rig.window.nodeRects, nowhere));
        benchmark::DoNotOptimize (graph::handleAt (grid, rig.window.nodeRects, nowhere));
        benchmark::DoNotOptimize (graph::connectionNear (grid, rig.window.nodeRects, nowhere));
    }
}
BENCHMARK (G_NetworkHitTestMiss)->Unit (benchmark::kMicrosecond);

// The whole mouse-move handler (it reads the matrix from the parameters first), without the repaint it asks for.
static void G_NetworkMouseMove (benchmark::State& state)
{
    FullyWiredWindow rig;
    const auto event = rig.at ({ 990, 340 });
    for (auto _ : state)
        rig.window.mouseMove (event);
}
BENCHMARK (G_NetworkMouseMove)->Unit (benchmark::kMicrosecond);
