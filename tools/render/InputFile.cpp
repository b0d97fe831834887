/*
 * Opens an input file, checks it through the open descriptor and reads it whole into memory. The
 * checks use fstat on that descriptor rather than the path, so they hold for the very file that is
 * then read, even if the name is pointed elsewhere meanwhile. Failures leave as a RenderError
 * naming the file.
 */
#include "InputFile.h"

#include "RenderError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorna::render
{
OpenedInputFile::OpenedInputFile (const juce::File& fileToOpen, const InputKind& inputKind)
    : file (fileToOpen), kind (inputKind)
{
    // Non-blocking, so that opening a pipe does not wait for a writer before it is refused.
    fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw failure (errno == ENOENT ? juce::String ("no such file") : juce::String (std::strerror (errno)));

    struct stat info {};
    const bool statted = ::fstat (fd, &info) == 0;
    // The order matters: info means something only after fstat succeeded, and the size is judged
    // only for a regular file. The limit itself is allowed: a MIDI file of exactly 33554432 bytes
    // passes, one byte more is refused as over 32 MiB.
    const auto reason = ! statted ? juce::String (std::strerror (errno))
                      : ! S_ISREG (info.st_mode) ? juce::String ("not a regular file")
                      : (std::size_t) info.st_size > kind.maxBytes
                          ? juce::String ((juce::int64) info.st_size) + " bytes, more than " + kind.what
                                + " can sensibly have (" + juce::String ((int) (kind.maxBytes >> 20)) + " MiB)"
                          : juce::String();
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    if (reason.isNotEmpty())
    {
        ::close (fd);
        throw failure (reason);
    }
    openedSize = (std::size_t) info.st_size;
}

OpenedInputFile::~OpenedInputFile() { ::close (fd); }

std::size_t OpenedInputFile::read (void* dest, std::size_t maxBytes)
{
    for (;;)
    {
        const auto count = ::read (fd, dest, maxBytes);
        if (count >= 0)
            return (std::size_t) count;
        if (errno != EINTR)
            throw failure (std::strerror (errno));
    }
}

RenderError OpenedInputFile::failure (const juce::String& reason) const
{
    return RenderError (("cannot read " + juce::String (kind.label) + "'" + file.getFullPathName() + "': " + reason).toStdString());
}

juce::MemoryBlock readInputFile (const juce::File& file, const InputKind& kind)
{
    OpenedInputFile input (file, kind);

    // One byte more than the size: a file that grew meanwhile is refused rather than read on.
    juce::MemoryBlock bytes (input.size() + 1);
    // A read may return less than asked, hence the loop. For a file of 100 bytes the block holds
    // 101: reaching 101 means it grew, while a file that shrank to 90 gives a block of 90. An
    // empty file gives an empty block.
    std::size_t total = 0;
    while (total < bytes.getSize())
    {
        const auto count = input.read (static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);
        if (count == 0)
            break;
        total += count;
    }

    if (total > input.size())
        throw input.failure ("it changed while being read");

    bytes.setSize (total);
    return bytes;
}
} // namespace vorna::render
