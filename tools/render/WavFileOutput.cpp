/*
 * Turns rendered samples into a WAV file by way of a temporary file. Samples pass from the JUCE
 * writer through a SinkView into the sink, which holds the temporary file's descriptor. finish()
 * completes and closes that file, and commit() calls it before either moving the file to the
 * target's name or copying its bytes into the target.
 */
#include "WavFileOutput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vorna::render
{
namespace
{
RenderError cannotWrite (const juce::File& file, const juce::String& reason)
{
    return RenderError (("cannot write '" + file.getFullPathName() + "': " + reason).toStdString());
}

juce::String systemReason() { return juce::String (std::strerror (errno)); }

FolderHandle temporaryFolder()
{
    const char* folder = std::getenv ("TMPDIR");
    // An unset, empty or relative TMPDIR, such as "scratch", falls back to /tmp.
    return openFolder (juce::File (juce::String::fromUTF8 (folder != nullptr && *folder == '/' ? folder : "/tmp")));
}

FolderHandle folderForTemporary (const OutputTarget& target)
{
    // commit() passes moveTo() only a name, so a file to be moved has to start in the target's own
    // folder.
    return target.kind == OutputTarget::Kind::writeInto ? temporaryFolder() : target.folder;
}
} // namespace

WavFileOutput::WavFileOutput (const OutputTarget& outputTarget, double sampleRate, int numChannels, SampleFormat format)
    : destination (outputTarget),
      temporary (folderForTemporary (outputTarget)),
      sink (temporary.releaseDescriptor())
{
    auto view = std::make_unique<SinkView> (sink);
    wavWriter.reset (juce::WavAudioFormat().createWriterFor (view.get(), sampleRate, (unsigned int) numChannels,
                                                             bitsPerSample (format), {}, 0));
    if (wavWriter == nullptr)
        throw cannotWrite (destination.file, "unsupported WAV settings");

    // createWriterFor takes over the stream only on success, so the view keeps ownership until the
    // null check has passed.
    view.release(); // now owned by the writer
}

RenderError WavFileOutput::writeFailure() const
{
    // A temporary file in the temporary folder is named itself: that is where the space ran out.
    const auto written = destination.kind == OutputTarget::Kind::writeInto ? temporary.file() : destination.file;
    return cannotWrite (written, sink.failureReason().isNotEmpty() ? sink.failureReason() : juce::String ("writing failed"));
}

void WavFileOutput::finish()
{
    if (finished)
        return;
    // Must precede sink.close(), because the header still goes through the sink; writer() must not
    // be used afterwards.
    wavWriter.reset(); // writes the final header
    if (! sink.close())
        throw writeFailure();
    finished = true;
}

void WavFileOutput::commit()
{
    finish();
    if (destination.kind == OutputTarget::Kind::writeInto)
        writeIntoTarget();
    else if (! temporary.moveTo (destination.name))
        throw cannotWrite (destination.file, "cannot replace the file: " + systemReason());
}

void WavFileOutput::writeIntoTarget()
{
    const int in = ::openat (temporary.folder().fd(), temporary.name().c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw cannotWrite (temporary.file(), systemReason());
    const ScopedDescriptor reading { in };

    FileSink out (openForWritingInto (destination));
    std::vector<char> chunk (1 << 16);
    for (;;)
    {
        // A 150000-byte file arrives as 65536, 65536 and 18928 bytes, then 0 for the end.
        const auto count = ::read (in, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw cannotWrite (temporary.file(), "reading it back failed: " + systemReason());
        // A failed write also ends the loop, leaving close() below to report it.
        if (count == 0 || ! out.write (chunk.data(), (size_t) count))
            break;
    }

    if (! out.close())
        throw cannotWrite (destination.file, out.failureReason());
}
} // namespace vorna::render
