#include "BatchRunner.h"

#include "InputFile.h"
#include "OutputTarget.h"
#include "ParameterFile.h"
#include "RenderSession.h"
#include "SoundSetup.h"
#include "WavFileOutput.h"

#include "processor/PluginProcessor.h"

#include <atomic>
#include <map>
#include <memory>
#include <ostream>
#include <thread>

namespace vorna::render
{
namespace
{
MidiFileData itemMidi (const BatchItem& item)
{
    if (item.notes.has_value())
        return *item.notes;
    const juce::File file (item.options.inputFile);
    const auto bytes = readInputFile (file, midiInput);
    try
    {
        return parseMidiFile (bytes.getData(), bytes.getSize());
    }
    catch (const RenderError& e)
    {
        throw RenderError (file.getFileName().toStdString() + ": " + e.what());
    }
}

// One processor for many items. Between items it goes back to the state it had when built: the
// whole parameter state, program number and protected ids; rendering prepares it afresh.
class Worker
{
public:
    Worker() { processor.getStateInformation (freshState); }

    void render (const BatchItem& item)
    {
        restoreFreshState();
        const auto midi = itemMidi (item);
        checkMusicLength (midi, item.output.getFileName(), item.options);
        const auto sound = configureSound (processor, item.options, {});

        if (! item.output.getParentDirectory().createDirectory())
            throw RenderError ("cannot create the folder of '" + item.output.getFullPathName().toStdString() + "'");

        const auto sidecar = item.output.withFileExtension ("json");
        writeTextFile (sidecar, parameterFileText (processor, sound.seed));
        try
        {
            RenderSession session (processor, midi, item.options);
            WavFileOutput wav (outputTargetFor (item.output), item.options.sampleRate, item.options.channels, item.options.format);
            try
            {
                session.render (wav.writer(), [] (double) {});
            }
            catch (const OutputWriteError&)
            {
                throw wav.writeFailure();
            }
            wav.commit();
        }
        catch (...)
        {
            sidecar.deleteFile(); // no parameters without their audio
            throw;
        }
    }

private:
    void restoreFreshState()
    {
        processor.setStateInformation (freshState.getData(), (int) freshState.getSize());
        processor.currentProgram = 0;
        processor.randomizeFilterList.clear();
    }

    VornaSynthAudioProcessor processor;
    juce::MemoryBlock freshState;
};
} // namespace

int runBatch (const BatchManifest& manifest, int jobs, std::ostream& err)
{
    const auto& items = manifest.items;
    std::vector<juce::String> failures (items.size());

    // Processors are built here, on the message thread; the workers only render with them.
    const auto workerCount = (size_t) std::max (1, std::min (jobs, (int) items.size()));
    std::vector<std::unique_ptr<Worker>> workers;
    for (size_t i = 0; i < workerCount; ++i)
        workers.push_back (std::make_unique<Worker>());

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
