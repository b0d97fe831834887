#pragma once

// Special files made in a test's own folder, for what the renderer writes into and what it refuses:
// a render that replaced one harms nothing else.

#include <juce_core/juce_core.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace vorna::test
{
/** The file's type bits as lstat sees them (a link is a link); 0 when it does not exist. */
inline mode_t fileType (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

inline bool makeDevice (const juce::File& file, mode_t type, unsigned major, unsigned minor)
{
    return ::mknod (file.getFullPathName().toRawUTF8(), type | 0666, makedev (major, minor)) == 0;
}

inline bool makeSocket (const juce::File& file)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    file.getFullPathName().copyToUTF8 (address.sun_path, sizeof (address.sun_path));
    const bool bound = ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
    ::close (fd);
    return bound;
}
} // namespace vorna::test
