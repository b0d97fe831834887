#include "WavFileOutput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace vorna::render
{
namespace
{
RenderError cannotWrite (const juce::File& file, const juce::String& reason)
{
    return RenderError (("cannot write '" + file.getFullPathName() + "': " + reason).toStdString());
}

juce::String systemReason() { return juce::String (std::strerror (errno)); }

juce::File temporaryFolder()
{
    const char* folder = std::getenv ("TMPDIR");
    return juce::File (juce::String::fromUTF8 (folder != nullptr && *folder == '/' ? folder : "/tmp"));
}

TemporaryOutputFile makeTemporaryFor (const OutputTarget& target)
{
    if (target.kind == OutputTarget::Kind::writeInto)
        return { temporaryFolder(), "vornasynth-render", ".wav" };
    return { target.file.getParentDirectory(), target.file.getFileNameWithoutExtension(), target.file.getFileExtension() };
}

struct ScopedDescriptor
{
    int fd;
    ~ScopedDescriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
};
} // namespace

WavFileOutput::WavFileOutput (const OutputTarget& outputTarget, double sampleRate, int numChannels, SampleFormat format)
    : target (outputTarget),
      temporary (makeTemporaryFor (outputTarget)),
      sink (temporary.releaseDescriptor())
{
    auto view = std::make_unique<SinkView> (sink);
    wavWriter.reset (juce::WavAudioFormat().createWriterFor (view.get(), sampleRate, (unsigned int) numChannels,
                                                             bitsPerSample (format), {}, 0));
    if (wavWriter == nullptr)
        throw cannotWrite (target.file, "unsupported WAV settings");

    view.release(); // now owned by the writer
}

RenderError WavFileOutput::writeFailure() const
{
    // A temporary file in the temporary folder is named itself: that is where the space ran out.
    const auto& written = target.kind == OutputTarget::Kind::writeInto ? temporary.file() : target.file;
    return cannotWrite (written, sink.failureReason().isNotEmpty() ? sink.failureReason() : juce::String ("writing failed"));
}

void WavFileOutput::commit()
{
    wavWriter.reset(); // writes the final header

    if (! sink.close())
        throw writeFailure();

    if (target.kind == OutputTarget::Kind::writeInto)
        writeIntoTarget();
    else if (! temporary.moveTo (target.file))
        throw cannotWrite (target.file, "cannot replace the file: " + systemReason());
}

void WavFileOutput::writeIntoTarget()
{
    const ScopedDescriptor in { ::open (temporary.file().getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC) };
    if (in.fd < 0)
        throw cannotWrite (temporary.file(), systemReason());

    // Opening a pipe waits for its reader, as a shell's redirection does.
    const int out = ::open (target.file.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
    if (out < 0)
        throw cannotWrite (target.file, systemReason());

    FileSink destination (out);
    std::vector<char> chunk (1 << 16);
    for (;;)
    {
        const auto count = ::read (in.fd, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw cannotWrite (temporary.file(), "reading it back failed: " + systemReason());
        if (count == 0 || ! destination.write (chunk.data(), (size_t) count))
            break;
    }

    if (! destination.close())
        throw cannotWrite (target.file, destination.failureReason());
}
} // namespace vorna::render
