#pragma once

// A WAV file that appears under its name only when complete: the samples go to a temporary file
// beside it, which replaces the target on commit and is deleted otherwise. Every write is checked.

#include "FileSink.h"
#include "RenderOptions.h"
#include "TemporaryOutputFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace vorna::render
{
class WavFileOutput
{
public:
    /** Throws RenderError when the file cannot be created. */
    WavFileOutput (const juce::File& target, double sampleRate, int numChannels, SampleFormat format);

    juce::AudioFormatWriter& writer() noexcept { return *wavWriter; }

    /** Finishes the file and moves it into place; throws RenderError on failure. */
    void commit();

    /** The error for a failed write, naming the file and the system's reason. */
    RenderError writeFailure() const;

private:
    juce::File target;
    TemporaryOutputFile temporary;
    FileSink sink;
    std::unique_ptr<juce::AudioFormatWriter> wavWriter;
};
} // namespace vorna::render
