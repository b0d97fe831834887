#pragma once

// A batch manifest: one JSON object per line, each a render of its own. Every line is checked
// completely before it renders, so a bad line costs nothing and names itself.

#include "MidiFileReader.h"
#include "OutputFolder.h"
#include "RenderOptions.h"

#include <memory>
#include <optional>
#include <vector>

namespace vorna::render
{
struct BatchItem
{
    RenderOptions options;         // the sound and format; file names absolute
    std::optional<MidiFileData> notes; // set for "notes"; otherwise options.inputFile is the MIDI file
    FolderHandle outDir;           // the output folder, held open since the manifest was opened
    juce::String output;           // the WAV's name below it, checked to stay there
};

/** One line of a manifest, read and checked: an item to render, or the reason it was refused. */
struct BatchLine
{
    int lineNumber = 0;            // 1-based, as editors show it
    std::optional<BatchItem> item; // empty when refused
    juce::String error;
};

/** Reads a manifest line by line, so that memory stays flat however long it is; only the output
    names are kept, to refuse a name an earlier line used. Names in the manifest are relative to its
    folder, outputs to outDir. Lines whose 0-based index i has i mod shardCount != shardIndex are
    skipped, though still read for their output names, so that every shard refuses the same lines. */
class BatchManifestReader
{
public:
    /** Throws RenderError when the manifest cannot be opened or the output folder cannot be
        created (it is made with its parents, as mkdir -p does). */
    BatchManifestReader (const juce::File& manifest, const juce::File& outDir, const RenderOptions& defaults,
                         int shardIndex, int shardCount);
    ~BatchManifestReader();

    /** The next line of this shard that is not blank; nothing at the end of the manifest.
        Throws RenderError when the manifest cannot be read on. One thread at a time. */
    std::optional<BatchLine> next();

private:
    struct State;
    std::unique_ptr<State> state;
};

/** The notes of a "notes" field as a file of one track, in seconds. */
MidiFileData notesAsMidi (const std::vector<std::array<double, 4>>& notes);
} // namespace vorna::render
