#include "WavFileOutput.h"

#include <cerrno>
#include <cstring>

namespace vorna::render
{
namespace
{
RenderError cannotWrite (const juce::File& file, const juce::String& reason)
{
    return RenderError (("cannot write '" + file.getFullPathName() + "': " + reason).toStdString());
}

// The folder the temporary file goes into, once the target is known to be writable there.
juce::File folderFor (const juce::File& target)
{
    if (target.isDirectory())
        throw cannotWrite (target, "it is a directory");
    if (! target.getParentDirectory().isDirectory())
        throw cannotWrite (target, "no such directory");
    return target.getParentDirectory();
}
} // namespace

WavFileOutput::WavFileOutput (const juce::File& targetFile, double sampleRate, int numChannels, SampleFormat format)
    : target (targetFile),
      temporary (folderFor (targetFile), targetFile.getFileNameWithoutExtension(), targetFile.getFileExtension()),
      sink (temporary.releaseDescriptor())
{
    auto view = std::make_unique<SinkView> (sink);
    wavWriter.reset (juce::WavAudioFormat().createWriterFor (view.get(), sampleRate, (unsigned int) numChannels,
                                                             bitsPerSample (format), {}, 0));
    if (wavWriter == nullptr)
        throw cannotWrite (target, "unsupported WAV settings");

    view.release(); // now owned by the writer
}

RenderError WavFileOutput::writeFailure() const
{
    return cannotWrite (target, sink.failureReason().isNotEmpty() ? sink.failureReason() : juce::String ("writing failed"));
}

void WavFileOutput::commit()
{
    wavWriter.reset(); // writes the final header

    if (! sink.close())
        throw writeFailure();

    if (! temporary.moveTo (target))
        throw cannotWrite (target, "cannot replace the file: " + juce::String (std::strerror (errno)));
}
} // namespace vorna::render
