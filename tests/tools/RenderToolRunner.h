#pragma once

// Runs the built vornasynth-render and measures the WAV files it writes.

#include "BuiltTools.h"
#include "SmfBuilder.h"
#include "UniqueTempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorna::test
{
struct ToolRun
{
    int exitCode = -1;
    juce::String output; // stdout and stderr together
};

inline ToolRun runCommand (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (! process.start (command))
        return { -1, "could not start " + command[0] };

    ToolRun run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

/** Runs a shell script with the arguments as $1, $2, ...: for a changed folder, PATH or limit. */
inline ToolRun runShell (const juce::String& script, const juce::StringArray& args)
{
    juce::StringArray command { "/bin/sh", "-c", script, "sh" };
    command.addArray (args);
    return runCommand (command);
}

/** Runs the built renderer; a run that hangs is stopped after a minute and fails its test. */
inline ToolRun runRenderTool (const juce::StringArray& args)
{
    juce::StringArray command { "timeout", "60", VORNA_RENDER_TOOL };
    command.addArray (args);
    return runCommand (command);
}

/** Runs the built renderer from the given folder, so that arguments can be names relative to it. */
inline ToolRun runRenderToolIn (const juce::File& folder, const juce::StringArray& args)
{
    juce::StringArray all { folder.getFullPathName(), VORNA_RENDER_TOOL };
    all.addArray (args);
    return runShell ("cd \"$1\" && shift && exec timeout 60 \"$@\"", all);
}

/** A fresh directory for one test's files, removed afterwards. */
struct ScratchDirectory
{
    juce::File dir = vorna::test::createUniqueTempFolder ("vorna-render-test");

    ~ScratchDirectory() { dir.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return dir.getChildFile (name); }
    juce::String path (const juce::String& name) const { return file (name).getFullPathName(); }

    juce::File write (const juce::String& name, const Bytes& bytes) const
    {
        const auto f = file (name);
        f.replaceWithData (bytes.data(), bytes.size());
        return f;
    }

    /** Names of every file and folder inside, hidden ones too, sorted and separated by spaces. */
    juce::String listing() const
    {
        juce::StringArray names;
        for (const auto& f : dir.findChildFiles (juce::File::findFilesAndDirectories, true))
            names.add (f.getRelativePathFrom (dir));
        names.sort (false);
        return names.joinIntoString (" ");
    }
};

struct WavContents
{
    double sampleRate = 0.0;
    int numChannels = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    juce::AudioBuffer<float> samples;

    int length() const { return samples.getNumSamples(); }
};

inline WavContents readWav (const juce::File& file)
{
    WavContents wav;
    auto stream = file.createInputStream();
    if (stream == nullptr)
        return wav;

    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (stream.release(), true));
    if (reader == nullptr)
        return wav;

    wav.sampleRate = reader->sampleRate;
    wav.numChannels = (int) reader->numChannels;
    wav.bitsPerSample = (int) reader->bitsPerSample;
    wav.isFloat = reader->usesFloatingPointData;
    wav.samples.setSize (wav.numChannels, (int) reader->lengthInSamples);
    reader->read (&wav.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    return wav;
}

struct Segment
{
    double start, end; // seconds
};

/** Stretches of channel 0 whose 1 ms RMS exceeds a tenth of the loudest one. */
inline std::vector<Segment> soundingSegments (const WavContents& wav)
{
    const int frame = juce::jmax (1, (int) (wav.sampleRate / 1000.0));
    std::vector<float> rms;
    for (int start = 0; start + frame <= wav.length(); start += frame)
        rms.push_back (wav.samples.getRMSLevel (0, start, frame));

    if (rms.empty())
        return {};

    const float threshold = 0.1f * *std::max_element (rms.begin(), rms.end());
    std::vector<Segment> segments;
    bool inside = false;
    for (size_t i = 0; i < rms.size(); ++i)
    {
        const double time = (double) i * frame / wav.sampleRate;
        if (! inside && rms[i] > threshold)
            segments.push_back ({ time, time });
        if (inside && rms[i] <= threshold)
            segments.back().end = time;
        inside = rms[i] > threshold;
    }
    if (inside)
        segments.back().end = wav.length() / wav.sampleRate;
    return segments;
}

/** Frequency of channel 0 between two times, from its rising zero crossings. */
inline double measuredFrequency (const WavContents& wav, double from, double to)
{
    const auto* x = wav.samples.getReadPointer (0);
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (int i = (int) (from * wav.sampleRate); i < (int) (to * wav.sampleRate); ++i)
    {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            const double exact = i - 1 + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0.0)
                first = exact;
            last = exact;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * wav.sampleRate / (last - first) : 0.0;
}
} // namespace vorna::test
