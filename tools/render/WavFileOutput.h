#pragma once

// A WAV file that appears under its name only when complete: the samples go to a temporary file
// beside it, which replaces the target on commit and is deleted otherwise.

#include "RenderOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace vorna::render
{
class WavFileOutput
{
public:
    /** Throws RenderError when the file cannot be created. */
    WavFileOutput (const juce::File& target, double sampleRate, int numChannels, SampleFormat format);
    ~WavFileOutput();

    juce::AudioFormatWriter& writer() noexcept { return *wavWriter; }

    /** Finishes the file and moves it into place; throws RenderError on failure. */
    void commit();

private:
    juce::File target;
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> wavWriter;
};
} // namespace vorna::render
