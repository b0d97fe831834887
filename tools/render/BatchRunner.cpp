#include "BatchRunner.h"

#include "BatchWorker.h"

#include "processor/PluginProcessor.h"

#include <atomic>
#include <map>
#include <memory>
#include <ostream>
#include <thread>

namespace vorna::render
{
int runBatch (const BatchManifest& manifest, int jobs, std::ostream& err)
{
    const auto& items = manifest.items;
    std::vector<juce::String> failures (items.size());

    // Processors are built here, on the message thread; the workers only render with them.
    const auto workerCount = (size_t) std::max (1, std::min (jobs, (int) items.size()));
    std::vector<std::unique_ptr<VornaSynthAudioProcessor>> processors;
    std::vector<std::unique_ptr<BatchWorker>> workers;
    for (size_t i = 0; i < workerCount; ++i)
    {
        processors.push_back (std::make_unique<VornaSynthAudioProcessor>());
        workers.push_back (std::make_unique<BatchWorker> (*processors.back()));
    }

    std::atomic<size_t> next { 0 };
    std::vector<std::thread> threads;
    for (auto& worker : workers)
        threads.emplace_back ([&, w = worker.get()] {
            for (size_t i = next++; i < items.size(); i = next++)
            {
                try
                {
                    w->render (items[i]);
                }
                catch (const std::exception& e)
                {
                    failures[i] = e.what();
                }
            }
        });
    for (auto& thread : threads)
        thread.join();

    std::map<int, juce::String> report;
    for (const auto& error : manifest.errors)
        report[error.lineNumber] = error.reason;
    for (size_t i = 0; i < items.size(); ++i)
        if (failures[i].isNotEmpty())
            report[items[i].lineNumber] = failures[i];

    for (const auto& [line, reason] : report)
        err << "line " << line << ": " << reason << "\n";
    err << "batch: " << (items.size() + manifest.errors.size() - report.size()) << " rendered, " << report.size() << " failed"
        << std::endl;
    return report.empty() ? 0 : 1;
}
} // namespace vorna::render
