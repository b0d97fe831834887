#pragma once

// A WAV file that appears only when complete. For a regular file the samples go to a temporary
// file in its folder, which replaces the target on commit; for a device or a pipe they go to a
// temporary file in the temporary folder, which is written into the target on commit. The
// temporary file is deleted in every case, and every write is checked.

#include "FileSink.h"
#include "OutputTarget.h"
#include "RenderOptions.h"
#include "TemporaryOutputFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace vorna::render
{
class WavFileOutput
{
public:
    /** Throws RenderError when the temporary file cannot be created. */
    WavFileOutput (const OutputTarget& target, double sampleRate, int numChannels, SampleFormat format);

    juce::AudioFormatWriter& writer() noexcept { return *wavWriter; }
    const OutputTarget& target() const noexcept { return destination; }

    /** Writes the header and puts every byte on the disk, leaving the target as it was; throws
        RenderError on failure. */
    void finish();

    /** Finishes the file if that has not been done and puts it in place; throws RenderError on failure. */
    void commit();

    /** The error for a failed write of the samples, naming the file and the system's reason. */
    RenderError writeFailure() const;

private:
    void writeIntoTarget();

    OutputTarget destination;
    TemporaryOutputFile temporary;
    FileSink sink;
    std::unique_ptr<juce::AudioFormatWriter> wavWriter;
    bool finished = false;
};
} // namespace vorna::render
