#pragma once

#include "RenderError.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vorna::render
{
enum class SampleFormat { int16, int24, float32 };

/** One parameter setting: the text typed after --set ID=, or a number read from a manifest as a number. */
struct ParameterSetting
{
    juce::String id;
    std::variant<juce::String, double> value;
};

struct RenderOptions
{
    enum class Action { render, batch, listPresets, listParams, help };

    Action action = Action::render;
    juce::String inputFile, outputFile;

    juce::String preset;   // a program number or name; empty = leave the processor as constructed
    juce::String stateFile;
    juce::String paramsFile; // every parameter value, as --write-params writes them (applied after --state)
    std::vector<ParameterSetting> settings; // --set ID=VALUE or a manifest's "set", in their order
    std::optional<juce::int64> randomPatch; // randomiser seed, applied last
    juce::StringArray protectedIds;         // ids the randomiser leaves alone
    std::optional<juce::int64> seed;        // noise seed; none = unseeded, as in a host
    juce::String writeParamsFile;

    juce::String batchFile, outDir; // --batch JOBS.jsonl --out-dir DIR
    int jobs = 0;                   // batch workers; 0 = one per core
    int shardIndex = 0, shardCount = 1;

    double sampleRate = 44100.0;
    int blockSize = 512;
    int channels = 2;
    SampleFormat format = SampleFormat::int24;
    double tailSeconds = 2.0;
    double maxLengthSeconds = 3600.0; // longest music rendered; a longer file is refused before rendering
    bool quiet = false;

    static constexpr double maxSampleRate = 192000.0;
    static constexpr double minSampleRate = 8000.0;
    static constexpr int maxBlockSize = 16384;
    static constexpr double maxTailSeconds = 3600.0;
    static constexpr double maxMaxLengthSeconds = 7.0 * 24.0 * 3600.0;
};

/** Parses the arguments (without the program name). Throws UsageError for anything it cannot accept. */
RenderOptions parseCommandLine (const juce::StringArray& args);

/** Bits per sample of a format as WAV files store it. */
int bitsPerSample (SampleFormat format) noexcept;

juce::String helpText();
} // namespace vorna::render
