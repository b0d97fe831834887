#include "BatchRunner.h"

#include "BatchWorker.h"

#include "processor/PluginProcessor.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

namespace vorna::render
{
namespace
{
// What the workers share: the manifest, read one line at a time, and the outcome so far.
class BatchProgress
{
public:
    explicit BatchProgress (BatchManifestReader& reader) : manifest (reader) {}

    /** Reads on until count items wait or the manifest ends; returns how many wait. */
    std::size_t readAhead (std::size_t count)
    {
        const std::lock_guard<std::mutex> hold (lock);
        while (waiting.size() < count)
        {
            auto line = readItem();
            if (! line.has_value())
                break;
            waiting.push_back (std::move (*line));
        }
        return waiting.size();
    }

    /** The next item to render; refused lines on the way are recorded. Nothing when the manifest is done. */
    std::optional<BatchLine> nextItem()
    {
        const std::lock_guard<std::mutex> hold (lock);
        if (waiting.empty())
            return readItem();
        auto line = std::move (waiting.front());
        waiting.pop_front();
        return line;
    }

    void rendered()
    {
        const std::lock_guard<std::mutex> hold (lock);
        ++renderedCount;
    }

    void failed (int lineNumber, const juce::String& reason)
    {
        const std::lock_guard<std::mutex> hold (lock);
        failures[lineNumber] = reason;
    }

    int report (std::ostream& err, std::size_t workerCount) const
    {
        for (const auto& [line, reason] : failures)
            err << "line " << line << ": " << reason << "\n";
        if (manifestFailed)
            err << manifestError << "\n";
        err << "batch: " << renderedCount << " rendered, " << failures.size() << " failed, "
            << workerCount << (workerCount == 1 ? " worker" : " workers") << std::endl;
        return failures.empty() && ! manifestFailed ? 0 : 1;
    }

private:
    // Called with the lock held.
    std::optional<BatchLine> readItem()
    {
        while (! manifestFailed)
        {
            std::optional<BatchLine> line;
            try
            {
                line = manifest.next();
            }
            catch (const std::exception& e)
            {
                manifestFailed = true;
                manifestError = e.what();
                break;
            }
            if (! line.has_value())
                break;
            if (line->item.has_value())
                return line;
            failures[line->lineNumber] = line->error;
        }
        return std::nullopt;
    }

    BatchManifestReader& manifest;
    std::deque<BatchLine> waiting;
    std::mutex lock;
    std::map<int, juce::String> failures;
    std::size_t renderedCount = 0;
    bool manifestFailed = false;
    juce::String manifestError;
};
} // namespace

int runBatch (BatchManifestReader& manifest, int jobs, std::ostream& err)
{
    BatchProgress progress (manifest);
    // No more workers than items: a short manifest does not pay for processors it would not use.
    const auto workerCount = progress.readAhead ((std::size_t) std::max (1, jobs));

    // Processors are built here, on the message thread; the workers only render with them.
    std::vector<std::unique_ptr<VornaSynthAudioProcessor>> processors;
    std::vector<std::unique_ptr<BatchWorker>> workers;
    for (std::size_t i = 0; i < workerCount; ++i)
    {
        processors.push_back (std::make_unique<VornaSynthAudioProcessor>());
        workers.push_back (std::make_unique<BatchWorker> (*processors.back()));
    }

    std::vector<std::thread> threads;
    for (auto& worker : workers)
        threads.emplace_back ([&progress, w = worker.get()] {
            while (const auto line = progress.nextItem())
            {
                try
                {
                    w->render (*line->item);
                    progress.rendered();
                }
                catch (const std::exception& e)
                {
                    progress.failed (line->lineNumber, e.what());
                }
            }
        });
    for (auto& thread : threads)
        thread.join();

    return progress.report (err, workerCount);
}
} // namespace vorna::render
