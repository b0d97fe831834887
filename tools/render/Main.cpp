// vornasynth-render: renders a MIDI file through VornaSynth to a WAV file, headless.

#include "BatchRunner.h"
#include "InputFile.h"
#include "InputGuard.h"
#include "InstallLocation.h"
#include "ItemCommit.h"
#include "LiteralPath.h"
#include "OutputTarget.h"
#include "ProcessorSetup.h"
#include "ParameterFile.h"
#include "ProgressBar.h"
#include "RenderSession.h"
#include "SoundSetup.h"
#include "TemporaryOutputFile.h"
#include "WavFileOutput.h"

#include "processor/PluginProcessor.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>

using namespace vorna::render;

namespace
{
MidiFileData readMidi (const juce::File& file)
{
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

juce::String decibels (float level)
{
    return level > 0.0f ? juce::String (20.0 * std::log10 (level), 1) + " dBFS" : juce::String ("-inf dBFS");
}

juce::String summary (const juce::File& output, const RenderOptions& options, const RenderStats& stats, double wallSeconds)
{
    const double seconds = (double) stats.numSamples / options.sampleRate;
    const auto format = options.format == SampleFormat::float32 ? juce::String ("32-bit float")
                                                                : juce::String (bitsPerSample (options.format)) + "-bit";
    const auto clipping = stats.fullScaleSamples > 0 ? "clipped (" + juce::String (stats.fullScaleSamples) + " samples at full scale)"
                                                     : juce::String ("no clipping");
    const auto speed = wallSeconds > 0.0 ? juce::String (seconds / wallSeconds, 1) + "x realtime" : juce::String ("instant");

    return output.getFileName() + ": " + juce::String (seconds, 2) + " s, " + juce::String ((int) options.sampleRate) + " Hz, "
         + juce::String (options.channels) + " ch, " + format + ", peak " + decibels (stats.peak) + ", " + clipping + ", " + speed;
}

// The bar is gone from the terminal by the time this returns.
RenderStats renderWithProgress (RenderSession& session, WavFileOutput& wav, bool showProgress)
{
    ProgressBar progressBar (showProgress);
    try
    {
        return session.render (wav.writer(), [&] (double fraction) { progressBar.update (fraction); });
    }
    catch (const OutputWriteError&)
    {
        throw wav.writeFailure();
    }
}

int render (const RenderOptions& options)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto input = cwd.getChildFile (options.inputFile);
    const auto output = outputTargetFor (literalChild (cwd, options.outputFile));
    std::optional<OutputTarget> paramsOut;
    if (options.writeParamsFile.isNotEmpty())
        paramsOut = outputTargetFor (literalChild (cwd, options.writeParamsFile));
    refuseOverwritingInputs (output, paramsOut, options, cwd);

    // Decided before anything is written: once an output has replaced the file standard output was
    // redirected to, the summary would go into the replaced file and be lost.
    const bool summaryToStderr = isStandardOutput (output.file) || (paramsOut.has_value() && isStandardOutput (paramsOut->file));

    const auto midi = readMidi (input);
    checkMusicLength (midi, input.getFileName(), options);

    VornaSynthAudioProcessor processor;
    const auto sound = configureSound (processor, options, cwd);

    prepareForRendering (processor, options);
    RenderSession session (processor, midi, options);
    WavFileOutput wav (output, options.sampleRate, options.channels, options.format);

    const double start = juce::Time::getMillisecondCounterHiRes();
    const auto stats = renderWithProgress (session, wav, ! options.quiet && stderrIsTerminal());
    const double wallSeconds = (juce::Time::getMillisecondCounterHiRes() - start) * 0.001;

    // The WAV and its parameter file appear together, or neither does.
    if (paramsOut.has_value())
    {
        TextFileOutput parameters (*paramsOut, parameterFileText (processor, sound.seed));
        commitItem (wav, parameters);
    }
    else
        wav.commit();

    // A WAV written to standard output must not have the summary appended to it.
    if (! options.quiet)
        (summaryToStderr ? std::cerr : std::cout) << summary (output.file, options, stats, wallSeconds) << std::endl;
    return 0;
}

int run (const RenderOptions& options)
{
    switch (options.action)
    {
        case RenderOptions::Action::help:
            std::cout << helpText();
            return 0;
        case RenderOptions::Action::listPresets:
        {
            VornaSynthAudioProcessor processor;
            std::cout << describePrograms (processor);
            return 0;
        }
        case RenderOptions::Action::listParams:
        {
            VornaSynthAudioProcessor processor;
            std::cout << describeParameters (processor);
            return 0;
        }
        case RenderOptions::Action::batch:
        {
            const auto cwd = juce::File::getCurrentWorkingDirectory();
            BatchManifestReader manifest (cwd.getChildFile (options.batchFile), literalChild (cwd, options.outDir), options,
                                          options.shardIndex, options.shardCount);
            const int jobs = options.jobs > 0 ? options.jobs : juce::SystemStats::getNumCpus();
            return runBatch (manifest, jobs, std::cerr);
        }
        case RenderOptions::Action::render:
            break;
    }
    return render (options);
}
} // namespace

int main (int argc, char* argv[])
{
    // A file size limit then fails the write, which is reported, instead of killing the process
    // and leaving a partial file behind.
    std::signal (SIGXFSZ, SIG_IGN);
    // Likewise a pipe whose reader has gone.
    std::signal (SIGPIPE, SIG_IGN);
    removeTemporaryFilesOnInterrupt();

    // The value-tree state and the processor's broadcasters need JUCE's message manager.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    try
    {
        usePresetsBesideExecutable();
        reportPresetFileProblems (std::cerr);
        return run (parseCommandLine (args));
    }
    catch (const UsageError& e)
    {
        std::cerr << "vornasynth-render: error: " << e.what() << std::endl;
        return 2;
    }
    catch (const std::exception& e)
    {
        std::cerr << "vornasynth-render: error: " << e.what() << std::endl;
        return 1;
    }
}
