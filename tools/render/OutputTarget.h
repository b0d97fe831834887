#pragma once

// How the WAV reaches the path the user named, decided from what that path is.

#include <juce_core/juce_core.h>

namespace vorna::render
{
struct OutputTarget
{
    enum class Kind
    {
        replaceFile, // a regular file or a new name: a temporary file beside it is renamed over it when complete
        writeInto    // a character device or a pipe: the finished WAV is written into it, and it stays what it is
    };

    juce::File file; // the path, with links to an existing regular file resolved
    Kind kind = Kind::replaceFile;
};

/** Throws RenderError for a directory, block device, socket or missing folder: nothing a WAV goes into. */
OutputTarget outputTargetFor (const juce::File& path);

/** True when both name one existing file (the same device and inode), through whatever links. */
bool isSameFile (const juce::File& a, const juce::File& b);

/** True when the file is where standard output goes, so that messages must go elsewhere. */
bool isStandardOutput (const juce::File& file);
} // namespace vorna::render
