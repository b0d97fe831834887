#include "WavFileOutput.h"

namespace vorna::render
{
namespace
{
std::string cannotWrite (const juce::File& file, const juce::String& reason)
{
    return ("cannot write '" + file.getFullPathName() + "': " + reason).toStdString();
}
} // namespace

WavFileOutput::WavFileOutput (const juce::File& targetFile, double sampleRate, int numChannels, SampleFormat format)
    : target (targetFile), temporary (targetFile)
{
    if (target.isDirectory())
        throw RenderError (cannotWrite (target, "it is a directory"));
    if (! target.getParentDirectory().isDirectory())
        throw RenderError (cannotWrite (target, "no such directory"));

    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
    if (stream->failedToOpen())
        throw RenderError (cannotWrite (target, stream->getStatus().getErrorMessage()));

    wavWriter.reset (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                                             bitsPerSample (format), {}, 0));
    if (wavWriter == nullptr)
        throw RenderError (cannotWrite (target, "unsupported WAV settings"));

    stream.release(); // now owned by the writer
}

WavFileOutput::~WavFileOutput()
{
    // Closes the temporary file before TemporaryFile deletes it.
    wavWriter.reset();
}

void WavFileOutput::commit()
{
    if (! wavWriter->flush())
        throw RenderError (cannotWrite (target, "writing failed (disk full?)"));

    wavWriter.reset();

    if (! temporary.overwriteTargetFileWithTemporary())
        throw RenderError (cannotWrite (target, "cannot replace the file"));
}
} // namespace vorna::render
