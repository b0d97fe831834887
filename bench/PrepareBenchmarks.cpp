// E: what it costs to load and prepare an instance, and how much memory a prepared instance holds.

#include "TestProcessor.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace
{
double heapBytesInUse()
{
    const auto info = mallinfo2();
    return (double) (info.uordblks + info.hblkhd);
}
} // namespace

// Construction plus prepareToPlay at the given rate, 512-sample blocks. "prepared_MB" is the heap
// held by one prepared instance (the memory the host pays per loaded plug-in).
static void E_ConstructAndPrepare (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    double heldBytes = 0.0;

    for (auto _ : state)
    {
        const double before = heapBytesInUse();
        auto processor = std::make_unique<VornaSynthAudioProcessor>();
        processor->setPlayConfigDetails (0, 2, rate, 512);
        processor->prepareToPlay (rate, 512);
        heldBytes = heapBytesInUse() - before;
        benchmark::DoNotOptimize (processor.get());

        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }

    state.counters["prepared_MB"] = heldBytes / (1024.0 * 1024.0);
}

BENCHMARK (E_ConstructAndPrepare)->Arg (48000)->Arg (192000)->Unit (benchmark::kMillisecond);
