#pragma once

// A batch manifest: one JSON object per line, each a render of its own. Every line is checked
// completely before anything renders, so a bad line costs nothing and names itself.

#include "MidiFileReader.h"
#include "RenderOptions.h"

#include <optional>
#include <vector>

namespace vorna::render
{
struct BatchItem
{
    int lineNumber = 0;            // 1-based, as editors show it
    RenderOptions options;         // the sound and format; file names absolute
    std::optional<MidiFileData> notes; // set for "notes"; otherwise options.inputFile is the MIDI file
    juce::File output;             // inside the output folder
};

struct BatchLineError
{
    int lineNumber = 0;
    juce::String reason;
};

struct BatchManifest
{
    std::vector<BatchItem> items;        // in line order
    std::vector<BatchLineError> errors;  // in line order
};

/** Reads the manifest; names in it are relative to its folder, outputs to outDir. Lines whose
    0-based index i has i mod shardCount != shardIndex are skipped, though still counted for
    duplicate output names, so that every shard sees the same manifest.
    Throws RenderError when the manifest itself cannot be read. */
BatchManifest readBatchManifest (const juce::File& manifest, const juce::File& outDir, const RenderOptions& defaults,
                                 int shardIndex, int shardCount);

/** The notes of a "notes" field as a file of one track, in seconds. */
MidiFileData notesAsMidi (const std::vector<std::array<double, 4>>& notes);
} // namespace vorna::render
