/*
 * Gathers small writes in a 64 KiB buffer, passes them to a file descriptor and remembers the
 * errno of the first failure. Once that is set, write and writeOut refuse further data, so a
 * caller can learn of any failed write from the result of close.
 */
#include "FileSink.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vorna::render
{
namespace
{
constexpr size_t bufferSize = 1 << 16;
}

FileSink::FileSink (int fileDescriptor) : fd (fileDescriptor), buffer (bufferSize) {}

FileSink::~FileSink() { close(); }

bool FileSink::fail()
{
    if (firstError == 0)
        firstError = errno != 0 ? errno : EIO;
    return false;
}

bool FileSink::writeOut (const char* data, size_t numBytes)
{
    if (firstError != 0)
        return false;

    // The system may take fewer bytes than asked: 4096 of 10000 leaves 5904 for the next turn. An
    // interrupted call wrote nothing and is repeated.
    while (numBytes > 0)
    {
        const auto written = ::write (fd, data, numBytes);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail();

        data += written;
        numBytes -= (size_t) written;
    }
    return true;
}

bool FileSink::write (const void* data, size_t numBytes)
{
    if (firstError != 0)
        return false;

    position += (juce::int64) numBytes;

    // With 65000 bytes waiting, 1000 more would pass 65536, so the waiting ones go out first. This
    // also keeps a large direct write behind them in order.
    if (buffered + numBytes > buffer.size())
        flush();

    if (numBytes > buffer.size())
        return writeOut (static_cast<const char*> (data), numBytes);

    std::memcpy (buffer.data() + buffered, data, numBytes);
    buffered += numBytes;
    return firstError == 0;
}

void FileSink::flush()
{
    const auto pending = buffered;
    buffered = 0;
    writeOut (buffer.data(), pending);
}

bool FileSink::setPosition (juce::int64 newPosition)
{
    // Waiting bytes belong at the old offset, so they must leave before the seek.
    flush();
    if (firstError != 0 || ::lseek (fd, (off_t) newPosition, SEEK_SET) < 0)
        return false;

    position = newPosition;
    return true;
}

bool FileSink::close()
{
    if (fd < 0)
        return firstError == 0;

    flush();

    // Only a regular file has data to put on the disk; devices and pipes refuse the call.
    struct stat info {};
    if (firstError == 0 && ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && ::fsync (fd) != 0)
        fail();

    if (::close (fd) != 0)
        fail();
    // A later call, such as the destructor's, now returns early and cannot close a reused
    // descriptor number.
    fd = -1;
    return firstError == 0;
}

ScopedDescriptor::~ScopedDescriptor()
{
    if (fd >= 0)
        ::close (fd);
}

juce::String FileSink::failureReason() const
{
    return firstError != 0 ? juce::String (std::strerror (firstError)) : juce::String();
}
} // namespace vorna::render
