#include "InputFile.h"

#include "RenderError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorna::render
{
juce::MemoryBlock readInputFile (const juce::File& file, const InputKind& kind)
{
    const auto fail = [&] (const juce::String& reason) {
        return RenderError (("cannot read " + juce::String (kind.label) + "'" + file.getFullPathName() + "': " + reason).toStdString());
    };
    // Non-blocking, so that opening a pipe does not wait for a writer before it is refused.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw fail (errno == ENOENT ? juce::String ("no such file") : juce::String (std::strerror (errno)));

    struct Closer
    {
        int fd;
        ~Closer() { ::close (fd); }
    } closer { fd };

    struct stat info {};
    if (::fstat (fd, &info) != 0)
        throw fail (std::strerror (errno));
    if (! S_ISREG (info.st_mode))
        throw fail ("not a regular file");
    if ((std::size_t) info.st_size > kind.maxBytes)
        throw fail (juce::String ((juce::int64) info.st_size) + " bytes, more than " + kind.what + " can sensibly have ("
                    + juce::String ((int) (kind.maxBytes >> 20)) + " MiB)");

    // One byte more than the size: a file that grew meanwhile is refused rather than read on.
    juce::MemoryBlock bytes ((std::size_t) info.st_size + 1);
    std::size_t total = 0;
    while (total < bytes.getSize())
    {
        const auto count = ::read (fd, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw fail (std::strerror (errno));
        if (count == 0)
            break;
        total += (std::size_t) count;
    }

    if (total > (std::size_t) info.st_size)
        throw fail ("it changed while being read");

    bytes.setSize (total);
    return bytes;
}
} // namespace vorna::render
