#include "TemporaryOutputFile.h"

#include "LiteralPath.h"
#include "RenderError.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vorna::render
{
namespace
{
// What the signal handler may touch: fixed storage and flags, no allocation, no locks.
constexpr int maxRemovedOnInterrupt = 4;
char pathsToRemove[maxRemovedOnInterrupt][PATH_MAX];
volatile std::sig_atomic_t slotInUse[maxRemovedOnInterrupt] {};

void removeFilesAndStop (int signal)
{
    for (int i = 0; i < maxRemovedOnInterrupt; ++i)
        if (slotInUse[i] != 0)
            ::unlink (pathsToRemove[i]);

    // The handler has been reset to the default, which ends the process once this returns.
    std::raise (signal);
}

int removeOnInterrupt (const juce::File& file)
{
    const auto path = file.getFullPathName();
    for (int i = 0; i < maxRemovedOnInterrupt; ++i)
    {
        if (slotInUse[i] == 0 && path.getNumBytesAsUTF8() < (size_t) PATH_MAX)
        {
            path.copyToUTF8 (pathsToRemove[i], PATH_MAX);
            slotInUse[i] = 1;
            return i;
        }
    }
    return -1;
}

void keepOnInterrupt (int slot)
{
    if (slot >= 0)
        slotInUse[slot] = 0;
}
} // namespace

void removeTemporaryFilesOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = removeFilesAndStop;
    action.sa_flags = (int) SA_RESETHAND;
    sigemptyset (&action.sa_mask);
    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
        ::sigaction (signal, &action, nullptr);
}

TemporaryOutputFile::TemporaryOutputFile (const juce::File& folder, const juce::String& stem, const juce::String& extension)
{
    auto& random = juce::Random::getSystemRandom();

    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        path = literalChild (folder, stem + "_temp" + juce::String::toHexString (random.nextInt()) + extension);
        fd = ::open (path.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }

    if (fd >= 0)
        interruptSlot = removeOnInterrupt (path);
    else
        throw RenderError (("cannot create a file in '" + folder.getFullPathName() + "': " + juce::String (std::strerror (errno))).toStdString());
}

TemporaryOutputFile::~TemporaryOutputFile()
{
    if (fd >= 0)
        ::close (fd);
    if (! moved)
        ::unlink (path.getFullPathName().toRawUTF8());
    keepOnInterrupt (interruptSlot);
}

int TemporaryOutputFile::releaseDescriptor() noexcept
{
    const int descriptor = fd;
    fd = -1;
    return descriptor;
}

bool TemporaryOutputFile::moveTo (const juce::File& target)
{
    moved = std::rename (path.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    if (moved)
        keepOnInterrupt (interruptSlot);
    return moved;
}
} // namespace vorna::render
